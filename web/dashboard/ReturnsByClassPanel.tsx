import { useMemo } from "react";
import { useNavigate } from "react-router";
import { useBasis } from "../app";
import type { PortfolioTracks } from "../finance";
import { BarList } from "../charts";
import { formatMoneyShort, today } from "../format";
import { Card, Loading } from "../ui";
import { classPage } from "./classPages";
import { returnsByClass, signedRate } from "./returnsByClass";
import { xirrCountsText } from "./xirrCounts";

export function ReturnsByClassPanel({ tracks }: { tracks: PortfolioTracks | undefined }) {
  const navigate = useNavigate();
  const [basis] = useBasis();
  const date = today();
  const { rows, entries } = useMemo(
    () => (tracks ? returnsByClass(tracks.tracks, tracks.excluded, date, basis) : { rows: [], entries: [] }),
    [tracks, date, basis],
  );
  return (
    <Card title="Returns by asset class" sub={`Average yearly return (XIRR) since you first invested${xirrCountsText(entries, date)}`}>
      <div className="p-2">
        {!tracks ? (
          <Loading />
        ) : rows.length === 0 ? (
          <p className="px-2 py-4 text-[13px] text-muted">Returns appear once you have some history.</p>
        ) : (
          <BarList
            signed
            items={rows.map((row) => ({
              key: row.key,
              label: row.label,
              sub: `${formatMoneyShort(row.value)} today`,
              value: row.rate,
              right: signedRate(row.rate),
              onClick: () => navigate(classPage(row.key)),
            }))}
          />
        )}
      </div>
    </Card>
  );
}
