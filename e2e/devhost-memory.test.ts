// Nothing secret outlives a lock in the native process's memory: the
// development host's writable memory, read as a debugger reads it
// (/proc/<pid>/mem), whose request buffers carry the same arguments as the
// window's bridge, holds neither the master password, the recovery key nor a
// member's name and PAN once the ledger is locked. The same read while
// unlocked shows the search finds them. (A core dump would not do: SQLite's
// heap is kept out of core dumps, so a dump misses the pages that hold them.)
import { afterAll, describe, expect, it } from "vitest";
import { startDevhost, type RunningDevhost } from "./support/devhost";
import { occurrencesInMemory } from "./support/processMemory";

const PASSWORD = "quillfeather memory passphrase 7311";
const NAME = "Zorawar Quillfeather";
const PAN = "QZXPW7311K";

let host: RunningDevhost | undefined;

afterAll(async () => {
  await host?.stop();
});

/** Which of `secrets` the running host's memory holds. */
async function secretsInMemory(running: RunningDevhost, secrets: string[]): Promise<string[]> {
  const found = await occurrencesInMemory(running.pid, secrets);
  return secrets.filter((secret) => found[secret] > 0);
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
