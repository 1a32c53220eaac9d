import { dbFirst, dbQuery } from "../data";
import { syncAmfi } from "./amfiSync";

export type MfSchemeHit = {
  code: string;
  name: string;
  nav: number | null;
  nav_date: string | null;
  category: string | null;
  isin_growth: string | null;
};

const maxWords = 6;

/**
 * Schemes whose names contain every word of the text (ASCII letters in any
 * case): direct plans first, then growth options, then shorter names; at
 * most 40. An empty scheme list is synced first.
 */
export async function searchMfSchemes(text: string): Promise<MfSchemeHit[]> {
  const count = await dbFirst<{ n: number }>("SELECT count(*) AS n FROM mf_schemes");
  if (!count?.n) await syncAmfi(true);
  const words = text.trim().split(/\s+/).filter((word) => word !== "").slice(0, maxWords);
  if (words.length === 0) return [];
  return dbQuery<MfSchemeHit>(
    "SELECT code, name, nav, nav_date, category, isin_growth FROM mf_schemes WHERE " +
      words.map(() => "name LIKE ?").join(" AND ") +
      " ORDER BY (name LIKE '%Direct%') DESC, (name LIKE '%Growth%') DESC, length(name) LIMIT 40",
    words.map((word) => `%${word}%`),
  );
}
