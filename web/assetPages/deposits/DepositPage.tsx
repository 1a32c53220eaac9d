import { useState } from "react";
import { DetailSection } from "../../charts";
import { fdSummary, withPostOfficeDefaults } from "../../finance";
import { PathNotTakenDialog } from "../../investments";
import { useInvalidateAll, useMembers } from "../../app";
import { today } from "../../format";
import { Button, useToast } from "../../ui";
import type { AssetPageContext } from "../assetPageContext";
import { AssetDetailView } from "../AssetDetailView";
import { assetPathProps } from "../pathNotTaken";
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
  const { data: members = [] } = useMembers();
  const [dialog, setDialog] = useState<Dialog>(null);
  // Opened over the renew or redeem dialog, which keeps what was typed for when the comparison closes.
  const [comparing, setComparing] = useState<{ from?: string } | null>(null);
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

  const compareFrom = (from: string) => setComparing({ from });

  const actions = !closed && (
    <>
      <Button onClick={() => setDialog({ kind: "redeem" })}>Redeem</Button>
      <Button variant="primary" onClick={() => setDialog({ kind: "renew" })}>
        Renew
      </Button>
    </>
  );
  const sections = (
    <>
      <DetailSection title="Terms" sub={termsSub(summary.terms.length, m.asset.currency)}>
        <FdTermsTable summary={summary} onEditTerm={fixed ? (index) => setDialog({ kind: "term", index }) : undefined} withFigures={false} />
      </DetailSection>
      {fixed && <FdRateCheck holding={holding} terms={summary.terms} closed={closed} />}
    </>
  );

  return (
    <>
      <AssetDetailView {...context} onPathNotTaken={() => setComparing({})} ownActions={actions} ownSections={sections} />
      {dialog?.kind === "renew" && <RenewFdDialog holding={holding} onClose={() => setDialog(null)} onSaved={() => afterWrite("Renewed")} onCompare={compareFrom} />}
      {dialog?.kind === "redeem" && (
        <RedeemFdDialog holding={holding} onClose={() => setDialog(null)} onSaved={() => afterWrite("Marked as redeemed")} onCompare={compareFrom} />
      )}
      {dialog?.kind === "term" && <EditFdTermDialog holding={holding} index={dialog.index} onClose={() => setDialog(null)} onSaved={afterWrite} />}
      {comparing && (
        <PathNotTakenDialog
          {...assetPathProps(m, summary.terms, members.find((member) => member.id === m.asset.member_id)?.name, comparing.from)}
          onClose={() => setComparing(null)}
        />
      )}
    </>
  );
}
