// The ledger instrument a statement's scheme or security belongs to.
import { dbFirst, type FoundInstrument, findInstrument, type InstrumentInput } from "../../data";
import { taxCategoryPrefix } from "../../finance";
import { amfiCodeForName } from "../../market";
import type { CasScheme } from "../reading";
import { symbolForIsin } from "./casSymbol";

/** The instrument found for a scheme, or the one to create for it. */
export type CasInstrumentPlan = { found: FoundInstrument | null; input: InstrumentInput };

/**
 * A fund is linked to the AMFI scheme list by its ISIN (else by its name);
 * a demat security to the instrument already holding its ISIN, else to a new
 * one with the quote code found for it. Bonds are kept as stocks, taxed as
 * debt rather than as shares (the holding's page can change that); an
 * instrument already in the ledger keeps the class it has. Reads only: the
 * import writes a new instrument with the statement's rows.
 */
export async function casInstrumentPlan(scheme: CasScheme): Promise<CasInstrumentPlan> {
  if (scheme.kind === "mf") {
    const listed = await dbFirst<{ code: string; name: string }>(
      "SELECT code, name FROM mf_schemes WHERE isin_growth = ? OR isin_reinv = ? LIMIT 1",
      [scheme.isin, scheme.isin],
    );
    const amfiCode = listed?.code ?? (await amfiCodeForName(scheme.name));
    const input: InstrumentInput = { kind: "mf", name: listed?.name ?? scheme.name, isin: scheme.isin, amfi_code: amfiCode, symbol: null, currency: "INR" };
    return { found: await findInstrument(input), input };
  }
  const known = await dbFirst<FoundInstrument>("SELECT id, symbol, amfi_code FROM instruments WHERE isin = ? AND kind != 'mf'", [scheme.isin]);
  const symbol = known ? known.symbol : await symbolForIsin(scheme.isin, scheme.name);
  const input: InstrumentInput = {
    kind: scheme.kind === "etf" ? "etf" : "stock",
    name: scheme.name,
    isin: scheme.isin,
    amfi_code: null,
    symbol,
    exchange: symbol?.endsWith(".BO") ? "BSE" : "NSE",
    currency: "INR",
    category: scheme.kind === "bond" ? `${taxCategoryPrefix}debt` : null,
  };
  return { found: known ?? (await findInstrument(input)), input };
}
