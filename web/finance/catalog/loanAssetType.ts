// Loans in the catalog: owed, not owned. Their schedule and balances come
// from the loan engine.
import { addMonths } from "../../format";
import { loanOutstanding, loanSchedule, loanTerms, paidFromBank } from "../loans";
import { isFilled, storedDate, toNumber } from "../maths";
import type { AssetType } from "./assetCatalogTypes";
import { closeTexts } from "./assetFieldOptions";
import { loanFields } from "./loanFields";

export const loanType: AssetType = {
  type: "loan",
  label: "Loan",
  short: "Loan",
  noun: "loan",
  category: "loan",
  bucket: "other",
  institution: { label: "Lender", placeholder: "SBI" },
  nominee: "hidden",
  idField: "account_no",
  liability: true,
  fields: loanFields,
  value: (data, context) => {
    const terms = loanTerms(data);
    const invested = terms
      ? terms.payouts.filter((payout) => payout.date <= context.asOf).reduce((sum, payout) => sum + payout.amount, 0)
      : toNumber(data.principal);
    // A typed outstanding, even 0, is the user's word; otherwise the schedule's balance is an estimate.
    if (isFilled(data.outstanding)) return { value: toNumber(data.outstanding), invested };
    return { value: loanOutstanding(data, context.asOf, context.asOf), invested, estimated: true };
  },
  maturity: (data) => {
    const terms = loanTerms(data);
    if (!terms) return null;
    const schedule = loanSchedule(data);
    if (schedule.length > 0) return schedule[schedule.length - 1].date;
    const start = storedDate(data.start);
    return start ? addMonths(start, terms.months - 1) : null;
  },
  // What leaves the bank, as the loans page shows it: a card EMI's GST included.
  nextDue: (data, date) => {
    const row = loanSchedule(data).find((r) => r.kind === "emi" && r.date >= date);
    return row ? { date: row.date, amount: paidFromBank(row), label: "EMI" } : null;
  },
  close: closeTexts("Mark repaid", "Repaid", null),
};
