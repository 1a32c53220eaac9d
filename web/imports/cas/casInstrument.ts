// The ledger instrument a statement's scheme or security belongs to.
import { dbFirst, findOrCreateInstrument } from "../../data";
import { taxCategoryPrefix } from "../../finance";
import { amfiCodeForName } from "../../market";
import type { CasScheme } from "../reading";
import { symbolForIsin } from "./casSymbol";

/**
 * A fund is linked to the AMFI scheme list by its ISIN (else by its name);
 * a demat security to the instrument already holding its ISIN, else to a new
 * one with the quote code found for it. Bonds are kept as stocks, taxed as
 * debt rather than as shares (the holding's page can change that); an
 * instrument already in the ledger keeps the class it has.
 */
export async function instrumentForCasScheme(scheme: CasScheme): Promise<number> {
  if (scheme.kind === "mf") {
    const listed = await dbFirst<{ code: string; name: string }>(
      "SELECT code, name FROM mf_schemes WHERE isin_growth = ? OR isin_reinv = ? LIMIT 1",
      [scheme.isin, scheme.isin],
    );
    const amfiCode = listed?.code ?? (await amfiCodeForName(scheme.name));
    return findOrCreateInstrument({
      kind: "mf",
      name: listed?.name ?? scheme.name,
      isin: scheme.isin,
      amfi_code: amfiCode,
      symbol: null,
      currency: "INR",
    });
  }
  const known = await dbFirst<{ id: number }>("SELECT id FROM instruments WHERE isin = ? AND kind != 'mf'", [scheme.isin]);
  if (known) return known.id;
  const symbol = await symbolForIsin(scheme.isin, scheme.name);
  return findOrCreateInstrument({
    kind: scheme.kind === "etf" ? "etf" : "stock",
    name: scheme.name,
    isin: scheme.isin,
    amfi_code: null,
    symbol,
    exchange: symbol?.endsWith(".BO") ? "BSE" : "NSE",
    currency: "INR",
    category: scheme.kind === "bond" ? `${taxCategoryPrefix}debt` : null,
  });
}
