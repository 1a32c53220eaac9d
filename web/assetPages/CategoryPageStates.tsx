import type { ReactNode } from "react";
import { useAppContext, usePortfolio, useScopeLabel } from "../app";
import { errorMessage } from "../data";
import { Button, EmptyState, Loading, PageHeader } from "../ui";

/** A category page while the portfolio loads, or why it could not. */
export function CategoryPageLoading({ title }: { title: string }) {
  const scope = useScopeLabel();
  const portfolio = usePortfolio();
  return (
    <>
      <PageHeader eyebrow={scope} title={title} />
      {portfolio.error ? <p className="text-[13px] text-loss">{errorMessage(portfolio.error)}</p> : <Loading />}
    </>
  );
}

type CategoryPageEmptyProps = {
  title: string;
  icon: ReactNode;
  /** The empty state's heading when the whole family is shown. */
  emptyTitle: string;
  blurb: ReactNode;
  /** What stands in for one member with no holdings here. */
  memberLabel: string;
  addButton: ReactNode;
};

/** A category page with nothing to list: an invitation to add, or a way back to the whole family. */
export function CategoryPageEmpty({ title, icon, emptyTitle, blurb, memberLabel, addButton }: CategoryPageEmptyProps) {
  const { memberId, setMemberId } = useAppContext();
  const scope = useScopeLabel();
  return (
    <>
      <PageHeader eyebrow={scope} title={title} />
      {memberId === null ? (
        <EmptyState icon={icon} title={emptyTitle} action={addButton}>
          {blurb}
        </EmptyState>
      ) : (
        <EmptyState
          icon={icon}
          title={`Nothing here for ${memberLabel}`}
          action={
            <span className="inline-flex gap-2">
              <Button onClick={() => setMemberId(null)}>Show whole family</Button>
              {addButton}
            </span>
          }
        >
          You're viewing one member's ledger.
        </EmptyState>
      )}
    </>
  );
}
