import { useState } from "react";
import { DetailSection } from "../../charts";
import { type LoanSummary, simulatePrepayment, simulateRateSwitch } from "../../finance";
import { amountRule, Field, Input, joinClasses, rateRule, SegmentedControl, Select } from "../../ui";
import { prepayLines, switchLines, type WhatIfLine } from "./whatIf";

type WhatIfPanelProps = { data: Readonly<Record<string, unknown>>; summary: LoanSummary; date: string; floating: boolean };

// Nothing here is saved, but a figure drawn from a refused text would still mislead: only accepted values are run.
const whatIfAmount = amountRule();
const amountOf = (text: string) => whatIfAmount.accepted(text) ?? 0;
const offeredRate = rateRule({ max: 40 });

function Lines({ lines }: { lines: readonly WhatIfLine[] }) {
  return (
    <ul className="flex flex-col gap-1 text-[13px] text-ink-2">
      {lines.map((line) => (
        <li
          key={line.text}
          className={joinClasses(line.strong && "font-semibold", line.tone === "gain" && "text-primary", line.tone === "loss" && "text-loss")}
        >
          {line.text}
        </li>
      ))}
    </ul>
  );
}

/** Runs the loan's schedule on a change that is never saved: extra payments, or another rate. */
export function WhatIfPanel({ data, summary, date, floating }: WhatIfPanelProps) {
  const [mode, setMode] = useState<"extra" | "rate">("extra");
  const [lump, setLump] = useState("");
  const [monthly, setMonthly] = useState("");
  const [lumpEffect, setLumpEffect] = useState<"tenure" | "emi">("tenure");
  const [rate, setRate] = useState("");
  const [cost, setCost] = useState("");
  const [keep, setKeep] = useState<"emi" | "tenure">("emi");

  const lumpSum = Math.min(amountOf(lump), summary.outstanding);
  const perMonth = amountOf(monthly);
  const offered = offeredRate.accepted(rate);

  const result =
    mode === "extra" ? (
      lumpSum > 0 || perMonth > 0 ? (
        <Lines lines={prepayLines(simulatePrepayment(data, date, { lump: lumpSum, effect: lumpEffect, monthly: perMonth }), !floating)} />
      ) : (
        <p className="text-[13px] text-muted">Enter an amount to see the interest it saves and the new end date.</p>
      )
    ) : offered !== null && offered < 40 ? (
      <Lines lines={switchLines(simulateRateSwitch(data, date, { rate: offered, keep, cost: amountOf(cost) }), offered)} />
    ) : (
      <p className="text-[13px] text-muted">Enter a rate you've been offered, by your own bank or another, to see what the rest of the loan would cost at it.</p>
    );

  return (
    <DetailSection title="What if" sub="Try a change. Nothing here is saved">
      <div className="flex flex-col gap-3">
        <SegmentedControl
          value={mode}
          onChange={setMode}
          options={[
            { value: "extra", label: "Pay extra" },
            { value: "rate", label: "Another rate" },
          ]}
        />
        {mode === "extra" ? (
          <>
            <Field label="Lump sum now (₹)">
              <Input inputMode="decimal" value={lump} onChange={(event) => setLump(event.target.value)} />
            </Field>
            <Field label="Extra every month (₹)">
              <Input inputMode="decimal" value={monthly} onChange={(event) => setMonthly(event.target.value)} />
            </Field>
            {lumpSum > 0 && (
              <Field label="The lump sum would">
                <Select value={lumpEffect} onChange={(event) => setLumpEffect(event.target.value === "emi" ? "emi" : "tenure")}>
                  <option value="tenure">End the loan sooner (same EMI)</option>
                  <option value="emi">Lower the EMI (same end date)</option>
                </Select>
              </Field>
            )}
          </>
        ) : (
          <>
            <Field label="Rate to compare (% a year)" hint={`Now ${summary.rate}%`}>
              <Input inputMode="decimal" value={rate} onChange={(event) => setRate(event.target.value)} />
            </Field>
            <Field label="Cost of switching (₹)" optional hint="Conversion fee, or a new lender's fees">
              <Input inputMode="decimal" value={cost} onChange={(event) => setCost(event.target.value)} />
            </Field>
            <Field label="Keep the same">
              <Select value={keep} onChange={(event) => setKeep(event.target.value === "tenure" ? "tenure" : "emi")}>
                <option value="emi">EMI (the loan ends sooner)</option>
                <option value="tenure">End date (the EMI changes)</option>
              </Select>
            </Field>
          </>
        )}
        {result}
        {mode === "rate" && (
          <p className="text-[12px] text-muted">Switching lenders can also mean new mortgage registration and legal charges. Information only, not advice.</p>
        )}
      </div>
    </DetailSection>
  );
}
