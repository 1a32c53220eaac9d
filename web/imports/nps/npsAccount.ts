// Which pension account and which member a statement belongs to.
import { type Asset, type Member, parseJsonObject } from "../../data";
import type { NpsStatement } from "../reading";

const digits = (value: unknown) => String(value ?? "").replace(/\D/g, "");
const tierOf = (value: unknown) => (value === "II" ? "II" : "I");
const words = (name: string) => name.toLowerCase().replace(/\s+/g, " ").trim();

type PensionAsset = Pick<Asset, "id" | "member_id" | "type" | "data" | "is_closed">;

/**
 * The open `nps` asset with the statement's PRAN and tier; else the one
 * asset of the member with that tier and no PRAN yet; else null.
 */
export function npsAccountFor<A extends PensionAsset>(assets: readonly A[], statement: Pick<NpsStatement, "pran" | "tier">, memberId: number | null): A | null {
  const open = assets.filter((asset) => asset.type === "nps" && !asset.is_closed).map((asset) => ({ asset, data: parseJsonObject(asset.data) }));
  const byPran = open.find(({ data }) => digits(data.pran) === statement.pran && tierOf(data.tier) === statement.tier);
  if (byPran) return byPran.asset;
  const unnamed = open.filter(({ asset, data }) => !digits(data.pran) && asset.member_id === memberId && tierOf(data.tier) === statement.tier);
  return unnamed.length === 1 ? unnamed[0].asset : null;
}

/**
 * The member of an `nps` asset with the statement's PRAN; else the member
 * with the same name (case and spacing aside); else the one whose name has
 * the same first and last words; else null.
 */
export function npsMemberFor(
  members: readonly Pick<Member, "id" | "name">[],
  assets: readonly PensionAsset[],
  statement: Pick<NpsStatement, "pran" | "name">,
): number | null {
  const owner = assets.find((asset) => asset.type === "nps" && asset.member_id != null && digits(parseJsonObject(asset.data).pran) === statement.pran);
  if (owner && statement.pran) return owner.member_id;
  const name = words(statement.name ?? "");
  if (!name) return null;
  const same = members.find((member) => words(member.name) === name);
  if (same) return same.id;
  const parts = name.split(" ");
  const ends = (list: string[]) => `${list[0]}|${list.at(-1)}`;
  const alike = members.find((member) => {
    const theirs = words(member.name).split(" ");
    return theirs.length > 1 && ends(theirs) === ends(parts);
  });
  return alike?.id ?? null;
}
