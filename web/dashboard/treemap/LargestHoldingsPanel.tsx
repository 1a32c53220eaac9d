import { useNavigate } from "react-router";
import type { DashboardPortfolio } from "../dashboardView";
import { useMembers } from "../../app";
import { Card } from "../../ui";
import { HoldingsTreemap } from "./HoldingsTreemap";
import { largestHoldings } from "./largestHoldings";

export function LargestHoldingsPanel({ p }: { p: DashboardPortfolio }) {
  const navigate = useNavigate();
  const { data: members = [] } = useMembers();
  const { items, otherValue, otherCount, total, subtitle } = largestHoldings(p, members);
  if (items.length === 0) return null;
  return (
    <Card title="Largest holdings" sub={subtitle} pad>
      <HoldingsTreemap
        items={items.map(({ to, ...item }) => ({ ...item, onClick: () => navigate(to) }))}
        otherValue={otherValue}
        otherCount={otherCount}
        total={total}
      />
    </Card>
  );
}
