import { dbQuery } from "../data";
import { matchAmfiScheme, schemeBaseWords } from "../finance/maths";

/**
 * The AMFI code of the one scheme the fund's name matches, or null. Only
 * schemes without any ISIN are matched by name: the others are linked by
 * their ISIN instead.
 */
export async function amfiCodeForName(name: string): Promise<string | null> {
  const words = schemeBaseWords(name);
  if (words.length === 0) return null;
  const schemes = await dbQuery<{ code: string; name: string }>(
    "SELECT code, name FROM mf_schemes WHERE isin_growth IS NULL AND isin_reinv IS NULL AND " +
      words.map(() => "name LIKE ?").join(" AND ") +
      " LIMIT 200",
    words.map((word) => `%${word}%`),
  );
  return matchAmfiScheme(name, schemes);
}
