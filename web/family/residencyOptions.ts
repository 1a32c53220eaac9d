import type { Residency } from "../data";

export const RESIDENCY_OPTIONS: { value: Residency; label: string }[] = [
  { value: "resident", label: "Resident Indian" },
  { value: "nri", label: "Non-resident Indian (NRI)" },
  { value: "oci", label: "OCI / foreign citizen" },
];
