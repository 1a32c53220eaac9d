// The choices a member is made from: shared by the first-run screen and the family page.
import type { Residency } from "../shell/data";

/** Handed out by a member's position, modulo their number. */
export const MEMBER_COLOURS = ["#102A23", "#087F5B", "#3B6FC4", "#8064B5", "#B78122", "#64748B"] as const;

export const RELATIONS = ["Self", "Spouse", "Father", "Mother", "Son", "Daughter", "Brother", "Sister", "Grandparent", "Other"] as const;

export const RESIDENCY_OPTIONS: { value: Residency; label: string }[] = [
  { value: "resident", label: "Resident Indian" },
  { value: "nri", label: "Non-resident Indian (NRI)" },
  { value: "oci", label: "OCI / foreign citizen" },
];

export function memberColourAt(position: number): string {
  return MEMBER_COLOURS[position % MEMBER_COLOURS.length];
}
