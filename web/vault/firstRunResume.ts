// Where an unlocked ledger opens. The first run's family step writes the
// family, its members and `autolock_minutes` in one batch, and nothing else
// writes that setting unasked, so a ledger without it was created and left
// (the window closed, the page reloaded) before the family step was done.
import { getSetting, listMembers } from "../data";

export type LedgerSetup = { autolockMinutes: string | null; memberCount: number };

/**
 * "family" while the first run's family step is still to be done, else null
 * (the application). A ledger that already holds members but not the setting
 * (one made before it existed) opens as it is: the family step would add its
 * members a second time.
 */
export function resumeStep(setup: LedgerSetup): "family" | null {
  return setup.autolockMinutes === null && setup.memberCount === 0 ? "family" : null;
}

/** What the rule reads from an unlocked ledger; a failed read gives null (open the application, whose pages say what failed). */
export async function readLedgerSetup(): Promise<LedgerSetup | null> {
  try {
    const [autolockMinutes, members] = await Promise.all([getSetting("autolock_minutes"), listMembers()]);
    return { autolockMinutes, memberCount: members.length };
  } catch {
    return null;
  }
}
