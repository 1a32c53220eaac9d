import { isJsonObject, parseJsonObject, type JsonObject } from "./json";
import { saveById } from "./saveById";
import { dbExecute, dbQuery, type SqlValue } from "./sql";

export type Income = {
  id: number;
  member_id: number | null;
  kind: string;
  name: string;
  /** Take-home rupees per occurrence. */
  amount: number;
  frequency: string;
  start: string;
  end_date: string | null;
  /** JSON object text: raises, overrides {"YYYY-MM": amount}, note, and a rent's tenancy keys. */
  data: string;
  created_at: string;
};

export type IncomeInput = {
  id?: number | null;
  member_id: number | null;
  kind: string;
  name: string;
  amount: number;
  frequency: string;
  start: string;
  /** Empty or absent: the income continues. */
  end_date?: string | null;
  data: JsonObject;
};

export function listIncome(): Promise<Income[]> {
  return dbQuery<Income>("SELECT * FROM income ORDER BY member_id, id");
}

/** Gives the income row's id. */
export function saveIncome(income: IncomeInput): Promise<number> {
  const values: SqlValue[] = [
    income.member_id,
    income.kind,
    income.name,
    income.amount,
    income.frequency,
    income.start,
    income.end_date || null,
    JSON.stringify(income.data),
  ];
  return saveById(
    income.id,
    {
      sql: "UPDATE income SET member_id=?, kind=?, name=?, amount=?, frequency=?, start=?, end_date=?, data=? WHERE id=?",
      params: [...values, income.id ?? null],
    },
    {
      sql: "INSERT INTO income(member_id, kind, name, amount, frequency, start, end_date, data) VALUES (?,?,?,?,?,?,?,?)",
      params: values,
    },
  );
}

export async function deleteIncome(id: number): Promise<void> {
  await dbExecute("DELETE FROM income WHERE id=?", [id]);
}

/**
 * Corrects one month of an income ("YYYY-MM"): the amount replaces what the
 * income would have paid that month (0 skips it); null removes the correction.
 * Every other key of the row's data is written back unchanged.
 */
export async function setIncomeOverride(
  income: Pick<Income, "id" | "data">,
  month: string,
  amount: number | null,
): Promise<void> {
  const data = parseJsonObject(income.data);
  const overrides: JsonObject = isJsonObject(data.overrides) ? { ...data.overrides } : {};
  if (amount === null) delete overrides[month];
  else overrides[month] = amount;
  await dbExecute("UPDATE income SET data=? WHERE id=?", [JSON.stringify({ ...data, overrides }), income.id]);
}
