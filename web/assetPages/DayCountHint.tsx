import { type BankInterestMethod, dayCountOptions } from "../finance";
import { Button, useToast } from "../ui";

/** Under a deposit's day count: what its bank publishes, and a way back to it. */
export function DayCountHint({ method, typed, onUseBank }: { method: BankInterestMethod | null; typed: string | null; onUseBank: () => void }) {
  const toast = useToast();
  if (!method) {
    return <span className="rounded bg-warning-soft px-1.5 py-0.5 text-warning">Not published for this bank. Check your FD advice; banks differ.</span>;
  }
  if (typed && typed !== method.day_count) {
    const label = dayCountOptions.find((option) => option.value === method.day_count)?.label ?? method.day_count;
    return (
      <>
        {method.bankName} publishes “{label}” ·{" "}
        <Button variant="link" size="sm" onClick={onUseBank}>
          Use it
        </Button>
      </>
    );
  }
  const copySource = () =>
    void navigator.clipboard.writeText(method.source ?? "").then(
      () => toast("Source link copied"),
      () => toast("Couldn't copy the link", "err"),
    );
  return (
    <>
      {method.bankName}'s published method ·{" "}
      <Button variant="link" size="sm" onClick={copySource}>
        Copy source
      </Button>
    </>
  );
}
