import { describe, expect, test } from "vitest";
import { npsAccountFor, npsMemberFor } from "./npsAccount";

const asset = (id: number, member_id: number | null, data: object, is_closed = 0) => ({ id, member_id, type: "nps", data: JSON.stringify(data), is_closed });
const statement = { pran: "110012345678", tier: "I" as const, name: "Asha  Rao" };

describe("npsAccountFor", () => {
  test.each([
    { name: "PRAN with spaces and the tier", assets: [asset(1, 2, { pran: "1100 1234 5678", tier: "I" })], member: 1, id: 1 },
    { name: "missing tier counts as I", assets: [asset(1, 2, { pran: "110012345678" })], member: 1, id: 1 },
    { name: "other tier", assets: [asset(1, 2, { pran: "110012345678", tier: "II" })], member: 2, id: null },
    { name: "closed", assets: [asset(1, 2, { pran: "110012345678" }, 1)], member: 2, id: null },
    { name: "the member's one asset without a PRAN", assets: [asset(1, 2, {}), asset(3, 1, {})], member: 2, id: 1 },
    { name: "two without a PRAN", assets: [asset(1, 2, {}), asset(3, 2, {})], member: 2, id: null },
    { name: "another member's without a PRAN", assets: [asset(1, 1, {})], member: 2, id: null },
  ])("$name", ({ assets, member, id }) => {
    expect(npsAccountFor(assets, statement, member)?.id ?? null).toBe(id);
  });
});

describe("npsMemberFor", () => {
  const members = [
    { id: 1, name: "Ravi Rao" },
    { id: 2, name: "asha rao" },
    { id: 3, name: "Meera K Iyer" },
  ];
  test.each([
    { name: "the PRAN's asset owner wins", assets: [asset(9, 3, { pran: "110012345678" })], stmt: statement, id: 3 },
    { name: "the same name, case and spaces aside", assets: [], stmt: statement, id: 2 },
    { name: "first and last words", assets: [], stmt: { pran: "", name: "MEERA IYER" }, id: 3 },
    { name: "no name", assets: [], stmt: { pran: "", name: null }, id: null },
    { name: "nobody alike", assets: [], stmt: { pran: "", name: "Kiran Shah" }, id: null },
    { name: "an empty PRAN finds no asset", assets: [asset(9, 3, {})], stmt: { pran: "", name: "Kiran Shah" }, id: null },
  ])("$name", ({ assets, stmt, id }) => {
    expect(npsMemberFor(members, assets, stmt)).toBe(id);
  });
});
