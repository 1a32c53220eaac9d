import { Link } from "react-router";
import { DASH, formatMoney, MINUS, today } from "../format";
import { Card, joinClasses } from "../ui";
import { cashFlowLines } from "./cashFlowLines";
import { leftOverText } from "./money/monthOutgoings";
import type { MonthMoney } from "./money/moneyModel";
import { useMonthMoney } from "./money/useMonthlyMoney";

const monthTitle = (key: string) =>
  new Date(Number(key.slice(0, 4)), Number(key.slice(5, 7)) - 1, 1).toLocaleDateString("en-IN", { month: "long", year: "numeric" });

const signedMoney = (amount: number) => (amount < 0 ? `${MINUS}${formatMoney(-amount)}` : formatMoney(amount));

/** This month's income and where it went, computed for the member in view; `link` leads to the cash-flow page. */
export function CashFlowPanel({ link = true }: { link?: boolean }) {
  const { data } = useMonthMoney(today().slice(0, 7));
  return <CashFlowCard data={data ?? null} link={link} />;
}

/** Nothing while the month loads. */
export function CashFlowCard({ data, link = true }: { data: MonthMoney | null; link?: boolean }) {
  if (!data) return null;
  const { month } = data;
  const { lines, left } = cashFlowLines(month, data.hasIncome);
  const leftOver = leftOverText(left, formatMoney);
  return (
    <Card
      title="This month"
      sub={monthTitle(month.key)}
      right={
        link ? (
          <Link to="/cashflow" className="text-[12.5px] font-medium text-primary hover:underline">
            Cash flow
          </Link>
        ) : undefined
      }
      pad
    >
      <dl className="m-0 flex flex-col gap-1.5 text-[13px]">
        {lines.map((line) => (
          <div key={line.label} className="flex items-baseline justify-between gap-3">
            <dt className="text-ink-2">{line.label}</dt>
            <dd className="num m-0 font-medium text-ink">{line.amount === null ? DASH : signedMoney(line.amount)}</dd>
          </div>
        ))}
      </dl>
      {data.hasIncome ? (
        <div className={joinClasses("mt-3 rounded-lg px-3 py-2 text-[12.5px]", left > -0.5 ? "bg-soft text-ink-2" : "bg-warning-soft text-warning")}>
          <span className="num font-semibold">{leftOver.amount}</span> {leftOver.tail}
        </div>
      ) : (
        <Link to="/cashflow" className="mt-3 inline-block text-[12.5px] font-medium text-primary hover:underline">
          Add your income to see what's left over
        </Link>
      )}
    </Card>
  );
}
