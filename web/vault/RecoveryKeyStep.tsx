import { Printer } from "lucide-react";
import { useState } from "react";
import { Button } from "../ui";
import { StepFrame } from "./StepFrame";

type RecoveryKeyStepProps = { recoveryKey: string; onContinue: () => void };

/**
 * The key on one line where it fits, else as two even lines of groups: left
 * to wrap by itself it left its last group alone on a line of its own, on
 * screen and on paper. The text stays the key exactly, for copying.
 */
function KeyInHalves({ recoveryKey }: { recoveryKey: string }) {
  const groups = recoveryKey.split("-");
  if (groups.length < 2) return recoveryKey;
  const half = Math.ceil(groups.length / 2);
  return (
    <>
      <span className="inline-block whitespace-nowrap">{groups.slice(0, half).join("-")}-</span>
      <span className="inline-block whitespace-nowrap">{groups.slice(half).join("-")}</span>
    </>
  );
}

export function RecoveryKeyStep({ recoveryKey, onContinue }: RecoveryKeyStepProps) {
  const [saved, setSaved] = useState(false);
  return (
    <StepFrame
      setupNumber={2}
      title="Save your recovery key"
      text="If you forget your password, this key is the only way back in. Print it or write it down and keep it with your important papers."
    >
      <p
        aria-label="Recovery key"
        className="rounded-lg border border-border bg-sunken px-4 py-4 text-center font-mono text-[15px] text-ink select-all"
      >
        <KeyInHalves recoveryKey={recoveryKey} />
      </p>
      <div className="mt-3 flex justify-end">
        <Button size="sm" className="no-print" onClick={() => window.print()}>
          <Printer size={14} aria-hidden="true" /> Print
        </Button>
      </div>
      <label className="mt-5 flex cursor-pointer items-center gap-2.5 text-[13.5px] text-ink">
        <input
          type="checkbox"
          className="size-4 accent-[var(--primary)]"
          checked={saved}
          onChange={(event) => setSaved(event.target.checked)}
        />
        I've saved my recovery key somewhere safe
      </label>
      <Button variant="primary" className="mt-5 w-full" disabled={!saved} onClick={onContinue}>
        Continue
      </Button>
    </StepFrame>
  );
}
