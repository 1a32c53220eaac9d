import { saveById } from "./saveById";
import { dbQuery } from "./sql";

export type Note = { id: number; kind: string; title: string; body: string; updated_at: string };

export type NoteInput = { id?: number | null; kind: string; title: string; body: string };

/** Every note of one kind, or every note when no kind is given. */
export function listNotes(kind?: string): Promise<Note[]> {
  return kind === undefined
    ? dbQuery<Note>("SELECT * FROM notes ORDER BY id")
    : dbQuery<Note>("SELECT * FROM notes WHERE kind=? ORDER BY id", [kind]);
}

/** Gives the note's id. */
export function saveNote(note: NoteInput): Promise<number> {
  return saveById(
    note.id,
    { sql: "UPDATE notes SET title=?, body=?, updated_at=datetime('now') WHERE id=?", params: [note.title, note.body, note.id ?? null] },
    { sql: "INSERT INTO notes(kind, title, body) VALUES (?,?,?)", params: [note.kind, note.title, note.body] },
  );
}
