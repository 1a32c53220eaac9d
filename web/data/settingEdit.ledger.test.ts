// A setting of many entries saved from two windows, and twice from one, on a
// real ledger.
import { expect, test } from "vitest";
import { CHANGED_ELSEWHERE } from "./mergeEdit";
import { editSetting, type SettingEntries } from "./settingEdit";
import { parseJsonObject } from "./json";
import { getSetting, setSetting } from "./settings";
import { useDevhost } from "./testing/devhost";

useDevhost();

// A comma list of names, each an entry.
const names: SettingEntries = {
  read: (text) => Object.fromEntries((text ?? "").split(",").filter(Boolean).map((name) => [name, true])),
  write: (entries) => (Object.keys(entries).length > 0 ? Object.keys(entries).join(",") : null),
};
// An object of amounts, each an entry.
const amounts: SettingEntries = { read: (text) => parseJsonObject(text), write: (entries) => JSON.stringify(entries) };
const amountOf = (key: string, amount: number) => (text: string | null) => JSON.stringify({ ...parseJsonObject(text), [key]: amount });

const adding = (name: string) => (text: string | null) => [...(text ?? "").split(",").filter(Boolean), name].join(",");
const removing = (name: string) => (text: string | null) => (text ?? "").split(",").filter((entry) => entry && entry !== name).join(",") || null;

test("an entry saved from a copy read before another window's save keeps the other window's entry", async () => {
  await setSetting("names_a", "asha");
  const copy = await getSetting("names_a");
  // The other window adds Ravi.
  await setSetting("names_a", "asha,ravi");
  expect(await editSetting("names_a", names, copy, adding("meera"))).toBe("asha,ravi,meera");
  expect(await getSetting("names_a")).toBe("asha,ravi,meera");
});

test("an entry removed where the other window removed it too writes nothing; one the other window changed is refused", async () => {
  await setSetting("names_b", "asha");
  await expect(editSetting("names_b", names, "asha,ravi", removing("ravi"))).resolves.toBe("asha");
  await setSetting("names_b", "kabir");
  await expect(editSetting("names_b", names, "asha", removing("asha"))).resolves.toBe("kabir");
  await expect(editSetting("names_b", names, "kabir,meera", removing("meera"))).resolves.toBe("kabir");
  expect(await getSetting("names_b")).toBe("kabir");
});

test("saves from one window's stale copy, made together, build on one another", async () => {
  const saves = [adding("a"), adding("b"), removing("a"), adding("c")].map((change) => editSetting("names_c", names, null, change));
  await Promise.all(saves);
  expect(await getSetting("names_c")).toBe("b,c");
});

test("an amount the other window changed meanwhile is not written over: the save is refused and the row stays", async () => {
  await setSetting("amounts_d", '{"ppf":50000,"elss":10000}');
  const copy = await getSetting("amounts_d");
  await setSetting("amounts_d", '{"ppf":60000,"elss":10000}');
  await expect(editSetting("amounts_d", amounts, copy, amountOf("ppf", 70_000))).rejects.toThrow(CHANGED_ELSEWHERE);
  expect(await getSetting("amounts_d")).toBe('{"ppf":60000,"elss":10000}');
  // An unchanged save writes nothing, so the stored text keeps its own spacing.
  await setSetting("amounts_d", '{"ppf": 60000}');
  await expect(editSetting("amounts_d", amounts, '{"ppf": 60000}', amountOf("ppf", 60_000))).resolves.toBe('{"ppf": 60000}');
  expect(await getSetting("amounts_d")).toBe('{"ppf": 60000}');
});
