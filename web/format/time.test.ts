import { describe, expect, test } from "vitest";
import { toIsoDate } from "./calendar";
import { formatDateTime, parseTimeText, timeAgo } from "./time";

describe("parseTimeText", () => {
  test.each([
    ["2024-01-05T10:04:05Z", Date.UTC(2024, 0, 5, 10, 4, 5)],
    ["2024-01-05T15:34:05+05:30", Date.UTC(2024, 0, 5, 10, 4, 5)],
    ["2024-01-05T05:04:05-0500", Date.UTC(2024, 0, 5, 10, 4, 5)],
    ["2024-01-05T10:04:05.250Z", Date.UTC(2024, 0, 5, 10, 4, 5, 250)],
    ["2024-01-05 10:04:05", Date.UTC(2024, 0, 5, 10, 4, 5)], // the database's UTC text
    ["2024-01-05 10:04", Date.UTC(2024, 0, 5, 10, 4)],
    ["2024-01-05", Date.UTC(2024, 0, 5)],
    ["2024-02-30 10:00:00", null],
    ["2024-01-05 24:00:00", null],
    ["yesterday", null],
    ["", null],
    [null, null],
  ])("%s is %s", (text, millis) => {
    expect(parseTimeText(text)).toBe(millis);
  });
});

describe("formatDateTime", () => {
  // The local clock differs by zone, so build the expected text from the
  // same instant's local fields.
  const local = (millis: number) => {
    const date = new Date(millis);
    const [y, m, d] = toIsoDate(date).split("-").map(Number);
    const month = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"][m - 1];
    const hour = date.getHours() % 12 || 12;
    return `${d} ${month} ${y}, ${hour}:${String(date.getMinutes()).padStart(2, "0")} ${date.getHours() < 12 ? "am" : "pm"}`;
  };

  test.each([
    "2024-01-05T09:34:05Z",
    "2024-01-05T18:30:00Z",
    "2024-03-10T07:00:00Z",
    "2024-07-01 04:00:00",
  ])("%s in local time", (text) => {
    expect(formatDateTime(text)).toBe(local(parseTimeText(text)!));
  });

  test.each([
    [new Date(2024, 0, 5, 15, 4).toISOString(), "5 Jan 2024, 3:04 pm"],
    [new Date(2024, 0, 5, 0, 7).toISOString(), "5 Jan 2024, 12:07 am"],
    [new Date(2024, 0, 5, 12, 0).toISOString(), "5 Jan 2024, 12:00 pm"],
    [new Date(2024, 0, 5, 11, 59).toISOString(), "5 Jan 2024, 11:59 am"],
  ])("%s is %s", (text, shown) => {
    expect(formatDateTime(text)).toBe(shown);
  });

  test.each(["", null, "later"])("%s is a dash", (text) => {
    expect(formatDateTime(text)).toBe("—");
  });
});

describe("timeAgo", () => {
  const now = Date.UTC(2024, 5, 1, 12, 0, 0);
  const before = (ms: number) => new Date(now - ms).toISOString();
  test.each([
    [before(0), "just now"],
    [before(59_999), "just now"],
    [before(-3_600_000), "just now"],
    [before(60_000), "1 min ago"],
    [before(59 * 60_000 + 59_999), "59 min ago"],
    [before(90 * 60_000), "1 h ago"],
    [before(23 * 3_600_000 + 3_599_999), "23 h ago"],
    [before(24 * 3_600_000), null],
    [before(30 * 3_600_000), null],
    ["", null],
    ["whenever", null],
  ])("%s is %s", (text, shown) => {
    expect(timeAgo(text, new Date(now))).toBe(shown);
    expect(timeAgo(text, now)).toBe(shown);
  });
});
