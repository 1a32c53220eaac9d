// Nothing secret outlives a lock in the native process's memory: a core
// dump of the development host (gdb's gcore), whose request buffers carry
// the same arguments as the window's bridge, holds neither the master
// password, the recovery key nor a member's name and PAN once the ledger is
// locked. The same dump taken while unlocked shows the search finds them.
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { afterAll, describe, expect, it } from "vitest";
import { startDevhost, type RunningDevhost } from "./support/devhost";

const PASSWORD = "quillfeather memory passphrase 7311";
const NAME = "Zorawar Quillfeather";
const PAN = "QZXPW7311K";

let host: RunningDevhost | undefined;
const dumps = mkdtemp(join(tmpdir(), "corvane-core-"));

afterAll(async () => {
  await host?.stop();
  await rm(await dumps, { recursive: true, force: true });
});

/** Which of `secrets` a core dump of the running host holds. */
async function secretsInMemory(running: RunningDevhost, secrets: string[]): Promise<string[]> {
  const prefix = join(await dumps, "host");
  await promisify(execFile)("gcore", ["-o", prefix, String(running.pid)], { maxBuffer: 16 * 1024 * 1024 });
  const file = `${prefix}.${running.pid}`;
  const core = await readFile(file);
  await rm(file);
  return secrets.filter((secret) => core.includes(Buffer.from(secret, "utf8")));
}

describe("the development host's memory", () => {
  it("keeps no password, recovery key or ledger row once the ledger locks", async () => {
    host = await startDevhost();
    const recoveryKey = (await host.invoke("vault_create", { password: PASSWORD })) as string;
    await host.invoke("db_execute", { sql: "INSERT INTO members(name, pan) VALUES (?, ?)", params: [NAME, PAN] });
    await host.invoke("db_query", { sql: "SELECT * FROM members", params: [] });
    await host.invoke("vault_lock");
    await host.invoke("vault_unlock", { password: PASSWORD });
    await host.invoke("vault_lock");
    await host.invoke("vault_recover", { recoveryKey, newPassword: PASSWORD });
    expect(await host.invoke("db_query", { sql: "SELECT name, pan FROM members", params: [] })).toEqual([
      { name: NAME, pan: PAN },
    ]);
    expect(await secretsInMemory(host, [NAME, PAN])).toEqual([NAME, PAN]);

    await host.invoke("vault_lock");
    expect(await secretsInMemory(host, [PASSWORD, recoveryKey, NAME, PAN])).toEqual([]);
  });
});
