import { expect, test } from "vitest";
import { type SipRow, toSipPlan } from "./sipPlan";

const row: SipRow = {
  id: 3,
  instrument_id: 7,
  member_id: 2,
  folio: "F1",
  amount: 5000,
  frequency: "quarterly",
  day: 10,
  start: "2024-01-01",
  end_date: "2026-01-01",
  status: "paused",
  generated_through: "2024-04-10",
  data: '{"stepUp":0.1}',
};

test("a row becomes a plan field by field", () => {
  expect(toSipPlan(row)).toEqual({
    id: 3,
    instrumentId: 7,
    memberId: 2,
    folio: "F1",
    amount: 5000,
    frequency: "quarterly",
    day: 10,
    start: "2024-01-01",
    end: "2026-01-01",
    status: "paused",
    generatedThrough: "2024-04-10",
    stepUp: 0.1,
  });
});

test.each([
  { why: "unknown frequency and status", fields: { frequency: "daily", status: "deleted" }, plan: { frequency: "monthly", status: "active" } },
  { why: "missing amount and day", fields: { amount: null, day: null }, plan: { amount: 0, day: 1 } },
  { why: "data that does not parse", fields: { data: "{broken" }, plan: { stepUp: 0 } },
  { why: "data without a step-up", fields: { data: "{}" }, plan: { stepUp: 0 } },
  { why: "a step-up stored as text", fields: { data: '{"stepUp":"0.05"}' }, plan: { stepUp: 0.05 } },
])("defaults: $why", ({ fields, plan }) => {
  expect(toSipPlan({ ...row, ...fields })).toMatchObject(plan);
});
