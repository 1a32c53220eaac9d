import { Printer } from "lucide-react";
import { useRef, useState } from "react";
import { useInvalidateAll, useMembers, usePortfolio } from "../app";
import { errorMessage, type Note, saveNote } from "../data";
import { formatMoneyShort } from "../format";
import { Button, Card, Field, TextArea, useToast } from "../ui";
import { accountMap, familyNameOr } from "./emergencySheet";
import { EmergencySheetPrint } from "./EmergencySheetPrint";
import { EMERGENCY_TOPICS, savedAtText, topicNoteToSave, topicTexts } from "./emergencyTopics";
import { useDocuments, useEmergencyNotes } from "./useDocuments";

export function EmergencySheetTab() {
  const notes = useEmergencyNotes();
  if (notes.isPending) return null;
  return <EmergencySheetEditor notes={notes.data ?? []} />;
}

function EmergencySheetEditor({ notes }: { notes: Note[] }) {
  const portfolio = usePortfolio(null);
  const members = useMembers().data ?? [];
  const documents = useDocuments().data ?? [];
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const [texts, setTexts] = useState(() => topicTexts(notes).map((topic) => topic.text));
  const [savedAt, setSavedAt] = useState<string | null>(null);
  const [printing, setPrinting] = useState(false);
  // What is stored as far as this editor knows: a blur and the print button
  // can save the same topic back to back, before the notes are read again,
  // and the second save must update the note the first one created.
  const stored = useRef(notes);
  const saving = useRef<Promise<boolean>>(Promise.resolve(true));
  const loaded = portfolio.data;
  const familyName = familyNameOr(loaded?.raw.settings.family_name);

  function saveTopic(index: number, text: string): Promise<boolean> {
    saving.current = saving.current.then(() => writeTopic(index, text));
    return saving.current;
  }

  async function writeTopic(index: number, text: string): Promise<boolean> {
    const note = topicNoteToSave(stored.current, EMERGENCY_TOPICS[index].title, text);
    if (!note) return true;
    try {
      const id = await saveNote(note);
      const written: Note = { id, kind: note.kind, title: note.title, body: note.body, updated_at: "" };
      stored.current = [...stored.current.filter((existing) => existing.id !== id), written];
      setSavedAt(savedAtText(new Date()));
      await invalidateAll();
      return true;
    } catch (error) {
      toast(errorMessage(error), "err");
      return false;
    }
  }

  async function print() {
    for (let index = 0; index < EMERGENCY_TOPICS.length; index++) {
      if (!(await saveTopic(index, texts[index]))) return;
    }
    setPrinting(true);
  }

  return (
    <div className="grid gap-5 lg:grid-cols-[minmax(0,1fr)_360px]">
      <Card
        title="The letter"
        sub={savedAt ?? undefined}
        right={
          <Button variant="primary" size="sm" disabled={!loaded} onClick={() => void print()}>
            <Printer size={14} aria-hidden /> Print or save as PDF
          </Button>
        }
      >
        <div className="flex flex-col gap-5 p-4">
          {EMERGENCY_TOPICS.map((topic, index) => (
            <Field key={topic.title} label={topic.title} hint={topic.hint}>
              <TextArea
                rows={index === 0 ? 7 : 4}
                value={texts[index]}
                onChange={(event) => setTexts((current) => current.map((text, i) => (i === index ? event.target.value : text)))}
                onBlur={(event) => void saveTopic(index, event.target.value)}
              />
            </Field>
          ))}
        </div>
      </Card>
      <Card title="What we own · auto-generated" sub="Printed with the letter, so the family has a map of every account, its institution and nominee.">
        <div className="flex flex-col gap-4 p-4">
          {loaded &&
            accountMap(loaded.p, members).map((group) => (
              <div key={group.title}>
                <div className="label-caps mb-1.5">{group.title}</div>
                <ul className="flex flex-col gap-1.5">
                  {group.items.map((item) => (
                    <li key={item.key} className="flex items-start justify-between gap-3 text-[12.5px]">
                      {/* Wrapped, not cut: the line ends with the nominee, the one name the family needs here. */}
                      <div className="min-w-0">
                        <div className="font-medium break-words text-ink">{item.name}</div>
                        <div className="text-[11.5px] break-words text-muted">{item.detail}</div>
                      </div>
                      <div className="num shrink-0 text-ink-2">{formatMoneyShort(item.amount)}</div>
                    </li>
                  ))}
                </ul>
              </div>
            ))}
          {loaded && (
            <div className="flex justify-between border-t border-line pt-3 text-[13px] font-semibold text-ink">
              <span>{familyName} · net worth</span>
              <span className="num">{formatMoneyShort(loaded.p.totals.netWorth)}</span>
            </div>
          )}
        </div>
      </Card>
      {printing && loaded && (
        <EmergencySheetPrint
          familyName={familyName}
          topics={EMERGENCY_TOPICS.map((topic, index) => ({ title: topic.title, text: texts[index] }))}
          portfolio={loaded.p}
          members={members}
          documents={documents}
          onClose={() => setPrinting(false)}
        />
      )}
    </div>
  );
}
