export type SetupStep = "create" | "recovery-key" | "family";

export type VaultStep = "unlock" | "recover" | "start-over" | "restore" | "drive" | SetupStep;

/** The three first-run steps, in order. */
export const SETUP_STEPS: { step: SetupStep; label: string; subtitle: string }[] = [
  { step: "create", label: "Master password", subtitle: "Encrypts everything on this computer" },
  { step: "recovery-key", label: "Recovery key", subtitle: "The only way back if the password is lost" },
  { step: "family", label: "Your family", subtitle: "Whose money the ledger tracks" },
];

/** The step's place in the first run (1 to 3), or null outside it. */
export function setupNumber(step: VaultStep): number | null {
  const index = SETUP_STEPS.findIndex((each) => each.step === step);
  return index < 0 ? null : index + 1;
}
