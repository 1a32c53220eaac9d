import { RefreshCw } from "lucide-react";
import { useState } from "react";
import { useInvalidateAll } from "../app";
import { errorMessage } from "../data";
import { refreshPrices } from "../market";
import { Button, useToast } from "../ui";

/** Runs the price refresh now, with the fund list fetched again. */
export function RefreshPricesButton() {
  const [busy, setBusy] = useState(false);
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const refresh = async () => {
    setBusy(true);
    try {
      const result = await refreshPrices({ forceAmfi: true });
      await invalidateAll();
      if (result.errors.length > 0) toast(result.errors.join(" · "), "err");
      else toast("Prices updated");
    } catch (error) {
      toast(errorMessage(error), "err");
    } finally {
      setBusy(false);
    }
  };
  return (
    <Button size="sm" loading={busy} onClick={() => void refresh()}>
      {!busy && <RefreshCw size={13} aria-hidden="true" />} Refresh prices
    </Button>
  );
}
