import { useState } from "react";
import { DetailSection } from "../../charts";
import { fdSummary, withPostOfficeDefaults } from "../../finance";
import { useInvalidateAll } from "../../shell/app";
import { today } from "../../shell/format";
import { Button, useToast } from "../../ui";
import type { AssetPageContext } from "../assetPageContext";
import { AssetDetailView } from "../AssetDetailView";
import { EditFdTermDialog } from "./EditFdTermDialog";
import { FdRateCheck } from "./FdRateCheck";
import { termsSub } from "./depositTerms";
import { FdTermsTable } from "./FdTermsTable";
import { RedeemFdDialog } from "./RedeemFdDialog";
import { RenewFdDialog } from "./RenewFdDialog";

type Dialog = { kind: "renew" } | { kind: "redeem" } | { kind: "term"; index: number } | null;

/** A fixed or post-office deposit: the asset's page with its terms, renewals and redemption. */
export function DepositPage(context: AssetPageContext) {
  const m = context.holding;
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const [dialog, setDialog] = useState<Dialog>(null);
  const closed = m.asset.is_closed === 1;
  // Rate cards are banks', so the rate check and term corrections are for bank FDs; a post-office deposit lists its terms only.
  const fixed = m.asset.type === "fd";
  const data = m.asset.type === "small_saving" ? withPostOfficeDefaults(m.data) : m.data;
  const summary = fdSummary(data, today());
  const holding = { ...m, data };

  const afterWrite = (text: string) => {
    setDialog(null);
    void invalidateAll();
    toast(text);
  };

  return (
    <>
      <AssetDetailView {...context} />
      <div className="mt-5 flex flex-col gap-5">
        <DetailSection
          title="Terms"
          sub={termsSub(summary.terms.length, m.asset.currency)}
          action={
            !closed && (
              <span className="inline-flex gap-2">
                <Button size="sm" onClick={() => setDialog({ kind: "redeem" })}>
                  Redeem
                </Button>
                <Button size="sm" variant="primary" onClick={() => setDialog({ kind: "renew" })}>
                  Renew
                </Button>
              </span>
            )
          }
        >
          <FdTermsTable summary={summary} onEditTerm={fixed ? (index) => setDialog({ kind: "term", index }) : undefined} withFigures={false} />
        </DetailSection>
        {fixed && <FdRateCheck holding={holding} terms={summary.terms} closed={closed} />}
      </div>
      {dialog?.kind === "renew" && <RenewFdDialog holding={holding} onClose={() => setDialog(null)} onSaved={() => afterWrite("Renewed")} />}
      {dialog?.kind === "redeem" && <RedeemFdDialog holding={holding} onClose={() => setDialog(null)} onSaved={() => afterWrite("Marked as redeemed")} />}
      {dialog?.kind === "term" && <EditFdTermDialog holding={holding} index={dialog.index} onClose={() => setDialog(null)} onSaved={afterWrite} />}
    </>
  );
}
