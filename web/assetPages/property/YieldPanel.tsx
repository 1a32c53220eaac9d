import type { ReactNode } from "react";
import { DetailSection } from "../../charts";
import { type PropertyInput, propertyYields } from "../../finance";
import { formatMoney, formatNumber, formatPct } from "../../format";
import { Button } from "../../ui";

const pct = (value: number | null) => (value === null ? "—" : `${value < 0 ? "−" : ""}${formatPct(Math.abs(value))}`);

function Figure({ label, value, hint }: { label: string; value: ReactNode; hint?: string }) {
  return (
    <div className="min-w-0">
      <div className="label-caps truncate">{label}</div>
      <div className="num mt-0.5 text-[15px] font-semibold text-ink">{value}</div>
      {hint && <div className="text-[11.5px] text-muted">{hint}</div>}
    </div>
  );
}

export function YieldPanel({
  input,
  date,
  area,
  unit,
  onAddArea,
}: {
  input: PropertyInput;
  date: string;
  area: number;
  unit: string;
  onAddArea: () => void;
}) {
  const y = propertyYields(input, date, area);
  const rented = input.rents.length > 0;
  return (
    <DetailSection title="Investment view" sub="How the property is doing as an investment">
      <div className="grid grid-cols-2 gap-x-4 gap-y-3">
        {rented && (
          <>
            <Figure label="Gross rental yield" value={pct(y.grossYield)} hint={`${formatMoney(y.annualRent)} rent a year ÷ value`} />
            <Figure label="Net rental yield" value={pct(y.netYield)} hint={`after ${formatMoney(y.annualUpkeep)} upkeep in the last 12 months`} />
            <Figure label="Net yield on what you paid" value={pct(y.yieldOnCost)} hint={`on ${formatMoney(y.capital)} buying & building`} />
          </>
        )}
        <Figure label="Value growth a year" value={pct(y.appreciation)} hint="Latest value against cost, since bought" />
        {rented && (
          <>
            <Figure label="Rent growth a year" value={pct(y.rentGrowth)} hint="First rent to today's" />
            <Figure
              label="Let out"
              value={y.occupancyPct === null ? "—" : formatPct(y.occupancyPct, 0)}
              hint={y.vacantMonths >= 0.5 ? `${formatNumber(y.vacantMonths, 0)} months empty in all` : "No empty months"}
            />
            {y.deposit > 0 && <Figure label="Deposit held" value={formatMoney(y.deposit)} hint="Owed back to the tenant" />}
          </>
        )}
      </div>
      <div className="mt-4 border-t border-line pt-3">
        {y.perArea ? (
          <>
            <div className="label-caps">{`Per ${unit} (${formatNumber(area)} ${unit})`}</div>
            <div className="mt-1 grid grid-cols-3 gap-3">
              <Figure label="Cost" value={formatMoney(y.perArea.cost)} />
              <Figure label="Value" value={formatMoney(y.perArea.value)} />
              <Figure label="Rent a month" value={y.rentNow > 0 ? formatMoney(y.perArea.rent) : "—"} />
            </div>
          </>
        ) : (
          <div className="flex items-center justify-between text-[12.5px] text-muted">
            Add the area to see cost, value and rent per sq ft
            <Button size="sm" variant="link" onClick={onAddArea}>
              Add area
            </Button>
          </div>
        )}
      </div>
    </DetailSection>
  );
}
