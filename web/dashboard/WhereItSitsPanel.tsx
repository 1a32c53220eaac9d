import { useNavigate } from "react-router";
import type { AssetClassKey } from "../finance";
import type { DashboardPortfolio } from "./dashboardView";
import { AllocationDots } from "../charts";
import { Card } from "../ui";
import { classPage } from "./classPages";

export function WhereItSitsPanel({ p }: { p: DashboardPortfolio }) {
  const navigate = useNavigate();
  if (p.allocation.length === 0) return null;
  return (
    <Card title="Where it sits" sub={`${p.allocation.length} asset classes`} className="h-full" pad>
      <AllocationDots items={p.allocation} onPick={(key) => navigate(classPage(key as AssetClassKey))} />
    </Card>
  );
}
