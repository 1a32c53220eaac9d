import type { KeyboardEvent } from "react";
import { shortFundName } from "../dashboard";
import { DetailSection } from "../charts";
import type { Position } from "../finance";
import type { Member } from "../data";
import { DASH, formatDate, formatMoney, formatMoneyShort, formatNumber, formatUnits } from "../format";
import { Avatar, Badge, joinClasses, ScrollBox } from "../ui";
import { ClassDot } from "./ClassDot";
import { type GroupSummary, positionGain } from "./groupSummary";
import { classMeta, classOf, type ClassColumns } from "./investmentClass";
import { instrumentCode, instrumentLabel } from "./instrumentLabel";
import type { HoldingTab, PositionGroup, Sort, SortKey } from "./positionList";
import { formatUnitPrice } from "./unitPrice";
import { MoneyChange, PctChange } from "./Change";

export type TableSetup = {
  tab: HoldingTab;
  wholeFamily: boolean;
  byClass: boolean;
  members: readonly Member[];
  sort: Sort;
  onSort: (key: SortKey) => void;
  onOpen: (position: Position) => void;
};

// In the room of the smallest window the average cost stands under the price, a column fewer.
const wideOnly = "@max-[1000px]:hidden";
const narrowOnly = "hidden @max-[1000px]:block";
const avgCostTitle = "What you paid for the units you hold ÷ those units, in rupees";

export const holdingPath = (position: Pick<Position, "instrument" | "memberId">) => `/investments/${position.instrument.id}-${position.memberId}`;

function SortHeader({ setup, sortKey, label, right = false, title }: { setup: TableSetup; sortKey: SortKey; label: string; right?: boolean; title?: string }) {
  const sorted = setup.sort.key === sortKey;
  return (
    <th className={joinClasses(right && "r")} aria-sort={sorted ? (setup.sort.descending ? "descending" : "ascending") : undefined} title={title}>
      <button type="button" className="inline-flex cursor-pointer items-center gap-1 uppercase" onClick={() => setup.onSort(sortKey)}>
        {label}
        <span aria-hidden="true" className="text-faint">
          {sorted ? (setup.sort.descending ? "↓" : "↑") : ""}
        </span>
      </button>
    </th>
  );
}

function NameCell({ position }: { position: Position }) {
  const { instrument } = position;
  const codes = [instrumentLabel(instrument), instrumentCode(instrument, position.folio)].filter(Boolean).join(" · ");
  return (
    <div className="max-w-[240px] min-w-0 py-1.5 @max-[1000px]:max-w-[124px]">
      <div className="truncate font-medium text-ink" title={instrument.name}>
        {shortFundName(instrument.name)}
      </div>
      <div className="flex items-center gap-1.5 truncate text-[11.5px] text-muted">
        <span className="truncate" title={codes}>
          {codes}
        </span>
        {!position.closed && position.noPrice && <Badge tone="warning">no price</Badge>}
        {!position.closed && !position.noPrice && position.stale && position.priceDate && <Badge tone="warning">price {formatDate(position.priceDate)}</Badge>}
      </div>
    </div>
  );
}

function Row({ position, setup }: { position: Position; setup: TableSetup }) {
  const member = setup.members.find((candidate) => candidate.id === position.memberId);
  const gain = positionGain(position);
  const avgCost = position.invested > 0 && position.units > 0 ? position.invested / position.units : null;
  const avgCostText = avgCost === null ? DASH : `₹${formatNumber(avgCost, 2)}`;
  const openOnKey = (event: KeyboardEvent) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    setup.onOpen(position);
  };
  return (
    <tr className="row" tabIndex={0} onClick={() => setup.onOpen(position)} onKeyDown={openOnKey}>
      <td style={setup.byClass ? undefined : { boxShadow: `inset 3px 0 0 ${classMeta(classOf(position)).color}` }}>
        <NameCell position={position} />
      </td>
      {setup.wholeFamily && (
        <td>
          {member && (
            <span className="inline-flex items-center gap-1.5 whitespace-nowrap" title={member.name}>
              <Avatar name={member.name} color={member.color ?? undefined} size={20} />
              {/* In the smallest window's room the avatar stands for the holder; the name is still read out. */}
              <span className="@max-[1000px]:sr-only">{member.name.split(" ")[0]}</span>
            </span>
          )}
        </td>
      )}
      <td className="r">{position.units ? formatUnits(position.units) : DASH}</td>
      <td className="r">
        {formatUnitPrice(position.price, position.instrument.currency)}
        <div className={joinClasses(narrowOnly, "text-[11px] text-muted")}>avg {avgCostText}</div>
      </td>
      <td className={joinClasses("r text-muted", wideOnly)}>{avgCostText}</td>
      <td className="r">{formatMoney(position.invested)}</td>
      <td className="r font-medium text-ink">{formatMoney(position.value)}</td>
      <td className="r">
        <MoneyChange value={gain} full />
        {!position.closed && position.dividends > 0 && (
          <div className="text-[11px] text-muted" title="Dividends paid out to you, on top of the gain">
            +{formatMoney(position.dividends)} div
          </div>
        )}
      </td>
      <td className="r">
        <PctChange value={position.xirr} />
      </td>
      <td className="r">{position.dayChange ? <MoneyChange value={position.dayChange} /> : <span className="text-faint">{DASH}</span>}</td>
    </tr>
  );
}

export function HoldingTableHead({ setup, columns }: { setup: TableSetup; columns: ClassColumns }) {
  const sold = setup.tab === "sold";
  return (
    <thead>
      <tr>
        <SortHeader setup={setup} sortKey="name" label={columns.name} />
        {setup.wholeFamily && <SortHeader setup={setup} sortKey="holder" label="Holder" />}
        <th className="r">{columns.units}</th>
        <th className="r">
          {columns.price}
          <span className={narrowOnly}>
            <span className="sr-only"> and </span>avg cost
          </span>
        </th>
        <th className={joinClasses("r", wideOnly)} title={avgCostTitle}>
          Avg cost
        </th>
        <SortHeader setup={setup} sortKey="invested" label="Invested" right />
        <SortHeader setup={setup} sortKey="value" label={sold ? "Value" : "Value today"} right />
        <SortHeader setup={setup} sortKey="gain" label={sold ? "Realised" : "Gain"} right />
        <SortHeader setup={setup} sortKey="xirr" label="XIRR" right />
        <SortHeader setup={setup} sortKey="day" label="Today" right />
      </tr>
    </thead>
  );
}

export type GroupTableProps = { group: PositionGroup; summary: GroupSummary; share: string | null; setup: TableSetup; columns: ClassColumns };

/** One group's heading with its figures, and its holdings. */
export function HoldingGroupTable({ group, summary, share, setup, columns }: GroupTableProps) {
  const sold = setup.tab === "sold";
  const stats = [
    { label: "invested", value: formatMoneyShort(summary.invested) },
    { label: sold ? "value" : "value today", value: formatMoneyShort(summary.value) },
    { label: sold ? "realised" : "gain", value: <MoneyChange value={summary.gain} /> },
    ...(summary.xirr !== null ? [{ label: "XIRR a year", value: <PctChange value={summary.xirr} /> }] : []),
    ...(summary.day !== 0 ? [{ label: "today", value: <MoneyChange value={summary.day} /> }] : []),
  ];
  const title = (
    <span className="inline-flex items-center gap-2">
      {group.color && <ClassDot color={group.color} />}
      {group.label}
    </span>
  );
  return (
    <DetailSection id={group.classKey ? `class-${group.classKey}` : undefined} title={title} sub={`${summary.count} ${summary.count === 1 ? "holding" : "holdings"}${share ?? ""}`} stats={stats}>
      <ScrollBox label={group.label} className="-m-4">
        {/* Ten columns: packed cells keep a fund's table inside the window (see .ledger.holdings). */}
        <table className="ledger packed holdings">
          <HoldingTableHead setup={setup} columns={columns} />
          <tbody>
            {group.positions.map((position) => (
              <Row key={position.key} position={position} setup={setup} />
            ))}
          </tbody>
        </table>
      </ScrollBox>
    </DetailSection>
  );
}
