import { expect, test } from "vitest";
import { singleFlight } from "./singleFlight";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

test("callers during a run share it and its first arguments; the next call starts a new run", async () => {
  const runs: { arg: string; done: ReturnType<typeof deferred<string>> }[] = [];
  const job = singleFlight((arg: string) => {
    const done = deferred<string>();
    runs.push({ arg, done });
    return done.promise;
  });

  const first = job("background");
  const second = job("forced");
  expect(second).toBe(first);
  expect(runs.map((run) => run.arg)).toEqual(["background"]);
  runs[0].done.resolve("one");
  await expect(second).resolves.toBe("one");

  const third = job("later");
  expect(third).not.toBe(first);
  expect(runs.map((run) => run.arg)).toEqual(["background", "later"]);
  runs[1].done.resolve("two");
  await expect(third).resolves.toBe("two");
});

test("a failed run rejects every caller and frees the slot", async () => {
  let calls = 0;
  const job = singleFlight(async () => {
    calls += 1;
    if (calls === 1) throw new Error("offline");
    return calls;
  });
  const [a, b] = [job(), job()];
  await expect(a).rejects.toThrow("offline");
  await expect(b).rejects.toThrow("offline");
  await expect(job()).resolves.toBe(2);
});
