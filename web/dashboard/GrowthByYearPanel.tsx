import { useMemo } from "react";
import { Link } from "react-router";
import { type PortfolioTracks, yearlyGrowth } from "../finance";
import { GrowthByYearBars } from "../charts";
import { formatMoneyShort, today } from "../format";
import { useBasis } from "../app";
import { Card, Loading } from "../ui";

const yearsShown = 6;

export function GrowthByYearPanel({ tracks }: { tracks: PortfolioTracks | undefined }) {
  const [basis] = useBasis();
  const date = today();
  const rows = useMemo(() => {
    if (!tracks) return [];
    const counted = tracks.tracks.filter((track) => !track.liability && !tracks.excluded.includes(track.bucket));
    return yearlyGrowth(counted, basis, date, yearsShown);
  }, [tracks, basis, date]);
  const finished = [...rows].reverse().find((row) => !row.partial);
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
      <div className="px-2 pt-3 pb-2">{tracks ? <GrowthByYearBars rows={rows} height={196} /> : <Loading />}</div>
    </Card>
  );
}
