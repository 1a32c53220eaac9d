// Page code run in node against a test app's ledger.
import { hostBridge } from "../../web/data/testing/devhost";
import { installBridge } from "../../web/data/testing/installBridge";
import type { App } from "./app";

/** Runs `work` with a bridge to the app's host, removed again afterwards so nothing else uses it unseen. */
export async function throughHost<T>(app: Pick<App, "host">, work: () => Promise<T>): Promise<T> {
  const uninstall = installBridge(hostBridge(app.host.address));
  try {
    return await work();
  } finally {
    uninstall();
  }
}
