import { useState } from "react";
import { editMember, type Member, type Residency, saveMember } from "../data";
import { today } from "../format";
import { useInvalidateAll } from "../app";
import { DateInput, Field, FormDialog, Input, Select } from "../ui";
import { RELATIONS } from "../vault/memberChoices";
import { ColourChoice } from "./ColourChoice";
import { RESIDENCY_OPTIONS } from "./residencyOptions";
import { type MemberForm, memberInputOf, NAME_REQUIRED } from "./memberForm";
import { PAN_LENGTH, panAsTyped, panRefusal } from "./pan";
import { TAX_SLAB_OPTIONS } from "./taxSlab";

export type MemberDialogProps = {
  /** The member being edited (with its id), or a new member's starting values. */
  initial: MemberForm;
  /** The member's row as read, when editing. */
  stored?: Member;
  onClose: () => void;
  onSaved?: (memberId: number) => void;
};

export function MemberDialog({ initial, stored, onClose, onSaved }: MemberDialogProps) {
  const invalidateAll = useInvalidateAll();
  const [form, setForm] = useState(initial);
  const editing = Boolean(stored);
  const set = <K extends keyof MemberForm>(key: K, value: MemberForm[K]) => setForm((current) => ({ ...current, [key]: value }));

  const save = async () => {
    let id = stored?.id;
    if (stored) await editMember(stored, memberInputOf(initial), memberInputOf(form));
    else id = await saveMember(memberInputOf(form));
    await invalidateAll();
    onClose();
    onSaved?.(id!);
  };

  return (
    <FormDialog
      title={editing ? `Edit ${initial.name}` : "Add family member"}
      submitLabel={editing ? "Save changes" : "Add member"}
      onSubmit={save}
      onClose={onClose}
    >
      <Field label="Full name" className="col-span-2">
        <Input autoFocus required={NAME_REQUIRED} value={form.name} onChange={(event) => set("name", event.target.value)} />
      </Field>
      <Field label="Relation">
        <Select value={form.relation} onChange={(event) => set("relation", event.target.value)}>
          {RELATIONS.map((relation) => (
            <option key={relation}>{relation}</option>
          ))}
        </Select>
      </Field>
      <Field label="Date of birth" optional>
        <DateInput value={form.dob} max={today()} onChange={(iso) => set("dob", iso)} />
      </Field>
      <Field label="PAN" optional hint="Used to match CAS statements">
        <Input
          className="font-mono"
          value={form.pan}
          maxLength={PAN_LENGTH}
          spellCheck={false}
          autoComplete="off"
          check={panRefusal}
          onChange={(event) => set("pan", panAsTyped(event.target.value))}
        />
      </Field>
      <Field label="Tax residency" hint="NRIs hold NRE / NRO accounts, not resident ones">
        <Select value={form.residency} onChange={(event) => set("residency", event.target.value as Residency)}>
          {RESIDENCY_OPTIONS.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Income-tax slab" hint="Your top rate. Used for debt-fund and other slab-rate gains" className="col-span-2">
        <Select value={form.taxSlab} onChange={(event) => set("taxSlab", event.target.value)}>
          {TAX_SLAB_OPTIONS.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Colour" className="col-span-2">
        <ColourChoice value={form.color} onChange={(colour) => set("color", colour)} />
      </Field>
    </FormDialog>
  );
}
