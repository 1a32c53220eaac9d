import { describe, expect, it, vi } from "vitest";
import { lockFunction } from "./lockFunction";

function deferred() {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

describe("lockFunction", () => {
  it("locks, then empties the cache, then reads the status; a second call while it runs shares it", async () => {
    const steps: string[] = [];
    const vault = deferred();
    const lock = lockFunction({
      lockVault: () => {
        steps.push("lock");
        return vault.promise;
      },
      clearCache: () => steps.push("clear"),
      readStatus: async () => steps.push("status"),
    });
    const first = lock();
    const second = lock();
    expect(second).toBe(first);
    vault.resolve();
    await first;
    expect(steps).toEqual(["lock", "clear", "status"]);
    await lock();
    expect(steps).toEqual(["lock", "clear", "status", "lock", "clear", "status"]);
  });

  it("keeps the cache and rejects when vault_lock fails, and a later call tries again", async () => {
    const clearCache = vi.fn();
    const readStatus = vi.fn(async () => undefined);
    const lockVault = vi.fn().mockRejectedValueOnce("state poisoned").mockResolvedValueOnce(null);
    const lock = lockFunction({ lockVault, clearCache, readStatus });
    await expect(lock()).rejects.toBe("state poisoned");
    expect(clearCache).not.toHaveBeenCalled();
    expect(readStatus).not.toHaveBeenCalled();
    await lock();
    expect(lockVault).toHaveBeenCalledTimes(2);
    expect(clearCache).toHaveBeenCalledTimes(1);
  });
});
