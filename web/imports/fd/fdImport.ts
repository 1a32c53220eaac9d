// Writing the chosen deposits of a bank's list as `fd` assets.
import { type Asset, dbExecute, dbQuery, parseJsonObject, saveAsset } from "../../data";
import type { FdDeposit } from "../reading";
import { fdDataFromRow, fdName } from "./fdData";
import { matchFdRow } from "./fdMatch";

export type FdImportCounts = { created: number; updated: number; renewed: number };

export const loadFdAssets = () => dbQuery<Asset>("SELECT * FROM assets WHERE type = 'fd'");

/**
 * Deposits go in by opening date, each matched against the ledger as it
 * stands after the ones before it, so a chain of renewals in one file lands
 * on one asset. A failing save stops the import; the deposits saved before
 * it stay and match as already there next time.
 */
export async function importFdRows(deposits: readonly FdDeposit[], bank: string, memberId: number, fileName: string): Promise<FdImportCounts> {
  const counts: FdImportCounts = { created: 0, updated: 0, renewed: 0 };
  const ordered = [...deposits].sort((a, b) => (a.start < b.start ? -1 : a.start > b.start ? 1 : 0));
  for (const deposit of ordered) {
    const { kind, asset } = matchFdRow(await loadFdAssets(), deposit);
    if (kind === "same" || kind === "conflict") continue;
    const data = fdDataFromRow(parseJsonObject(asset?.data), deposit, kind);
    await saveAsset(
      asset
        ? {
            id: asset.id,
            member_id: asset.member_id,
            type: "fd",
            name: asset.name,
            institution: asset.institution,
            currency: asset.currency,
            nominee: asset.nominee,
            notes: asset.notes,
            data,
          }
        : { member_id: memberId, type: "fd", name: fdName(bank, deposit.account_no), institution: bank || null, data },
    );
    if (kind === "new") counts.created += 1;
    else if (kind === "renewal") counts.renewed += 1;
    else counts.updated += 1;
  }
  await dbExecute("INSERT INTO imports(file_name, format, investor, stats) VALUES (?,?,?,?)", [fileName, "FD", bank || null, JSON.stringify(counts)]);
  return counts;
}
