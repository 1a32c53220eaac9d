// The development host's resident size during a Drive restore of a 1 GB
// backup. One host makes a real archive (a ledger with a setting and eleven
// documents of 100 MiB, the largest a document may be, saved with
// `backup_local`); the loopback stand-in for Google serves it from disk; a
// second, fresh host signs in through the stand-in's consent page and runs
// `drive_restore`, its VmRSS read every 50 ms. Prints the archive's size, the
// restore's wall time, the peak and final resident size and VmHWM; target:
// under 200 MiB throughout. Then unlocks the restored ledger and reads one
// document back, so that a restore that brought nothing back cannot pass.
//
//   npm run bench:drive-restore    (needs the development host built; set
//                                   CORVANE_DEVHOST to use another build;
//                                   about 3.5 GB free in the temporary folder)
import { randomFillSync } from "node:crypto";
import { readFileSync, statfsSync } from "node:fs";
import { mkdtemp, open, rm, stat } from "node:fs/promises";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test } from "vitest";
import { api, getSetting, listDocuments, saveDocument, setSetting } from "../web/data";
import { DEVHOST_PASSWORD, startDevhost, type Devhost } from "../web/data/testing/devhost";
import { startFakeGoogle, type FakeGoogle } from "../web/testing/fakeGoogle";
import { hostProcess } from "./hostProcess";

const MiB = 1024 * 1024;
const documentSize = 100 * MiB;
const documents = 11;
const targetMiB = 200;
const sampleEveryMs = 50;
// The source file, the first host's documents, the archive, the download and its unpacked copy.
const roomNeeded = 3.5 * 1024 * MiB;
const familyName = "Rao family, restored from Drive";

const mebibytes = (kib: number) => `${(kib / 1024).toFixed(0)} MiB`;
const seconds = (ms: number) => `${(ms / 1000).toFixed(1)} s`;
const load = () => loadavg().map((n) => n.toFixed(1)).join(" ");

/** A memory figure of a process from /proc/<pid>/status, in KiB. */
function statusKib(pid: string, field: "VmRSS" | "VmHWM"): number {
  const found = new RegExp(`${field}:\\s+(\\d+) kB`).exec(readFileSync(`/proc/${pid}/status`, "utf8"));
  return found ? Number(found[1]) : NaN;
}

/** Writes `bytes` of random data, which no compression shrinks. */
async function writeRandomFile(path: string, bytes: number): Promise<void> {
  const file = await open(path, "w", 0o600);
  const chunk = Buffer.alloc(4 * MiB);
  try {
    for (let written = 0; written < bytes; written += chunk.length) await file.write(randomFillSync(chunk), 0, Math.min(chunk.length, bytes - written));
  } finally {
    await file.close();
  }
}

/** A real backup archive of a ledger with `documents` stored documents, made through the product. */
async function makeArchive(scratch: string): Promise<string> {
  const source = join(scratch, "statement-scan.pdf");
  await writeRandomFile(source, documentSize);
  const archive = join(scratch, "corvane-backup-large.zip");
  const maker = await startDevhost();
  try {
    await setSetting("family_name", familyName);
    for (let i = 1; i <= documents; i++) {
      const stored = await api.docStore(source);
      await saveDocument({ category: "Statements", title: `Scanned statement ${i}`, ...stored });
    }
    await rm(source);
    await api.backupLocal(archive);
  } finally {
    await maker.stop();
  }
  return archive;
}

/** Signs the host in as the desktop app does, with the stand-in's consent page playing the browser. */
async function signIn(host: Devhost, google: FakeGoogle): Promise<void> {
  const connected = api.driveConnect();
  let consent: string | undefined;
  for (let i = 0; i < 100 && !consent; i++) {
    consent = ((await host.opened()) as string[]).find((each) => each.startsWith(`${google.endpoints.google_auth}/`));
    if (!consent) await new Promise((done) => setTimeout(done, 100));
  }
  if (!consent) throw new Error("The host never opened Google's sign-in page");
  await google.playBrowser(consent);
  await connected;
}

test("Drive restore of a 1 GB archive within 200 MiB of host memory", async () => {
  const { bavail, bsize } = statfsSync(tmpdir());
  if (bavail * bsize < roomNeeded) {
    console.log(`skipped: ${tmpdir()} has ${(bavail * bsize / 1024 ** 3).toFixed(1)} GiB free; the run needs about 3.5 GiB`);
    return;
  }
  console.log(`machine load average ${load()}`);
  const scratch = await mkdtemp(join(tmpdir(), "corvane-drive-restore-"));
  const google = await startFakeGoogle();
  try {
    const making = performance.now();
    const archive = await makeArchive(scratch);
    const archiveBytes = (await stat(archive)).size;
    const gib = (archiveBytes / 1024 ** 3).toFixed(2);
    console.log(`archive ${(archiveBytes / 1e9).toFixed(2)} GB (${gib} GiB), made in ${seconds(performance.now() - making)}`);
    google.addFile({
      name: "corvane-backup-20261216-090000.zip",
      createdTime: "2026-12-16T09:00:00Z",
      appProperties: { computer: "asha-desktop" },
      path: archive,
    });

    const host = await startDevhost({ endpoints: google.endpoints });
    try {
      await host.invoke("vault_lock");
      await signIn(host, google);
      const [backup] = await api.driveList();
      const pid = hostProcess(host.dataDir);
      if (!pid) throw new Error("The development host's process was not found");
      console.log(`host before the restore: RSS ${mebibytes(statusKib(pid, "VmRSS"))}, VmHWM ${mebibytes(statusKib(pid, "VmHWM"))}`);

      let peak = 0;
      let samples = 0;
      const sample = () => {
        const now = statusKib(pid, "VmRSS");
        peak = Math.max(peak, now);
        samples++;
        return now;
      };
      const sampler = setInterval(sample, sampleEveryMs);
      const started = performance.now();
      try {
        await api.driveRestore(backup.id);
      } finally {
        clearInterval(sampler);
      }
      const wall = performance.now() - started;
      const final = sample();
      const hwm = statusKib(pid, "VmHWM");
      const met = peak < targetMiB * 1024 && hwm < targetMiB * 1024;
      console.log(
        `restore ${seconds(wall)} (${(archiveBytes / 1e6 / (wall / 1000)).toFixed(0)} MB/s); host RSS peak ${mebibytes(peak)} (${samples} samples), ` +
          `final ${mebibytes(final)}, VmHWM ${mebibytes(hwm)} · target under ${targetMiB} MiB throughout · ${met ? "met" : "MISSED"}`,
      );
      console.log(`machine load average ${load()}`);

      // The restore brought the ledger and its documents back. Reading a
      // document holds it whole in the host, so this comes after the figures.
      await host.invoke("vault_unlock", { password: DEVHOST_PASSWORD });
      expect(await getSetting("family_name")).toBe(familyName);
      const restored = await listDocuments();
      expect(restored).toHaveLength(documents);
      const copy = join(scratch, "read-back.pdf");
      await api.docExport(restored[0].blob_id, copy);
      expect((await stat(copy)).size).toBe(documentSize);
      console.log(`after reading one document back (held whole by the host): VmHWM ${mebibytes(statusKib(pid, "VmHWM"))}`);
    } finally {
      await host.stop();
    }
  } finally {
    await google.stop();
    await rm(scratch, { recursive: true, force: true });
  }
});
