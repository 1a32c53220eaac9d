import { useState } from "react";
import { DetailSection } from "../../charts";
import { fyOf, housePropertyTax, type PropertyInput, type TaxRegime } from "../../finance";
import { formatMoney, fyLabel } from "../../format";
import { SegmentedControl, Select } from "../../ui";

function Line({ label, amount, minus = false, bold = false, title }: { label: string; amount: number; minus?: boolean; bold?: boolean; title?: string }) {
  return (
    <div title={title} className={`flex justify-between gap-4 py-1 text-[13px] ${bold ? "border-t border-line pt-2 font-semibold text-ink" : "text-ink-2"}`}>
      <span>{label}</span>
      <span className="num">{`${minus ? "−" : ""}${formatMoney(amount)}`}</span>
    </div>
  );
}

const regimes = [
  { value: "old", label: "Old" },
  { value: "new", label: "New" },
] as const;

export function HousePropertyTaxPanel({ input, date }: { input: PropertyInput; date: string }) {
  const thisYear = fyOf(date);
  const [fy, setFy] = useState(thisYear);
  const [regime, setRegime] = useState<TaxRegime>("old");
  const tax = housePropertyTax(input, fy, regime);
  const loss = tax.income < 0;
  return (
    <DetailSection
      title="Tax"
      sub="Income from house property, and what counts under 80C"
      action={
        <div className="flex items-center gap-2">
          <Select aria-label="Financial year" value={String(fy)} onChange={(event) => setFy(Number(event.target.value))}>
            {[thisYear, thisYear - 1, thisYear - 2].map((year) => (
              <option key={year} value={year}>
                {fyLabel(year)}
              </option>
            ))}
          </Select>
          <SegmentedControl value={regime} onChange={(value) => setRegime(value as TaxRegime)} options={regimes} />
        </div>
      }
    >
      {tax.notApplicable ? (
        <p className="text-[13px] text-muted">
          {tax.notApplicable}
          {tax.stampDuty80c > 0 && ` Stamp duty and registration of ${formatMoney(tax.stampDuty80c)} count under 80C this year.`}
        </p>
      ) : (
        <div>
          {tax.use === "let_out" ? (
            <>
              <Line label="Rent for the year" amount={tax.rent} />
              <Line label="Property tax paid" amount={tax.municipalTax} minus />
              <Line label="Standard deduction (30%)" amount={tax.standardDeduction} minus />
              <Line label="Home-loan interest" amount={tax.interest} minus />
              {tax.preConstruction > 0 && <Line label="Interest before completion (⅕)" amount={tax.preConstruction} minus />}
            </>
          ) : (
            <>
              <Line label="Home-loan interest paid" amount={tax.interest} />
              {tax.preConstruction > 0 && <Line label="Interest before completion (⅕)" amount={tax.preConstruction} />}
              <Line
                label={regime === "old" ? "Allowed (up to ₹2 L)" : "Allowed under the new regime"}
                amount={tax.interestAllowed}
                title="Self-occupied: interest up to ₹2 lakh, old regime only"
              />
            </>
          )}
          <Line bold label={loss ? "Loss from this property" : "Taxable income from this property"} amount={Math.abs(tax.income)} />
          {loss && <Line label="Set off against your other income" amount={tax.setOff} />}
          {tax.carryForward > 0 && <Line label="Carried forward (8 years)" amount={tax.carryForward} />}
          {regime === "old" && tax.principal80c > 0 && <Line label="Principal repaid, under 80C" amount={tax.principal80c} />}
          {regime === "old" && tax.stampDuty80c > 0 && <Line label="Stamp duty & registration, under 80C" amount={tax.stampDuty80c} />}
          {regime === "new" && loss && tax.use === "let_out" && (
            <p className="mt-2 text-[12px] text-muted">Under the new regime a loss from house property can't be set off or carried forward.</p>
          )}
        </div>
      )}
    </DetailSection>
  );
}
