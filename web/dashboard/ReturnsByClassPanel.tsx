import { useNavigate } from "react-router";
import { BarList } from "../charts";
import { formatMoneyShort } from "../format";
import { Card, Loading } from "../ui";
import { classPage } from "./classPages";
import type { ClassReturnsView } from "./dashboardView";
import { signedRate } from "./returnsByClass";

/** `returns`: null while the tracks load. */
export function ReturnsByClassPanel({ returns }: { returns: ClassReturnsView | null }) {
  const navigate = useNavigate();
  const rows = returns?.rows ?? [];
  return (
    <Card title="Returns by asset class" sub={`Average yearly return (XIRR) since you first invested${returns?.counts ?? ""}`}>
      <div className="p-2">
        {!returns ? (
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
