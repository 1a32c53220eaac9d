import { Link } from "react-router";
import type { YearGrowth } from "../finance";
import { GrowthByYearBars } from "../charts";
import { formatMoneyShort } from "../format";
import { Card, Loading } from "../ui";

/** `rows`: null while the tracks load. */
export function GrowthByYearPanel({ rows }: { rows: YearGrowth[] | null }) {
  const finished = [...(rows ?? [])].reverse().find((row) => !row.partial);
  const subtitle = finished
    ? `${finished.label}: ${formatMoneyShort(finished.netIn)} put in, ${formatMoneyShort(finished.growth)} growth`
    : "New money in vs investment growth";
  return (
    <Card
      title="Growth by year"
      sub={subtitle}
      right={
        <Link to="/reports" className="text-[12.5px] font-medium text-primary hover:underline">
          Wealth growth
        </Link>
      }
    >
      <div className="px-2 pt-3 pb-2">{rows ? <GrowthByYearBars rows={rows} height={196} /> : <Loading />}</div>
    </Card>
  );
}
