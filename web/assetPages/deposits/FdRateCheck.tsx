import { useState } from "react";
import { DetailSection } from "../../charts";
import { builtInBanks, type FdTerm, type ManualHolding, matchBank, type RateScheme, rateSchemeFor, useRateCards } from "../../finance";
import { today } from "../../format";
import { Button } from "../../ui";
import { RateCardsDialog } from "./RateCardsDialog";
import { RenewalOptions } from "./RenewalOptions";
import { RollingComparison } from "./RollingComparison";
import { TermsVsCards } from "./TermsVsCards";
import { namesText, rateCheckOf, rateCheckSummary, schemeLabel } from "./rateCheck";

export type FdRateCheckProps = { holding: ManualHolding; terms: readonly FdTerm[]; closed: boolean };

/** Holds the deposit's terms and renewal against the banks' published rate cards. */
export function FdRateCheck({ holding, terms, closed }: FdRateCheckProps) {
  const cards = useRateCards();
  const [details, setDetails] = useState(false);
  const [listing, setListing] = useState<{ bank: string; scheme: RateScheme; newBankName?: string } | null>(null);
  if (cards.loading) return null;

  const data = holding.data;
  const scheme = rateSchemeFor(data);
  const institution = (holding.asset.institution ?? "").trim();
  const bank = matchBank(institution, cards.banks);
  const compounding = typeof data.compounding === "string" && data.compounding ? data.compounding : "quarterly";
  const date = today();

  const body = (() => {
    if (scheme === null) return <p className="text-[13px] text-ink-2">FCNR deposits are priced in foreign currency, and their rate cards aren't covered yet.</p>;
    if (!bank) {
      const names = builtInBanks.map((known) => known.name);
      return (
        <div className="flex flex-col items-start gap-2 text-[13px] text-ink-2">
          <p>
            {institution ? `No rate cards for “${institution}” yet.` : "Set the bank on this FD to compare its rate."}{" "}
            {names.length > 0 ? `Rate cards come bundled for ${namesText(names)}, and you can add any bank's.` : "Add the bank's rate card to compare."}
          </p>
          <Button size="sm" onClick={() => setListing({ bank: "", scheme, newBankName: institution })}>
            Add a rate card
          </Button>
        </div>
      );
    }
    const result = terms.length > 0 ? rateCheckOf(terms, closed, bank, scheme, cards.banks, compounding, date) : null;
    const lines = result ? rateCheckSummary(result, bank, date) : [];
    if (details && result) {
      return (
        <div className="flex flex-col gap-5">
          {result.advice && <RenewalOptions advice={result.advice} bank={bank} scheme={scheme} matured={result.matured} />}
          <TermsVsCards checks={result.checks} bank={bank} />
          <RollingComparison comparison={result.holding} bank={bank} />
          <p className="text-[12px] text-muted">
            From the banks' published rate cards for the smallest amount band, not senior-citizen rates. Values assume interest is reinvested and ignore tax and early-closure
            penalties.
          </p>
        </div>
      );
    }
    if (lines.length === 0) return <p className="text-[13px] text-ink-2">No {bank.name} card covers this FD's dates. Add one under Rate cards.</p>;
    return (
      <dl className="flex flex-col gap-2 text-[13px]">
        {lines.map((line) => (
          <div key={line.label} className="grid grid-cols-[9rem_1fr] gap-3">
            <dt className="text-muted">{line.label}</dt>
            <dd className="text-ink">
              {line.lead && <strong className="font-semibold">{line.lead}</strong>}
              {line.text}
              {line.warning && <span className="text-warning">{line.warning}</span>}
            </dd>
          </div>
        ))}
      </dl>
    );
  })();

  return (
    <DetailSection
      title="Rate check"
      sub={bank && scheme ? `${bank.name} ${schemeLabel(scheme)} rate cards · general rates, before tax` : undefined}
      action={
        <span className="inline-flex gap-2">
          {bank && scheme && terms.length > 0 && (
            <Button size="sm" variant="link" onClick={() => setDetails((shown) => !shown)}>
              {details ? "Hide details" : "Show details"}
            </Button>
          )}
          <Button size="sm" onClick={() => setListing({ bank: bank?.bank ?? "", scheme: scheme ?? "domestic" })}>
            Rate cards
          </Button>
        </span>
      }
    >
      {body}
      {listing && <RateCardsDialog banks={cards.banks} {...listing} onClose={() => setListing(null)} />}
    </DetailSection>
  );
}
