// The demo family in the real window: the ledger made and the household
// seeded from node through the window's own bridge, then the dashboard opened.
import { seedDemoFamily, type DemoFamily } from "../../web/demo/demoFamily";
import { DEVHOST_PASSWORD } from "../../web/data/testing/devhost";
import type { AppWindow } from "./appWindow";

export async function seedDemoFamilyInWindow(window: AppWindow): Promise<DemoFamily> {
  await window.invoke("vault_create", { password: DEVHOST_PASSWORD });
  const family = await window.throughWindow(() => seedDemoFamily());
  await window.go("/");
  return family;
}
