// Where an unlocked ledger opens. The first run's family step writes the
// family's name, its members and `autolock_minutes` in one batch, so a ledger
// holding none of them was created and left (the window closed, the page
// reloaded) before that step was done.
import { getSetting, listMembers } from "../data";

export type LedgerSetup = { familyName: string | null; autolockMinutes: string | null; memberCount: number };

/**
 * "family" while the first run's family step is still to be done, else null
 * (the application). Any one of the step's writes counts as done: a ledger
 * that holds members or a family name but not the auto-lock (one made before
 * that setting existed, say) opens as it is, since the family step would add
 * its members a second time.
 */
export function resumeStep(setup: LedgerSetup): "family" | null {
  return setup.familyName === null && setup.autolockMinutes === null && setup.memberCount === 0 ? "family" : null;
}

/** What the rule reads from an unlocked ledger; a failed read gives null (open the application, whose pages say what failed). */
export async function readLedgerSetup(): Promise<LedgerSetup | null> {
  try {
    const [familyName, autolockMinutes, members] = await Promise.all([getSetting("family_name"), getSetting("autolock_minutes"), listMembers()]);
    return { familyName, autolockMinutes, memberCount: members.length };
  } catch {
    return null;
  }
}
