import { Plus, X } from "lucide-react";
import { useRef, useState } from "react";
import { Avatar, Button, Field, Form, Input, Select, SubmitButton } from "../ui";
import { cleanPeople, familyNamePlaceholder, type PersonRow } from "./familySetup";
import { memberColour, RELATIONS } from "./memberChoices";
import { StepFrame } from "./StepFrame";

type Row = PersonRow & { id: number };

type FamilyStepProps = {
  busy: boolean;
  error: string | null;
  onSave: (familyName: string, people: PersonRow[]) => Promise<void>;
};

function PersonLine({
  row,
  position,
  focus,
  onChange,
  onRemove,
}: {
  row: Row;
  position: number;
  focus: boolean;
  onChange: (row: Row) => void;
  onRemove: () => void;
}) {
  const first = position === 0;
  return (
    <li className="flex items-center gap-2.5">
      <Avatar name={row.name.trim() || "?"} color={memberColour(position)} size={30} />
      <Input
        aria-label={first ? "Your name" : `Person ${position + 1} name`}
        placeholder={first ? "Your full name" : "Name"}
        autoFocus={focus}
        value={row.name}
        onChange={(event) => onChange({ ...row, name: event.target.value })}
        className="min-w-0 flex-1"
      />
      <Select
        aria-label={first ? "Your relation" : `Person ${position + 1} relation`}
        value={row.relation}
        onChange={(event) => onChange({ ...row, relation: event.target.value })}
        className="w-[140px] shrink-0"
      >
        {RELATIONS.map((relation) => (
          <option key={relation}>{relation}</option>
        ))}
      </Select>
      <span className="flex w-16 shrink-0 justify-center">
        {first ? (
          <span className="text-[12.5px] font-medium text-muted" title="That's you">
            You
          </span>
        ) : (
          <Button
            size="sm"
            variant="ghost"
            aria-label={`Remove ${row.name.trim() || "this person"}`}
            onClick={onRemove}
          >
            <X size={14} aria-hidden="true" />
          </Button>
        )}
      </span>
    </li>
  );
}

export function FamilyStep({ busy, error, onSave }: FamilyStepProps) {
  const [familyName, setFamilyName] = useState("");
  const [rows, setRows] = useState<Row[]>([{ id: 0, name: "", relation: "Self" }]);
  const nextId = useRef(1);
  const added = cleanPeople(rows).length;

  const addRow = () => {
    const relation = rows.length === 1 ? "Spouse" : "Son";
    setRows([...rows, { id: nextId.current++, name: "", relation }]);
  };

  return (
    <StepFrame
      setupNumber={3}
      title="Who's in the family?"
      text="Start with yourself, then add the people whose money you look after. Each holding belongs to one of them, or is joint."
    >
      <Form className="flex flex-col gap-5" onSubmit={() => onSave(familyName, rows)}>
        <Field label="Family name" hint="Shown on the dashboard and the emergency sheet">
          <Input
            placeholder={familyNamePlaceholder(rows[0]?.name ?? "")}
            value={familyName}
            onChange={(event) => setFamilyName(event.target.value)}
          />
        </Field>
        <div>
          <div className="mb-2 flex items-baseline justify-between">
            <h2 className="text-[13px] font-medium text-ink-2">People</h2>
            <span className="num text-[12px] text-muted">{added} added</span>
          </div>
          <ul className="flex flex-col gap-2">
            {rows.map((row, position) => (
              <PersonLine
                key={row.id}
                row={row}
                position={position}
                focus={position === rows.length - 1}
                onChange={(changed) => setRows(rows.map((each) => (each.id === row.id ? changed : each)))}
                onRemove={() => setRows(rows.filter((each) => each.id !== row.id))}
              />
            ))}
          </ul>
          <Button size="sm" variant="ghost" className="mt-2" onClick={addRow}>
            <Plus size={14} aria-hidden="true" /> Add another person
          </Button>
        </div>
        <p className="text-[12.5px] text-muted">Date of birth, PAN and tax residency can be added later from Family members.</p>
        {error && (
          <p role="alert" className="text-[12.5px] text-loss">
            {error}
          </p>
        )}
        <SubmitButton loading={busy} className="w-full">
          Open my ledger
        </SubmitButton>
      </Form>
    </StepFrame>
  );
}
