// How a deposit read from a bank's list stands against the ledger's deposits.
import { type Asset, isJsonObject, type JsonObject, parseJsonObject } from "../../data";
import type { BadgeTone } from "../../ui";
import type { FdDeposit } from "../reading";

export type FdMatchKind = "new" | "same" | "update" | "renewal" | "conflict";

export type FdMatch<A = Asset> = { kind: FdMatchKind; asset: A | null; why: string };

export const fdMatchLabels: Record<FdMatchKind, { label: string; tone: BadgeTone }> = {
  new: { label: "New", tone: "soft" },
  same: { label: "Already in the ledger", tone: "outline" },
  update: { label: "Updates the FD", tone: "soft" },
  renewal: { label: "Renewal", tone: "soft" },
  conflict: { label: "Needs a look", tone: "warning" },
};

export const isImportable = (kind: FdMatchKind) => kind === "new" || kind === "update" || kind === "renewal";

type DepositAsset = Pick<Asset, "data" | "is_closed">;

const accountKey = (value: unknown) => String(value ?? "").toLowerCase().replace(/[^a-z0-9]/g, "");
const text = (value: unknown) => (typeof value === "string" ? value : "");
const near = (a: unknown, b: number, within: number) => Math.abs(Number(a) - b) <= within;

function findDeposit<A extends DepositAsset>(assets: readonly A[], deposit: FdDeposit): { asset: A; data: JsonObject } | null {
  const parsed = assets.map((asset) => ({ asset, data: parseJsonObject(asset.data) }));
  const account = accountKey(deposit.account_no);
  if (account) return parsed.find(({ data }) => accountKey(data.account_no) === account) ?? null;
  return (
    parsed.find(({ data }) => text(data.start) === deposit.start && text(data.maturity) === deposit.maturity && near(data.principal, deposit.principal, 1)) ?? null
  );
}

export function matchFdRow<A extends DepositAsset>(assets: readonly A[], deposit: FdDeposit): FdMatch<A> {
  const found = findDeposit(assets, deposit);
  if (!found) return { kind: "new", asset: null, why: "" };
  const { asset, data } = found;
  if (asset.is_closed) return { kind: "conflict", asset, why: "This FD is closed in the ledger" };
  const start = text(data.start);
  const maturity = text(data.maturity);
  if (start === deposit.start) {
    const same = maturity === deposit.maturity && near(data.principal, deposit.principal, 1) && near(data.rate, deposit.rate, 0.001);
    return same ? { kind: "same", asset, why: "" } : { kind: "update", asset, why: "Same deposit, different details" };
  }
  if (maturity && deposit.start >= maturity) return { kind: "renewal", asset, why: "" };
  if (start && deposit.start < start) {
    const history = Array.isArray(data.history) ? data.history : [];
    const recorded = history.some((term) => isJsonObject(term) && term.start === deposit.start);
    return recorded ? { kind: "same", asset, why: "An earlier term, already recorded" } : { kind: "conflict", asset, why: "Older than the term in the ledger" };
  }
  return { kind: "conflict", asset, why: "Starts before the term in the ledger matures" };
}
