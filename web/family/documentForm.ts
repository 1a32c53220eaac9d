// What the document dialog edits, checks and saves.
import type { DocumentInput, DocumentRow, StoredDocument } from "../data";
import { ALL_CATEGORIES, titleFromFileName } from "./documentList";
import { DEFAULT_CATEGORY } from "./documentCategories";

/**
 * A document being edited: a stored row (with `id`), or a freshly stored
 * file that has a blob but no row yet. `memberId` "" is the whole family.
 */
export type DocumentForm = {
  id: number | null;
  title: string;
  category: string;
  memberId: string;
  expiry: string;
  notes: string;
  fileName: string;
  mime: string | null;
  size: number | null;
  blobId: string;
  assetId: number | null;
};

export function documentFormOf(row: DocumentRow): DocumentForm {
  return {
    id: row.id,
    title: row.title,
    category: row.category || DEFAULT_CATEGORY,
    memberId: row.member_id === null ? "" : String(row.member_id),
    expiry: row.expiry_date ?? "",
    notes: row.notes ?? "",
    fileName: row.file_name,
    mime: row.mime,
    size: row.size,
    blobId: row.blob_id,
    assetId: row.asset_id,
  };
}

/** A file just sealed by the store: titled after the file, filed under the selected category ("Other" under "All"). */
export function documentFormForStored(stored: StoredDocument, selectedCategory: string, assetId: number | null = null): DocumentForm {
  return {
    id: null,
    title: titleFromFileName(stored.file_name),
    category: selectedCategory === ALL_CATEGORIES ? DEFAULT_CATEGORY : selectedCategory,
    memberId: "",
    expiry: "",
    notes: "",
    fileName: stored.file_name,
    mime: stored.mime,
    size: stored.size,
    blobId: stored.blob_id,
    assetId,
  };
}

/** "Edit Passport" for a stored row, "Add document" for a new one. */
export function documentDialogTitle(form: DocumentForm): string {
  if (form.id === null) return "Add document";
  return `Edit ${form.title.trim() || "document"}`;
}

/** The sentence that refuses a blank title. */
export const TITLE_REQUIRED = "Enter a title";

export function documentInputOf(form: DocumentForm): DocumentInput {
  return {
    id: form.id,
    title: form.title.trim(),
    category: form.category || DEFAULT_CATEGORY,
    member_id: form.memberId === "" ? null : Number(form.memberId),
    expiry_date: form.expiry || null,
    notes: form.notes.trim() ? form.notes : null,
    file_name: form.fileName,
    mime: form.mime,
    size: form.size,
    blob_id: form.blobId,
    asset_id: form.assetId,
  };
}
