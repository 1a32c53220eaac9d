import { expect, test } from "vitest";
import { benchmarkChoices, liquidChoice } from "./benchmarkChoices";

test.each([
  [{ code: "120197", name: "ICICI Prudential Liquid Fund - DIRECT PLAN - Growth" }, { kind: "mf", code: "120197", label: "ICICI Prudential Liquid Fund (Direct)" }],
  [null, { kind: "rate", label: "Liquid fund (6.5%)", rate: 0.065, compounding: "yearly" }],
])("liquid fund %o", (scheme, choice) => {
  expect(liquidChoice(scheme)).toEqual(choice);
});

test("the fixed rate takes the deposit's rate", () => {
  const fd = benchmarkChoices(liquidChoice(null), 0.0725).find((benchmark) => benchmark.key === "fd")!;
  expect(fd.choice).toMatchObject({ kind: "rate", rate: 0.0725, compounding: "quarterly", editable: true });
});
