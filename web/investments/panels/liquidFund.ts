// The liquid fund a what-if compares against: a direct growth plan from the
// AMFI list, ICICI's first, else the shortest name.
import { dbFirst } from "../../data";

export function liquidFundScheme(): Promise<{ code: string; name: string } | null> {
  return dbFirst<{ code: string; name: string }>(
    "SELECT code, name FROM mf_schemes WHERE name LIKE '%Liquid%' AND name LIKE '%Direct%' AND name LIKE '%Growth%' ORDER BY (name LIKE '%ICICI%') DESC, length(name) LIMIT 1",
  );
}
