// Wording shared by the completeness checks.

/** "1 holding has" / "2 holdings have": the count with the noun and verb that agree with it. */
export function counted(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

/** The first three names joined, with how many more there are. */
export function firstNames(names: readonly string[], withMore = false): string {
  const shown = names.slice(0, 3).join(", ");
  return withMore && names.length > 3 ? `${shown} +${names.length - 3} more` : shown;
}

/** A fund's or share's name up to its first " - " (the plan and option follow it). */
export function shortInstrumentName(name: string): string {
  const cut = name.indexOf(" - ");
  return cut < 0 ? name : name.slice(0, cut);
}

/** "/investments/<instrument id>-<member id>": the holding's page. */
export function holdingPagePath(positionKey: string): string {
  return `/investments/${positionKey.replace(":", "-")}`;
}
