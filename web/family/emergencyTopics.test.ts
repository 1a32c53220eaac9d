import { describe, expect, test } from "vitest";
import type { Note } from "../data";
import { EMERGENCY_TOPICS, topicNoteToSave, topicTexts } from "./emergencyTopics";

const letter = EMERGENCY_TOPICS[0].title;
const people = EMERGENCY_TOPICS[1].title;
const notes: Note[] = [{ id: 7, kind: "emergency", title: letter, body: "Call Ravi first.", updated_at: "2025-01-01 10:00:00" }];

describe("emergency topics", () => {
  test("boxes are filled from the notes titled by their topic", () => {
    expect(topicTexts(notes).map((topic) => topic.text)).toEqual(["Call Ravi first.", "", "", ""]);
  });

  test.each([
    { name: "unchanged text saves nothing", title: letter, text: "Call Ravi first.", saved: null },
    { name: "a blank never-written topic saves nothing", title: people, text: "  \n", saved: null },
    { name: "an empty never-written topic saves nothing", title: people, text: "", saved: null },
    {
      name: "a first text creates the note",
      title: people,
      text: "CA: 98450 00000",
      saved: { id: null, kind: "emergency", title: people, body: "CA: 98450 00000" },
    },
    { name: "a changed text updates the note", title: letter, text: "Call Asha.", saved: { id: 7, kind: "emergency", title: letter, body: "Call Asha." } },
    { name: "a written topic can be emptied", title: letter, text: "", saved: { id: 7, kind: "emergency", title: letter, body: "" } },
  ])("$name", ({ title, text, saved }) => {
    expect(topicNoteToSave(notes, title, text)).toEqual(saved);
  });
});
