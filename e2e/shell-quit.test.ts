// Quitting the desktop window: a close while a backup to a file is being
// written asks first, and whatever the answer nothing is left half-done:
// neither a part file beside the chosen archive nor a decrypted document copy
// in the data folder.
import { mkdir, readdir, truncate, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { describe, expect, it } from "vitest";
import { pressKeys, windowsTitled, windowTitled } from "./support/desktop";
import { ledgerWithOneMember, useAppWindow } from "./support/appWindow";
import { reportPath } from "./support/paths";
import { waitFor } from "./support/processes";
import { captureDisplay } from "./support/xvfb";

// What the system opener hands a PDF to in this desktop: a viewer that takes it and does nothing.
async function installViewer(home: string): Promise<void> {
  await mkdir(join(home, "data", "applications"), { recursive: true });
  await writeFile(
    join(home, "data", "applications", "corvane-test-viewer.desktop"),
    "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\nMimeType=application/pdf;\n",
  );
  await mkdir(join(home, "config"), { recursive: true });
  await writeFile(join(home, "config", "mimeapps.list"), "[Default Applications]\napplication/pdf=corvane-test-viewer.desktop\n");
}

async function filesUnder(folder: string): Promise<string[]> {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true }).catch(() => []);
  return entries.filter((entry) => entry.isFile()).map((entry) => entry.name);
}

const appWindow = useAppWindow({
  start: async (window) => {
    await installViewer(dirname(window.dataHome));
    await ledgerWithOneMember(window);
  },
});

describe("quitting the desktop window", () => {
  it("asks before closing during a backup to a file, and leaves no part file and no decrypted copy", async () => {
    const { session, display, dataHome, invoke, go } = appWindow();
    const home = dirname(dataHome);
    const { data_dir: dataDir } = await invoke<{ data_dir: string }>("vault_status");

    await writeFile(join(home, "deed.pdf"), "%PDF-1.4 a deed\n");
    const stored = await invoke<{ blob_id: string }>("doc_store", { path: join(home, "deed.pdf") });
    await invoke("doc_open", { blobId: stored.blob_id, fileName: "deed.pdf" });
    expect(await filesUnder(join(dataDir, "tmp"))).toEqual(["deed.pdf"]);

    // A blob the archive takes some seconds to compress (sparse: no disk is used).
    await mkdir(join(dataDir, "docs"), { recursive: true });
    const large = join(dataDir, "docs", "0f8e2c1a-9b7d-4c3e-8a6f-1234567890ab.bin");
    await writeFile(large, "");
    await truncate(large, 3 * 1024 ** 3);

    await go("/settings", "Settings");
    const chosen = join(home, "chosen");
    await mkdir(chosen);
    await session.execute(`window.__CORVANE__.invoke("backup_local", { dest: arguments[0] }); return null;`, [join(chosen, "backup3.zip")]);
    await waitFor("the backup to be written", async () => ((await readdir(chosen)).some((name) => name.startsWith("backup3.zip.part")) ? true : undefined));

    const main = await windowTitled(display, /^Settings · Corvane$/);
    await pressKeys(display, main, "ctrl+w");
    const question = await windowTitled(display, /^Quit Corvane$/);
    await captureDisplay(display, { x: 0, y: 0, width: 1600, height: 1000 }, reportPath("shell-quit-backup-question.png"));
    expect(await windowsTitled(display, /^Settings · Corvane$/)).toContain(main);
    expect((await readdir(chosen)).some((name) => name.startsWith("backup3.zip.part"))).toBe(true);

    await pressKeys(display, question, "alt+q");
    await waitFor("the window to close", async () => ((await windowsTitled(display, /Corvane/)).length === 0 ? true : undefined));
    await waitFor("the backup to stop", async () => ((await readdir(chosen)).length === 0 ? true : undefined));
    expect(await filesUnder(join(dataDir, "tmp"))).toEqual([]);
  });
});
