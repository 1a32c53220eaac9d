// The four notes of the emergency sheet and when leaving a box saves it.
import type { Note, NoteInput } from "../data";

export const EMERGENCY_KIND = "emergency";

export const EMERGENCY_TOPICS = [
  {
    title: "If you're reading this",
    hint: "A short letter to your family: what to do first, who to call, and where the original papers are kept.",
  },
  {
    title: "People to call",
    hint: "CA / tax advisor, insurance agent, bank relationship manager, lawyer, employer HR — with phone numbers.",
  },
  {
    title: "Where things are",
    hint: "Physical locations: locker number and branch, the file cabinet, where the will is kept, who has spare keys.",
  },
  {
    title: "Access",
    hint: "How to get into important accounts. Don't write passwords here; say where they are kept (e.g. the password manager emergency kit).",
  },
] as const;

export type TopicText = { title: string; text: string };

export function topicNote(notes: Note[], title: string): Note | undefined {
  return notes.find((note) => note.title === title);
}

/** Each topic with its stored text, empty when never written. */
export function topicTexts(notes: Note[]): TopicText[] {
  return EMERGENCY_TOPICS.map(({ title }) => ({ title, text: topicNote(notes, title)?.body ?? "" }));
}

/**
 * The note to write when a topic's box is left with `text`, or null: nothing
 * changed, or a blank box for a topic that was never written. An existing
 * note may be emptied.
 */
export function topicNoteToSave(notes: Note[], title: string, text: string): NoteInput | null {
  const existing = topicNote(notes, title);
  if (text === (existing?.body ?? "")) return null;
  if (!existing && !text.trim()) return null;
  return { id: existing?.id ?? null, kind: EMERGENCY_KIND, title, body: text };
}

/** "Saved 4:07 pm". */
export function savedAtText(at: Date): string {
  return `Saved ${at.toLocaleTimeString("en-IN", { hour: "numeric", minute: "2-digit" })}`;
}
