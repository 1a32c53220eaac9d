// A person's age as people count it: whole years, a year added on each birthday.

/**
 * Whole years from `dob` to `on` (ISO dates), or null without a usable date
 * of birth. Someone born on 29 February has their birthday on 1 March in a
 * year without one.
 */
export function ageOn(dob: string | null, on: string): number | null {
  if (!dob || !/^\d{4}-\d{2}-\d{2}$/.test(dob)) return null;
  const years = Number(on.slice(0, 4)) - Number(dob.slice(0, 4));
  const birthdayReached = on.slice(5) >= dob.slice(5);
  const age = birthdayReached ? years : years - 1;
  return age >= 0 ? age : null;
}

/** From this age a member counts as a senior citizen. */
export const SENIOR_AGE = 60;
