import { Pencil, Plus, Trash2, Users } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { CardGrid, CardItem, DetailSection, NoteBar, StatRow, SummaryCard } from "../charts";
import { useAppContext, useInvalidateAll, useMembers, usePortfolio } from "../app";
import { deleteMember, errorMessage } from "../data";
import { formatMoney, formatPct, today } from "../format";
import { Avatar, Badge, Button, EmptyState, Loading, PageHeader, useConfirm, useToast } from "../ui";
import { familySummary, firstName, type MemberCard, memberCards, memberCountText, nomineeGapText, relationAndAge } from "./memberCards";
import { MemberDialog, type MemberDialogProps } from "./MemberDialog";
import { memberFormOf, newMemberForm } from "./memberForm";
import { maskPan } from "./pan";

export function MembersPage() {
  const members = useMembers();
  const portfolio = usePortfolio(null);
  const [editing, setEditing] = useState<Pick<MemberDialogProps, "initial" | "stored"> | null>(null);
  const list = members.data ?? [];
  const cards = memberCards(list, portfolio.data?.p ?? null, today());
  const summary = familySummary(cards, portfolio.data?.p.totals.netWorth ?? 0);

  return (
    <div className="print-area">
      <PageHeader
        title="Family members"
        actions={
          <Button variant="primary" onClick={() => setEditing({ initial: newMemberForm(list.length) })}>
            <Plus size={15} aria-hidden /> Add member
          </Button>
        }
      >
        Everyone whose money you track. Each holding belongs to one member or is joint; switch the sidebar view to see one person's ledger.
      </PageHeader>
      {members.isPending ? (
        <Loading />
      ) : list.length === 0 ? (
        <EmptyState icon={<Users size={20} />} title="No members yet" />
      ) : (
        <div className="flex flex-col gap-5">
          <SummaryCard
            kpis={[
              { label: "Family net worth", value: formatMoney(summary.netWorth), sub: memberCountText(summary.members) },
              { label: "Senior citizens", value: summary.seniors, sub: "higher tax and health limits" },
              { label: "Minors", value: summary.minors, sub: "accounts held by a guardian" },
              {
                label: "Non-residents",
                value: summary.nonResidents,
                sub: summary.nonResidents > 0 ? "NRE / NRO accounts apply" : "everyone is resident",
              },
            ]}
            alloc={cards.map((card) => ({
              key: String(card.member.id),
              label: firstName(card.member.name),
              value: Math.max(0, card.netWorth),
              color: card.member.color ?? undefined,
            }))}
          />
          <DetailSection title="Members" sub="Net worth, holdings and gaps for each person. Joint holdings count in the family total only.">
            <div className="-m-4">
              <CardGrid wide>
                {cards.map((card) => (
                  <MemberCardItem key={card.member.id} card={card} onEdit={() => setEditing({ initial: memberFormOf(card.member), stored: card.member })} />
                ))}
              </CardGrid>
            </div>
          </DetailSection>
        </div>
      )}
      {editing && <MemberDialog {...editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

function MemberCardItem({ card, onEdit }: { card: MemberCard; onEdit: () => void }) {
  const { member } = card;
  const { setMemberId } = useAppContext();
  const navigate = useNavigate();
  const confirm = useConfirm();
  const toast = useToast();
  const invalidateAll = useInvalidateAll();

  async function remove() {
    const confirmed = await confirm({
      title: `Delete ${member.name}?`,
      body: "Their investments, assets and loans are deleted too. Documents stay in the vault, unassigned.",
      confirm: "Delete",
      danger: true,
    });
    if (!confirmed) return;
    try {
      await deleteMember(member.id);
      await invalidateAll();
      toast(`${member.name} deleted`);
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  }

  const figures = [
    { label: "Holdings", value: card.holdings },
    ...(card.loans > 0 ? [{ label: "Loans", value: formatMoney(card.loans) }] : []),
    ...(card.lifeCover > 0 ? [{ label: "Life cover", value: formatMoney(card.lifeCover) }] : []),
  ];
  const reviewPath = card.reviewPath;

  return (
    <CardItem>
      <div className="flex items-start justify-between gap-3">
        <button
          type="button"
          className="flex min-w-0 cursor-pointer items-center gap-2.5 rounded-md text-left hover:opacity-85"
          onClick={() => {
            setMemberId(member.id);
            void navigate("/");
          }}
        >
          <Avatar name={member.name} color={member.color ?? undefined} size={32} />
          <span className="min-w-0">
            <span className="block truncate text-[14.5px] font-semibold text-ink">{member.name}</span>
            <span className="block truncate text-[12px] text-muted">
              {relationAndAge(card)}
              {member.pan && (
                <>
                  {relationAndAge(card) && " · "}
                  <span className="font-mono">{maskPan(member.pan)}</span>
                </>
              )}
            </span>
          </span>
        </button>
        <div className="shrink-0 text-right">
          <div className="num text-[15px] font-semibold text-ink">{formatMoney(card.netWorth)}</div>
          <div className="num text-[12px] text-muted">{formatPct(card.share, 0)} of family</div>
        </div>
      </div>
      {(card.nonResident || card.senior || card.minor) && (
        <div className="mt-2.5 flex flex-wrap gap-1.5">
          {card.nonResident && <Badge tone="outline">{member.residency.toUpperCase()}</Badge>}
          {card.senior && <Badge>Senior citizen</Badge>}
          {card.minor && <Badge>Minor</Badge>}
        </div>
      )}
      <div className="mt-3">
        <StatRow items={figures} />
      </div>
      {card.nomineeGaps.length > 0 && reviewPath && (
        <div className="mt-3">
          <NoteBar
            action={
              <Button variant="link" size="sm" onClick={() => void navigate(reviewPath)}>
                Review
              </Button>
            }
          >
            {nomineeGapText(card.nomineeGaps.length)}
          </NoteBar>
        </div>
      )}
      <div className="mt-3 flex gap-1.5">
        <Button size="sm" variant="ghost" onClick={onEdit}>
          <Pencil size={13} aria-hidden /> Edit
        </Button>
        <Button size="sm" variant="ghost" onClick={() => void remove()}>
          <Trash2 size={13} aria-hidden /> Delete
        </Button>
      </div>
    </CardItem>
  );
}
