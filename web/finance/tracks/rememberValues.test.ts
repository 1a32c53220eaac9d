import { expect, test } from "vitest";
import { rememberValues } from "./rememberValues";
import type { Track } from "./trackTypes";

function countingTrack() {
  const asked: string[] = [];
  const track: Track = {
    key: "a1",
    label: "Deposit",
    bucket: "fixed",
    memberId: null,
    estimated: true,
    liability: false,
    value: (date) => {
      asked.push(date);
      return date === "2024-01-31" ? 0 : Number(date.slice(8)) * 100;
    },
    money: [],
  };
  return { track, asked };
}

test("a track answers each date from its own value once, the same as before", () => {
  const { track, asked } = countingTrack();
  const same = rememberValues(track);
  expect(same).toBe(track);
  expect(["2024-02-29", "2024-01-31", "2024-02-29", "2024-01-31", "2024-03-31"].map(track.value)).toEqual([2900, 0, 2900, 0, 3100]);
  expect(asked).toEqual(["2024-02-29", "2024-01-31", "2024-03-31"]);
});

test("a track asked for thousands of dates starts over rather than growing without end", () => {
  const { track, asked } = countingTrack();
  rememberValues(track);
  for (let i = 0; i < 4_000; i++) track.value(`d${i}-xx-10`);
  track.value("d0-xx-10");
  expect(asked.length).toBe(4_000);
  track.value("one more-10");
  track.value("d0-xx-10");
  expect(asked.length).toBe(4_002);
});
