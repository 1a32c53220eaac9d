import { ArrowLeft } from "lucide-react";
import { Link, useParams } from "react-router";
import { useMembers, usePortfolio } from "../app";
import { Card, Loading } from "../ui";
import { HoldingDetail } from "./HoldingDetail";
import { parseHoldingKey } from "./holdingKey";
import { holdingPanels } from "./panels";

/** The page of one holding, at /investments/<instrument id>-<member id>. */
export function HoldingPage() {
  const { key = "" } = useParams();
  const holding = parseHoldingKey(key);
  // A holding belongs to one member whoever is in view: read the whole family.
  const portfolio = usePortfolio(null);
  const { data: members = [] } = useMembers();
  if (portfolio.isPending) return <Loading />;
  const pos = holding && portfolio.data?.p.positions.find((candidate) => candidate.instrument.id === holding.instrumentId && candidate.memberId === holding.memberId);
  if (!pos)
    return (
      <div className="flex flex-col gap-4">
        <Link to="/investments" className="inline-flex items-center gap-1 text-[12.5px] text-muted hover:text-ink">
          <ArrowLeft size={13} aria-hidden="true" /> Investments
        </Link>
        <Card pad>
          <p className="text-[13.5px] text-ink-2">This holding isn't in your ledger any more.</p>
        </Card>
      </div>
    );
  const memberName = members.find((member) => member.id === pos.memberId)?.name ?? "";
  return <HoldingDetail key={pos.key} pos={pos} memberName={memberName} panels={holdingPanels(pos)} />;
}
