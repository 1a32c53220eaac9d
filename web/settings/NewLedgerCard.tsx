import { FilePlus2 } from "lucide-react";
import { useState } from "react";
import { Button, Card } from "../ui";
import { CardTitle } from "./CardTitle";
import { NewLedgerDialog } from "./NewLedgerDialog";

/** Puts this ledger away, backed up, and starts an empty one. */
export function NewLedgerCard() {
  const [asking, setAsking] = useState(false);
  return (
    <Card title={<CardTitle icon={FilePlus2}>Start a new ledger</CardTitle>} pad>
      <p className="text-[13px] text-ink-2">
        For a different family, or to start this one from scratch. Your current ledger, documents included, is backed up and moved to
        a dated folder on this computer. Nothing is deleted, and you can bring it back any time with <strong>Restore</strong>.
      </p>
      <div className="mt-4">
        <Button variant="danger" onClick={() => setAsking(true)}>
          Start a new ledger…
        </Button>
      </div>
      {asking && <NewLedgerDialog onClose={() => setAsking(false)} />}
    </Card>
  );
}
