// Regular income records and their writes.
export {
  incomeAmountOn,
  incomeByMonth,
  incomeDates,
  incomeForMonth,
  incomeFrequencies,
  incomeFromRow,
  incomeKinds,
  incomeMeta,
  incomeRowOf,
  type IncomeRaise,
  type IncomeRecord,
  type IncomeRow,
  type MonthIncome,
  type MonthIncomeItem,
} from "./incomeRecord";
export { addIncomeRaise, endIncome, type IncomeChange, type LinkableTable, linkToProperty, updateIncomeRow } from "./incomeWrites";
