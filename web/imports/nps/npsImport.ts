// Writing a pension statement into its `nps` asset, creating the asset when
// the ledger has none for the PRAN and tier.
import { mergeNpsStatement } from "../../finance";
import { type Asset, dbExecute, dbQuery, parseJsonObject, saveAsset } from "../../data";
import { today } from "../../format";
import type { NpsStatement } from "../reading";
import { npsAccountFor } from "./npsAccount";
import { engineNpsStatement } from "./npsEngineStatement";

export type NpsImportResult = { assetId: number; created: boolean; added: number; newer: boolean };

/** What importing would do: the target asset's name (null: a new one), contributions added, whether it becomes the balance. */
export type NpsImportTarget = { assetName: string | null; added: number; newer: boolean };

export const loadNpsAssets = () => dbQuery<Asset>("SELECT * FROM assets WHERE type = 'nps'");

export function npsImportTarget(assets: readonly Asset[], statement: NpsStatement, memberId: number | null): NpsImportTarget {
  const account = npsAccountFor(assets, statement, memberId);
  const { added, newer } = mergeNpsStatement(parseJsonObject(account?.data), engineNpsStatement(statement));
  return { assetName: account?.name ?? null, added, newer };
}

/**
 * The asset is saved before the `imports` row: a failing insert leaves the
 * merged asset, which a re-import finds unchanged. The other tier's
 * statement in the same file then goes into its own account; the answer is
 * this statement's.
 */
export async function importNps(statement: NpsStatement, memberId: number, fileName: string): Promise<NpsImportResult> {
  const account = npsAccountFor(await loadNpsAssets(), statement, memberId);
  const { data, added, newer } = mergeNpsStatement(parseJsonObject(account?.data), engineNpsStatement(statement));
  const assetId = await saveAsset(
    account
      ? {
          id: account.id,
          member_id: account.member_id,
          type: "nps",
          name: account.name,
          institution: account.institution,
          currency: account.currency,
          nominee: account.nominee,
          notes: account.notes,
          data,
        }
      : { member_id: memberId, type: "nps", name: `NPS Tier ${statement.tier}`, institution: "Protean CRA", data },
  );
  const stats = { inserted: added, tier: statement.tier, value: statement.value, period: statement.period, newer, on: today() };
  await dbExecute("INSERT INTO imports(file_name, format, investor, stats) VALUES (?,?,?,?)", [
    fileName,
    "NPS",
    statement.name ?? statement.pran,
    JSON.stringify(stats),
  ]);
  if (statement.otherTier) await importNps(statement.otherTier, memberId, fileName);
  return { assetId, created: !account, added, newer };
}
