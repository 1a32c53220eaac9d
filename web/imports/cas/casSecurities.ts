// The securities a statement's chosen schemes come to, each with the ledger
// instrument it goes to: one already stored, or one the import creates.
import { dbFirst, instrumentInsert, instrumentKeys } from "../../data";
import type { CasScheme } from "../reading";
import { casInstrumentPlan } from "./casInstrument";
import type { Write } from "./statedRowWrites";

/** One security's place in the import: its schemes and the instrument they go to. */
export type Security = { schemes: CasScheme[]; instrumentId: number; priced: boolean };

/** The chosen schemes by security, in statement order. */
function bySecurity(schemes: readonly CasScheme[]): CasScheme[][] {
  const groups = new Map<string, CasScheme[]>();
  for (const scheme of schemes) groups.set(scheme.isin, [...(groups.get(scheme.isin) ?? []), scheme]);
  return [...groups.values()];
}

/**
 * Each security's instrument: the one stored, else a new one under the
 * next free id, written first in the batch. Securities that come to one
 * instrument (a scheme's growth and reinvestment ISINs under one AMFI code)
 * are one security.
 */
export async function securitiesOf(schemes: readonly CasScheme[]): Promise<{ securities: Security[]; creates: Write[] }> {
  const groups = bySecurity(schemes);
  const plans = await Promise.all(groups.map((group) => casInstrumentPlan(group[0])));
  let nextId = (await dbFirst<{ id: number }>("SELECT coalesce(max(id), 0) + 1 AS id FROM instruments"))!.id;
  const creates: Write[] = [];
  const created = new Map<string, number>();
  const byInstrument = new Map<number, Security>();
  groups.forEach((group, i) => {
    const { found, input } = plans[i];
    const keys = instrumentKeys(input).map(([sql, params]) => `${sql}|${JSON.stringify(params)}`);
    let instrumentId = found?.id ?? keys.map((key) => created.get(key)).find((id) => id !== undefined);
    if (instrumentId === undefined) {
      instrumentId = nextId++;
      creates.push({ stmt: instrumentInsert(input, instrumentId), inserts: false });
      for (const key of keys) created.set(key, instrumentId);
    }
    const priced = Boolean(found ? found.symbol || found.amfi_code : input.symbol || input.amfi_code);
    const security = byInstrument.get(instrumentId);
    if (security) security.schemes.push(...group);
    else byInstrument.set(instrumentId, { schemes: [...group], instrumentId, priced });
  });
  return { securities: [...byInstrument.values()], creates };
}
