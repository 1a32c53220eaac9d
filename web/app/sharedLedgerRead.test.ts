import { QueryClient } from "@tanstack/react-query";
import { describe, expect, it } from "vitest";
import { queryKeys } from "./queryKeys";
import { sharedLedgerRead } from "./sharedLedgerRead";

/** A read whose answers the test hands out one by one, counting how often it began. */
function controlledRead() {
  const pending: { resolve: (value: string) => void; reject: (error: unknown) => void }[] = [];
  const read = () => new Promise<string>((resolve, reject) => pending.push({ resolve, reject }));
  return {
    read,
    began: () => pending.length,
    answer: (i: number, value: string) => pending[i].resolve(value),
    fail: (i: number, error: unknown) => pending[i].reject(error),
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("sharedLedgerRead", () => {
  it("hands one running read to every caller, and reads anew once it has finished", async () => {
    const client = new QueryClient();
    const ledger = controlledRead();
    const portfolio = sharedLedgerRead(client, ledger.read);
    const tracks = sharedLedgerRead(client, ledger.read);
    expect(ledger.began()).toBe(1);
    ledger.answer(0, "first");
    expect(await Promise.all([portfolio, tracks])).toEqual(["first", "first"]);

    const later = sharedLedgerRead(client, ledger.read);
    expect(ledger.began()).toBe(2);
    ledger.answer(1, "second");
    expect(await later).toBe("second");
  });

  it.each([
    ["every read invalidated", (client: QueryClient) => void client.invalidateQueries()],
    ["the portfolio's reads invalidated", (client: QueryClient) => void client.invalidateQueries({ queryKey: queryKeys.portfolioAll })],
    ["one member's portfolio invalidated", (client: QueryClient) => void client.invalidateQueries({ queryKey: queryKeys.portfolio(2) })],
    ["the cache cleared", (client: QueryClient) => client.clear()],
  ])("never answers with a read begun before a write (%s): its callers and later ones get a new read", async (_, write) => {
    const client = new QueryClient();
    client.setQueryData(queryKeys.portfolio(2), "loaded");
    const ledger = controlledRead();
    const before = sharedLedgerRead(client, ledger.read);
    write(client);
    const after = sharedLedgerRead(client, ledger.read);
    expect(ledger.began()).toBe(2);
    ledger.answer(0, "before the write");
    await settle();
    ledger.answer(1, "after the write");
    expect(await Promise.all([before, after])).toEqual(["after the write", "after the write"]);
    expect(ledger.began()).toBe(2);
  });

  it("counts a write made while every portfolio read is still invalid from the one before", async () => {
    const client = new QueryClient();
    client.setQueryData(queryKeys.portfolio(null), "loaded");
    const ledger = controlledRead();
    const load = sharedLedgerRead(client, ledger.read);
    void client.invalidateQueries({ queryKey: queryKeys.portfolioAll, refetchType: "none" });
    ledger.answer(0, "before both writes");
    await settle();
    expect(ledger.began()).toBe(2);
    // The portfolio query is still invalid: nothing refetched it.
    void client.invalidateQueries({ queryKey: queryKeys.portfolioAll, refetchType: "none" });
    ledger.answer(1, "between the writes");
    await settle();
    expect(ledger.began()).toBe(3);
    ledger.answer(2, "after both writes");
    expect(await load).toBe("after both writes");
  });

  it("is not disturbed by invalidating reads outside the portfolio", async () => {
    const client = new QueryClient();
    const ledger = controlledRead();
    const load = sharedLedgerRead(client, ledger.read);
    void client.invalidateQueries({ queryKey: queryKeys.settings });
    void client.invalidateQueries({ queryKey: queryKeys.members });
    ledger.answer(0, "only read");
    expect(await load).toBe("only read");
    expect(ledger.began()).toBe(1);
  });

  it("fails every caller of a failed read, and the next caller reads again", async () => {
    const client = new QueryClient();
    const ledger = controlledRead();
    const first = sharedLedgerRead(client, ledger.read);
    const second = sharedLedgerRead(client, ledger.read);
    ledger.fail(0, "locked");
    await expect(first).rejects.toBe("locked");
    await expect(second).rejects.toBe("locked");
    const retry = sharedLedgerRead(client, ledger.read);
    ledger.answer(1, "read");
    expect(await retry).toBe("read");
  });
});
