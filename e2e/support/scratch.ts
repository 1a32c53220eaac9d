// Files a test writes (a PDF to pick, a backup to save, a document to export)
// go in a folder of the test file's own, removed when its tests end, so no
// run leaves anything in the shared temporary folder and two runs side by
// side never share a name.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll } from "vitest";

const made: string[] = [];

afterAll(async () => {
  for (const folder of made.splice(0)) await rm(folder, { recursive: true, force: true });
});

/** A new folder under the temporary folder, removed after the file's last test. */
export async function scratchFolder(label: string): Promise<string> {
  const folder = await mkdtemp(join(tmpdir(), `corvane-${label}-`));
  made.push(folder);
  return folder;
}
