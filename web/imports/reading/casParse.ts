// Telling the two families of consolidated account statement apart and
// reading either.
import { parseCamsKfinCas } from "./camsKfinCas";
import { isinPattern } from "./casPatterns";
import type { CasFormat, CasStatement } from "./casTypes";
import { parseDepositoryCas } from "./depositoryCas";

export const NOT_A_CAS = "This doesn't look like a CAMS, KFintech, NSDL or CDSL consolidated account statement.";

/** Which family wrote the statement, or null when neither did. */
export function casFormatOf(lines: string[]): CasFormat | null {
  const head = lines.slice(0, 80).join(" ");
  const depositoryHeading =
    /NSDL|CDSL|Central Depository|National Securities Depository/i.test(head) && /Consolidated Account Statement/i.test(head);
  // The registrars' statement mentions the depositories too; its registrar
  // label tells it apart.
  if (depositoryHeading && !lines.some((line) => /Registrar\s*:/i.test(line))) return "NSDL_CDSL";
  if (lines.some((line) => /Folio No\s*:/i.test(line)) && lines.some((line) => isinPattern.test(line))) return "CAMS_KFIN";
  if (lines.some((line) => /^IN[EF][A-Z0-9]{9}\b/.test(line.trim()))) return "NSDL_CDSL";
  return null;
}

/** The statement read from its text lines; throws `NOT_A_CAS` for any other text. */
export function parseCas(lines: string[]): CasStatement {
  const format = casFormatOf(lines);
  if (format === "CAMS_KFIN") return parseCamsKfinCas(lines);
  if (format === "NSDL_CDSL") return parseDepositoryCas(lines);
  throw new Error(NOT_A_CAS);
}
