import { useNavigate } from "react-router";
import { formatDate, formatMoney } from "../format";
import { Button } from "../ui";
import type { NpsImportResult as Result } from "./nps";
import { ResultCard } from "./PreviewParts";
import type { NpsStatement } from "./reading";

export function NpsImportResult({ result, statement, onAnother }: { result: Result; statement: NpsStatement; onAnother: () => void }) {
  const navigate = useNavigate();
  const balance = result.newer
    ? `Balance ${formatMoney(statement.value)} as of ${formatDate(statement.period.to)}`
    : "Older statement: its history was added, the balance on record is newer";
  const added = result.added ? ` · ${result.added} new contribution${result.added === 1 ? "" : "s"}` : "";
  return (
    <ResultCard
      title={result.created ? "NPS account added" : "NPS account updated"}
      actions={
        <>
          <Button variant="primary" onClick={() => void navigate(`/fixed/${result.assetId}`)}>
            See NPS account
          </Button>
          <Button variant="secondary" onClick={onAnother}>
            Import another
          </Button>
        </>
      }
    >
      <p>
        {balance}
        {added}.
      </p>
      <p className="text-muted">
        Import each financial year's statement to fill in the history: every statement adds a real value to the wealth chart, and the year's contributions to the Tax
        page.
      </p>
    </ResultCard>
  );
}
