import { isJsonObject, type JsonObject } from "./json";
import { changeRecord, deleteRecord, editRecord, type StoredRow } from "./recordEdit";
import { saveById } from "./saveById";
import { dbQuery, type SqlValue } from "./sql";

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

function incomeColumns(income: IncomeInput): JsonObject {
  return {
    member_id: income.member_id,
    kind: income.kind,
    name: income.name,
    amount: income.amount,
    frequency: income.frequency,
    start: income.start,
    end_date: income.end_date || null,
    data: income.data,
  };
}

/** Adds the income, or writes a stored one whole. Gives the income row's id. */
export function saveIncome(income: IncomeInput): Promise<number> {
  const values = Object.values(incomeColumns(income)).map((value) => (isJsonObject(value) ? JSON.stringify(value) : value) as SqlValue);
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

/** Saves an edit of the income `opened` as read: what changed from `before` to `after`, onto the income as stored now. */
export function editIncome(opened: StoredRow, before: IncomeInput, after: IncomeInput): Promise<void> {
  return editRecord("income", opened, incomeColumns(before), incomeColumns(after));
}

export function deleteIncome(id: number): Promise<void> {
  return deleteRecord("income", id);
}

/**
 * Corrects one month of an income ("YYYY-MM"): the amount replaces what the
 * income would have paid that month (0 skips it); null removes the correction.
 * The correction is laid onto the income as stored now; the rest stays.
 */
export function setIncomeOverride(income: Pick<Income, "id">, month: string, amount: number | null): Promise<void> {
  return changeRecord("income", income.id, ({ data }) => {
    const overrides: JsonObject = isJsonObject((data as JsonObject).overrides) ? { ...((data as JsonObject).overrides as JsonObject) } : {};
    if (amount === null) delete overrides[month];
    else overrides[month] = amount;
    return { data: { ...(data as JsonObject), overrides } };
  });
}
