import { useEffect, useRef, useState } from "react";
import { api, saveDocument } from "../data";
import { useInvalidateAll, useMembers } from "../app";
import { DateInput, Field, FormDialog, Input, Select, TextArea, useToast } from "../ui";
import { DOCUMENT_CATEGORIES } from "./documentCategories";
import { type DocumentForm, documentDialogTitle, documentInputOf, TITLE_REQUIRED } from "./documentForm";

export type DocumentDialogProps = {
  /** A stored row's form, or a freshly stored file's (no id: its blob has no row yet). */
  initial: DocumentForm;
  onClose: () => void;
  onSaved?: (documentId: number) => void;
};

/**
 * Adds or edits a document's row. A new document's freshly stored blob is
 * deleted when the dialog goes any way but Save (cancel, Escape, leaving the
 * page, a lock), so that no blob is left without a row.
 */
export function DocumentDialog({ initial, onClose, onSaved }: DocumentDialogProps) {
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const members = useMembers().data ?? [];
  const [form, setForm] = useState(initial);
  const adding = initial.id === null;
  // Set from the moment the row's write is sent: the blob is the row's then.
  // Should the write be cut off by a lock, the sweep at the next unlock
  // removes the blob.
  const kept = useRef(false);
  const set = <K extends keyof DocumentForm>(key: K, value: DocumentForm[K]) => setForm((current) => ({ ...current, [key]: value }));

  useBlobDeletedUnlessKept(adding ? initial.blobId : null, kept);

  const save = async () => {
    kept.current = true;
    const id = await saveDocument(documentInputOf(form)).catch((error: unknown) => {
      kept.current = false;
      throw error;
    });
    onClose();
    await invalidateAll();
    toast("Document encrypted and saved");
    onSaved?.(id);
  };

  return (
    <FormDialog title={documentDialogTitle(initial)} submitLabel={adding ? "Add document" : "Save changes"} onSubmit={save} onClose={onClose}>
      <Field label="Title" className="col-span-2" showsFailure>
        <Input autoFocus required={TITLE_REQUIRED} value={form.title} onChange={(event) => set("title", event.target.value)} />
      </Field>
      <Field label="Category">
        <Select value={form.category} onChange={(event) => set("category", event.target.value)}>
          {DOCUMENT_CATEGORIES.map((category) => (
            <option key={category}>{category}</option>
          ))}
        </Select>
      </Field>
      <Field label="Belongs to">
        <Select value={form.memberId} onChange={(event) => set("memberId", event.target.value)}>
          <option value="">Whole family</option>
          {members.map((member) => (
            <option key={member.id} value={String(member.id)}>
              {member.name}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Expiry date" optional hint="Passports, policies, licences: shows in Coming up">
        <DateInput value={form.expiry} onChange={(iso) => set("expiry", iso)} />
      </Field>
      <Field label="File">
        <Input className="font-mono" value={form.fileName} readOnly />
      </Field>
      <Field label="Notes" optional className="col-span-2">
        <TextArea rows={3} value={form.notes} onChange={(event) => set("notes", event.target.value)} />
      </Field>
    </FormDialog>
  );
}

/**
 * Deletes `blobId` (none: nothing to do) once the dialog is gone, unless
 * `kept` is set by then. The delete waits a turn: a dialog set up again at
 * once (as React's strict mode does on purpose) keeps its blob.
 */
function useBlobDeletedUnlessKept(blobId: string | null, kept: { readonly current: boolean }) {
  const pendingDelete = useRef<number | null>(null);
  useEffect(() => {
    if (blobId === null) return;
    if (pendingDelete.current !== null) window.clearTimeout(pendingDelete.current);
    pendingDelete.current = null;
    return () => {
      pendingDelete.current = window.setTimeout(() => {
        if (!kept.current) void api.docDelete(blobId).catch(() => undefined);
      });
    };
  }, [blobId, kept]);
}
