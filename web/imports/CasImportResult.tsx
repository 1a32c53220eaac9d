import { useNavigate } from "react-router";
import { Button } from "../ui";
import type { CasImportSummary } from "./cas";
import { ImportDone } from "./ImportDone";
import { casResultLine } from "./importTexts";
import { ResultCard } from "./PreviewParts";

export function CasImportResult({ summary, onAnother }: { summary: CasImportSummary; onAnother: () => void }) {
  const navigate = useNavigate();
  return (
    <ResultCard
      title={`Imported ${summary.schemes} ${summary.schemes === 1 ? "holding" : "holdings"}`}
      actions={
        <>
          <Button variant="primary" onClick={() => void navigate("/investments")}>
            See investments
          </Button>
          <Button variant="secondary" onClick={onAnother}>
            Import another
          </Button>
        </>
      }
    >
      <p>{casResultLine(summary)}</p>
      {summary.unpriced.length > 0 && (
        <p>Couldn't find a live price for: {summary.unpriced.join(", ")}. They use the statement value until you set a price.</p>
      )}
      <ImportDone summary={summary} />
    </ResultCard>
  );
}
