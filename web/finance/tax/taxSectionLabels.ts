// The names of the tax sections: the Income-tax Act 2025 renumbers them from FY 2026.

export type TaxSectionLabels = { c80: string; d80: string; nps: string; tds: string; form: string; act: string };

const newAct: TaxSectionLabels = {
  c80: "Section 123 (old 80C)",
  d80: "Section 126 (old 80D)",
  nps: "NPS extra (old 80CCD(1B))",
  tds: "Section 393 (old 194A)",
  form: "Form 121",
  act: "Income-tax Act 2025",
};

const oldAct: TaxSectionLabels = {
  c80: "Section 80C",
  d80: "Section 80D",
  nps: "Section 80CCD(1B)",
  tds: "Section 194A",
  form: "Form 15G / 15H",
  act: "Income-tax Act 1961",
};

export const newActFromFy = 2026;

export function taxSectionLabels(fy: number): TaxSectionLabels {
  return fy >= newActFromFy ? newAct : oldAct;
}
