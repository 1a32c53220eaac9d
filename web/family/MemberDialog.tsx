import { useState } from "react";
import { errorMessage, type Residency, saveMember } from "../data";
import { today } from "../format";
import { useInvalidateAll } from "../app";
import { Button, DateInput, Field, Input, Modal, Select, joinClasses } from "../ui";
import { MEMBER_COLOURS, RELATIONS } from "../vault/memberChoices";
import { RESIDENCY_OPTIONS } from "./residencyOptions";
import { type MemberForm, type MemberFormErrors, memberFormErrors, memberInputOf } from "./memberForm";
import { PAN_LENGTH, panAsTyped } from "./pan";
import { TAX_SLAB_OPTIONS } from "./taxSlab";

export type MemberDialogProps = {
  /** The member being edited (with its id), or a new member's starting values. */
  initial: MemberForm;
  onClose: () => void;
  onSaved?: (memberId: number) => void;
};

export function MemberDialog({ initial, onClose, onSaved }: MemberDialogProps) {
  const invalidateAll = useInvalidateAll();
  const [form, setForm] = useState(initial);
  const [errors, setErrors] = useState<MemberFormErrors>({});
  const [failure, setFailure] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const editing = initial.id !== null;
  const set = <K extends keyof MemberForm>(key: K, value: MemberForm[K]) => setForm((current) => ({ ...current, [key]: value }));

  async function save() {
    const found = memberFormErrors(form);
    setErrors(found);
    if (found.name || found.pan) return;
    setSaving(true);
    setFailure(null);
    try {
      const id = await saveMember(memberInputOf(form));
      await invalidateAll();
      onClose();
      onSaved?.(id);
    } catch (error) {
      setFailure(errorMessage(error));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Modal
      open
      onClose={onClose}
      width={560}
      title={editing ? `Edit ${initial.name}` : "Add family member"}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={saving} onClick={() => void save()}>
            {editing ? "Save changes" : "Add member"}
          </Button>
        </>
      }
    >
      <form
        className="grid grid-cols-2 gap-4"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <Field label="Full name" error={errors.name} className="col-span-2">
          <Input autoFocus value={form.name} onChange={(event) => set("name", event.target.value)} />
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
        <Field label="PAN" optional hint="Used to match CAS statements" error={errors.pan}>
          <Input
            className="font-mono"
            value={form.pan}
            maxLength={PAN_LENGTH}
            spellCheck={false}
            autoComplete="off"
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
          <div role="radiogroup" aria-label="Colour" className="flex gap-2.5">
            {MEMBER_COLOURS.map((colour) => (
              <button
                key={colour}
                type="button"
                role="radio"
                aria-checked={form.color === colour}
                aria-label={colour}
                onClick={() => set("color", colour)}
                className={joinClasses(
                  "size-7 cursor-pointer rounded-full border-2 border-surface",
                  form.color === colour ? "ring-2 ring-primary ring-offset-1 ring-offset-surface" : "hover:opacity-80",
                )}
                style={{ background: colour }}
              />
            ))}
          </div>
        </Field>
        {failure && <div className="col-span-2 text-[12.5px] text-loss">{failure}</div>}
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}

