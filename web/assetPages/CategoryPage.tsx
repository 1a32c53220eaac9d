import { Home, Landmark, ShieldCheck } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { DetailSection, NotTrackingYet, SummaryCard } from "../charts";
import { type AssetCategory, type AssetType, assetPagePath, categoryTitles } from "../finance";
import { useAppContext, useInvalidateAll, useMembers, usePortfolio, useScopeLabel } from "../app";
import { today } from "../format";
import { Button, PageHeader, PageWithDialog, useToast } from "../ui";
import { AddAssetFlow } from "./AddAssetFlow";
import {
  addButtonText,
  blockTextsOf,
  categoryBlocks,
  categoryBlockStats,
  categoryTypes,
  closedLabelOf,
  insuranceKpisOf,
  loanKpisOf,
  propertyKpisOf,
} from "./categoryBlocks";
import { CategoryNameCell, categoryColumns } from "./categoryColumns";
import { CategoryPageEmpty, CategoryPageLoading } from "./CategoryPageStates";
import { categoryRow } from "./categoryRow";
import { HoldingsTable } from "./HoldingsTable";
import { kpiTiles } from "./kpiTiles";

export type ListedCategory = Exclude<AssetCategory, "fixed">;

const icons = { property: Home, insurance: ShieldCheck, loan: Landmark } as const;

const groupOptionsOf = (type: AssetType) =>
  type.type === "loan"
    ? [
        { key: "kind", label: "Type" },
        { key: "institution", label: "Lender" },
      ]
    : type.category === "insurance"
      ? [{ key: "institution", label: "Insurer" }]
      : [];

/** One manual-asset category: its key figures, a block per type, and adding. */
export function CategoryPage({ category }: { category: ListedCategory }) {
  const { memberId } = useAppContext();
  const scope = useScopeLabel();
  const portfolio = usePortfolio();
  const { data: members = [] } = useMembers();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const navigate = useNavigate();
  const [adding, setAdding] = useState<{ type: string | null } | null>(null);
  const { title, blurb } = categoryTitles[category];
  const Icon = icons[category];

  const addFlow = adding && (
    <AddAssetFlow
      category={category}
      type={adding.type}
      defaultMember={memberId}
      onClose={() => setAdding(null)}
      onSaved={(id, type) => {
        setAdding(null);
        void invalidateAll();
        toast("Saved");
        if (type.type === "real_estate") navigate(`/property/${id}`);
        else if (type.type === "loan") navigate(`/loans/${id}`);
      }}
    />
  );

  if (!portfolio.data) {
    return (
      <PageWithDialog dialog={addFlow}>
        <CategoryPageLoading title={title} />
      </PageWithDialog>
    );
  }

  const { raw, p } = portfolio.data;
  const date = today();
  const typeKeys = new Set(categoryTypes(category).map((type) => type.type));
  const names = new Map(raw.assets.map((asset) => [asset.id, asset.name]));
  const rows = [...p.manual, ...p.closedManual]
    .filter((m) => typeKeys.has(m.asset.type))
    .map((m) => categoryRow(m, categoryTypes(category).find((type) => type.type === m.asset.type)!, date, names));
  const open = rows.filter((row) => !row.closed);
  const blocks = categoryBlocks(category, rows);

  const addButton = (
    <Button variant="primary" onClick={() => setAdding({ type: null })}>
      {addButtonText[category]}
    </Button>
  );
  if (rows.length === 0) {
    return (
      <PageWithDialog dialog={addFlow}>
        <CategoryPageEmpty title={title} icon={<Icon size={20} />} emptyTitle={`No ${title.toLowerCase()} yet`} blurb={blurb} memberLabel={scope} addButton={addButton} />
      </PageWithDialog>
    );
  }

  const kpis =
    category === "insurance"
      ? insuranceKpisOf(open, p.totals.lifeCover, p.totals.healthCover)
      : category === "loan"
        ? loanKpisOf(open, date)
        : propertyKpisOf(open, p.goldPerGram);
  const alloc =
    category === "loan"
      ? open.map((row) => ({ key: String(row.id), label: row.name, value: row.value }))
      : blocks.map((block) => ({ key: block.type.type, label: blockTextsOf(block.type, p.goldPerGram).title, value: block.openValue }));
  const jump =
    category === "loan" ? undefined : (key: string) => document.getElementById(`block-${key}`)?.scrollIntoView({ behavior: "smooth", block: "start" });
  const untracked = categoryTypes(category).filter((type) => !type.closedToNew && !blocks.some((block) => block.type === type));

  return (
    <PageWithDialog dialog={addFlow}>
      <PageHeader eyebrow={scope} title={title} actions={addButton} />
      <div className="flex flex-col gap-5">
        <SummaryCard kpis={kpiTiles(kpis)} alloc={alloc} onJump={jump} />
        {blocks.map((block) => {
          const texts = blockTextsOf(block.type, p.goldPerGram);
          return (
            <DetailSection
              key={block.type.type}
              id={`block-${block.type.type}`}
              title={texts.title}
              sub={texts.subtitle}
              stats={categoryBlockStats(block.type, block.rows)}
              action={
                <Button size="sm" onClick={() => setAdding({ type: block.type.type })}>
                  Add {texts.noun.one}
                </Button>
              }
            >
              <HoldingsTable
                rows={block.rows}
                columns={categoryColumns(block.type, date)}
                members={members}
                wholeFamily={memberId === null}
                noun={texts.noun}
                nameCell={(row) => <CategoryNameCell row={row} />}
                onOpen={(row) => navigate(assetPagePath(row.m))}
                defaultSort={category === "insurance" ? { key: "due", dir: 1 } : { key: "value", dir: -1 }}
                groupOptions={groupOptionsOf(block.type)}
                hasDue={category === "insurance"}
                closedLabel={closedLabelOf(block.type)}
              />
            </DetailSection>
          );
        })}
        {category !== "loan" && (
          <NotTrackingYet items={untracked.map((type) => ({ key: type.type, label: type.label, onAdd: () => setAdding({ type: type.type }) }))} />
        )}
      </div>
    </PageWithDialog>
  );
}
