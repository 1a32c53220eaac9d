// The rate histories that ship inside the page. They are data, read from the
// bundle; their `source` texts are shown to the user and never fetched.
import hdfc from "./fdRates/hdfc.json";
import kotak from "./fdRates/kotak.json";
import sbi from "./fdRates/sbi.json";
import type { Bank } from "./rateCardTypes";

/** Everyday names of the built-in banks, added to the aliases in their files. */
export const bankAliases: Record<string, string[]> = {
  sbi: ["sbi", "state bank", "state bank of india"],
  hdfc: ["hdfc", "hdfc bank"],
  kotak: ["kotak", "kotak mahindra", "kotak bank", "kotak mahindra bank"],
};

function withAliases(bank: Bank): Bank {
  return { ...bank, aliases: [...new Set([...bank.aliases, ...(bankAliases[bank.bank] ?? [])])] };
}

export const builtInBanks: Bank[] = [hdfc as Bank, kotak as Bank, sbi as Bank].map(withAliases);
