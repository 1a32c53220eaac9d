import { newGainsRulesDate, type PropertyCapitalGain } from "../../finance";
import { formatMoney } from "../../format";
import { propertyTaxBasisText } from "./propertyTaxBasis";

function Line({ label, value, bold = false, tone }: { label: string; value: string; bold?: boolean; tone?: string }) {
  return (
    <div className={`flex justify-between gap-4 py-1 text-[13px] ${bold ? "font-semibold text-ink" : "text-ink-2"}`}>
      <span>{label}</span>
      <span className={`num ${tone ?? ""}`}>{value}</span>
    </div>
  );
}

/** What a sale gains and the tax on it; `resident`: the owner may choose indexation. */
export function PropertyGainPanel({ gain, resident }: { gain: PropertyCapitalGain; resident: boolean }) {
  const tone = gain.gain >= 0 ? "text-primary" : "text-loss";
  // Before 23 July 2024 there was no flat rate: the one tax is the indexed one.
  const flatRate = gain.sellDate >= newGainsRulesDate;
  return (
    <div>
      <Line label="Sale, after selling costs" value={formatMoney(gain.netSale)} />
      <Line label="Cost (purchase, stamp duty, building, improvements)" value={formatMoney(gain.cost)} />
      <Line bold label={gain.long ? "Long-term gain" : "Short-term gain (held under 2 years)"} value={formatMoney(Math.abs(gain.gain))} tone={tone} />
      {gain.long ? (
        <>
          {flatRate && <Line bold={gain.chosen === "flat"} label="Tax at 12.5%, no indexation" value={formatMoney(gain.taxFlat)} />}
          {gain.taxIndexed !== null && (
            <Line
              bold={gain.chosen === "indexed"}
              label={`Tax at 20% on ${formatMoney(Math.max(0, gain.indexedGain))} after indexation`}
              value={formatMoney(gain.taxIndexed)}
            />
          )}
          <p className="mt-2 text-[12px] text-muted">
            {propertyTaxBasisText(gain, resident)}
            {" Includes 4% cess. Loan interest isn't in this cost: interest deducted under section 24(b) can't be counted again. Reinvesting in a home (section 54) or 54EC bonds within the time limits can save this tax."}
          </p>
        </>
      ) : (
        <Line bold label="Tax at your slab rate" value={formatMoney(gain.tax)} />
      )}
    </div>
  );
}
