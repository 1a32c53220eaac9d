import { useNavigate } from "react-router";
import { Button } from "../ui";
import type { FdImportCounts } from "./fd";
import { fdResultLine } from "./importTexts";
import { ResultCard } from "./PreviewParts";

export function FdImportResult({ counts, onAnother }: { counts: FdImportCounts; onAnother: () => void }) {
  const navigate = useNavigate();
  return (
    <ResultCard
      title="Fixed deposits imported"
      actions={
        <>
          <Button variant="primary" onClick={() => void navigate("/fixed")}>
            See fixed income
          </Button>
          <Button variant="secondary" onClick={onAnother}>
            Import another
          </Button>
        </>
      }
    >
      <p>{fdResultLine(counts)}</p>
      <p className="text-muted">New deposits are set to quarterly compounding with interest reinvested. Open an FD to change that, or its account type and TDS.</p>
    </ResultCard>
  );
}
