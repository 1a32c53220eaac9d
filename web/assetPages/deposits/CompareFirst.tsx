import { Button } from "../../ui";

/** The footer link of the renew and redeem dialogs to the path-not-taken comparison; nothing without a handler. */
export function CompareFirst({ start, onCompare }: { start: string; onCompare?: (start: string) => void }) {
  if (!onCompare) return null;
  return (
    <Button variant="link" className="mr-auto" onClick={() => onCompare(start)}>
      Compare paths first
    </Button>
  );
}
