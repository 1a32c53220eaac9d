import { useEffect, useState } from "react";
import { Link } from "react-router";
import { fyOf, propertyUseLabel } from "../finance";
import { useAppContext, useInvalidateAll, useMembers } from "../app";
import { editSetting, errorMessage } from "../data";
import { DASH, formatMoney, fyLabel, today } from "../format";
import { Badge, Button, Card, EmptyState, Loading, PageHeader, SegmentedControl, Select, useToast } from "../ui";
import { CapitalGainsByClass } from "./CapitalGainsByClass";
import { DeductionSection } from "./DeductionSection";
import { houseSetOff, taxEntrySetting, withEntry } from "./taxEntries";
import { useTaxPlan } from "./useTaxPlan";

type Tab = "deductions" | "gains";
const tabs: { value: Tab; label: string }[] = [
  { value: "deductions", label: "Deductions & interest" },
  { value: "gains", label: "Capital gains" },
];

/** "/tax": one person's old-regime deductions, interest and house property for one financial year. */
export function TaxPage() {
  const { memberId: appMember } = useAppContext();
  const { data: members } = useMembers();
  const [picked, setPicked] = useState<number | null>(null);
  useEffect(() => setPicked(null), [appMember]);
  const current = fyOf(today());
  const [fy, setFy] = useState(current);
  const [tab, setTab] = useState<Tab>("deductions");
  const memberId = picked ?? appMember ?? members?.[0]?.id ?? null;
  const member = members?.find((entry) => entry.id === memberId);
  const { data } = useTaxPlan(memberId, fy);
  const invalidateAll = useInvalidateAll();
  const toast = useToast();

  if (members && members.length === 0) {
    return (
      <Card>
        <EmptyState title="Add a family member first" />
      </Card>
    );
  }

  const save = async (key: string, change: number | "remove") => {
    if (!data || memberId === null) return;
    try {
      await editSetting("tax_entries", taxEntrySetting, data.entriesText, (text) => withEntry(text, memberId, fy, key, change));
      await invalidateAll();
      toast("Saved");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const header = (
    <PageHeader
      eyebrow={`Worked out per person · ${member?.name ?? ""}`}
      title="Tax planner"
      actions={
        <>
          <Select aria-label="Member" value={String(memberId ?? "")} onChange={(event) => setPicked(Number(event.target.value))}>
            {members?.map((entry) => (
              <option key={entry.id} value={String(entry.id)}>
                {entry.name}
              </option>
            ))}
          </Select>
          <Select aria-label="Financial year" value={String(fy)} onChange={(event) => setFy(Number(event.target.value))}>
            {[current + 1, current, current - 1, current - 2].map((year) => (
              <option key={year} value={String(year)}>
                {fyLabel(year)}
              </option>
            ))}
          </Select>
          <Button variant="outline" onClick={() => window.print()}>
            Print
          </Button>
        </>
      }
    >
      {tab === "gains"
        ? "Gains on funds, shares and crypto sold in the year, lot by lot (oldest first), with the tax each head attracts."
        : "Old-regime deductions and interest income for one person and one financial year. Under the new regime these deductions don't apply."}
    </PageHeader>
  );

  if (!data || !member) {
    return (
      <div className="print-area">
        {header}
        <Loading />
      </div>
    );
  }
  const { plan } = data;
  const applicable = plan.house.filter((house) => !house.tax.notApplicable);
  const totalLoss = applicable.reduce((sum, house) => sum + Math.max(0, -house.tax.income), 0);

  return (
    <div className="print-area space-y-5">
      {header}
      <div className="no-print">
        <SegmentedControl value={tab} onChange={setTab} options={tabs} />
      </div>
      {tab === "gains" ? (
        <CapitalGainsByClass memberId={member.id} memberName={member.name} year={fy} />
      ) : (
        <>
          <p className="rounded-lg bg-soft px-4 py-2.5 text-[13px] text-ink-2">
            <b className="font-semibold text-ink">{member.name}</b>
            {plan.senior && " · senior citizen"}
            {member.residency === "nri" && " · NRI"} · {plan.fyLabel} falls under the {plan.labels.act}.
            {plan.newAct && " From April 2026 the sections are renumbered; the old numbers are shown in brackets. Limits are unchanged."}
          </p>
          <div className="grid items-start gap-5 lg:grid-cols-2">
            {plan.sections.map((section) => (
              <DeductionSection key={section.key} section={section} title={`${plan.labels[section.key]} · ${section.title}`} save={save} />
            ))}
          </div>
          {plan.house.length > 0 && (
            <Card title="Income from house property" sub="Old regime. Rent less property tax, the 30% standard deduction and home-loan interest">
              <table className="ledger">
                <thead>
                  <tr>
                    <th>Property</th>
                    <th className="r">Rent</th>
                    <th className="r">Interest allowed</th>
                    <th className="r">Income / loss</th>
                    <th className="r">Set off this year</th>
                  </tr>
                </thead>
                <tbody>
                  {plan.house.map(({ id, name, tax }) => (
                    <tr key={id}>
                      <td>
                        <Link to={`/property/${id}`} className="font-medium text-ink hover:underline">
                          {name}
                        </Link>
                        <div className="text-[11.5px] text-muted">{tax.notApplicable ?? propertyUseLabel(tax.use)}</div>
                      </td>
                      <td className="r">{tax.notApplicable ? DASH : formatMoney(tax.rent)}</td>
                      <td className="r">{tax.notApplicable ? DASH : formatMoney(tax.interestAllowed)}</td>
                      <td className={tax.income < 0 ? "r text-loss" : "r"}>{tax.notApplicable ? DASH : formatMoney(tax.income)}</td>
                      <td className="r">{tax.notApplicable || tax.income >= 0 ? DASH : formatMoney(tax.setOff)}</td>
                    </tr>
                  ))}
                  {applicable.length > 1 && (
                    <tr className="total">
                      <td>All properties</td>
                      <td />
                      <td />
                      <td />
                      <td className="r" title="₹2 lakh a year across all properties">
                        {totalLoss > 0 ? formatMoney(houseSetOff(totalLoss)) : DASH}
                      </td>
                    </tr>
                  )}
                </tbody>
              </table>
              <p className="border-t border-line px-4 py-3 text-[12px] text-muted">
                A loss from house property is set off against other income up to ₹2 lakh a year in all; the rest is carried forward for 8 years.
                Self-occupied homes allow interest up to ₹2 lakh. Under the new regime only a let-out property's interest counts, and a loss can't be
                set off.
              </p>
            </Card>
          )}
          <Card
            title={`Interest income · TDS under ${plan.labels.tds}`}
            right={<span className="num text-[12.5px] text-muted">{formatMoney(plan.interestTotal)} taxable</span>}
          >
            {plan.interest.length === 0 ? (
              <p className="px-4 py-3 text-[13px] text-muted">No FD, RD, post office or bond interest in {plan.fyLabel}.</p>
            ) : (
              <table className="ledger">
                <thead>
                  <tr>
                    <th>Bank</th>
                    <th className="r">Interest in the year</th>
                    <th className="r">TDS</th>
                  </tr>
                </thead>
                <tbody>
                  {plan.interest.map((pool) => (
                    <tr key={pool.institution}>
                      <td>
                        {pool.institution} {pool.exempt > 0 && <Badge>NRE · tax-free</Badge>}
                      </td>
                      <td className="r">{formatMoney(pool.amount)}</td>
                      <td className="r">
                        {pool.nro > 0 && <Badge tone="warning">NRO: 31.2% TDS</Badge>}{" "}
                        {pool.noTds > 0 && <span className="text-muted">No TDS on gold bonds</span>}{" "}
                        {pool.amount - pool.exempt - pool.nro - pool.noTds > 0.5 &&
                          (pool.tdsLikely ? (
                            <Badge tone="warning">Over {formatMoney(plan.tdsThreshold)}: 10% TDS</Badge>
                          ) : (
                            <span className="text-muted">Below {formatMoney(plan.tdsThreshold)}</span>
                          ))}
                      </td>
                    </tr>
                  ))}
                  <tr className="total">
                    <td>Total</td>
                    <td className="r">{formatMoney(plan.interest.reduce((sum, pool) => sum + pool.amount, 0))}</td>
                    <td />
                  </tr>
                </tbody>
              </table>
            )}
            <p className="border-t border-line px-4 py-3 text-[12px] text-muted">
              Projected to 31 March from your deposits. Banks deduct 10% TDS once interest from one bank crosses {formatMoney(plan.tdsThreshold)} in
              the year{plan.senior && " (senior citizen limit)"}; NRO interest has 31.2% TDS from the first rupee (more with surcharge). If your total
              income is below the taxable limit, give the bank {plan.labels.form} at the start of the year. Interest is taxed at your slab rate
              either way; TDS is only an advance. Capital gains are on the Capital gains tab.
            </p>
          </Card>
        </>
      )}
    </div>
  );
}
