import { saveById } from "./saveById";
import { dbExecute, dbQuery } from "./sql";

export type DocumentRow = {
  id: number;
  /** null: the whole family's. */
  member_id: number | null;
  category: string;
  title: string;
  file_name: string;
  mime: string | null;
  size: number | null;
  blob_id: string;
  expiry_date: string | null;
  notes: string | null;
  created_at: string;
  asset_id: number | null;
};

/** The file fields come from `doc_store` and are written only with a new row. */
export type DocumentInput = {
  id?: number | null;
  member_id?: number | null;
  category: string;
  title: string;
  file_name: string;
  mime?: string | null;
  size?: number | null;
  blob_id: string;
  expiry_date?: string | null;
  notes?: string | null;
  asset_id?: number | null;
};

export function listDocuments(): Promise<DocumentRow[]> {
  return dbQuery<DocumentRow>("SELECT * FROM documents ORDER BY category, title");
}

/** Gives the document row's id. */
export function saveDocument(document: DocumentInput): Promise<number> {
  const memberId = document.member_id ?? null;
  const expiry = document.expiry_date ?? null;
  const notes = document.notes ?? null;
  const assetId = document.asset_id ?? null;
  return saveById(
    document.id,
    {
      sql: "UPDATE documents SET title=?, category=?, member_id=?, expiry_date=?, notes=?, asset_id=? WHERE id=?",
      params: [document.title, document.category, memberId, expiry, notes, assetId, document.id ?? null],
    },
    {
      sql:
        "INSERT INTO documents(member_id, category, title, file_name, mime, size, blob_id, expiry_date, notes, asset_id) " +
        "VALUES (?,?,?,?,?,?,?,?,?,?)",
      params: [
        memberId,
        document.category,
        document.title,
        document.file_name,
        document.mime ?? null,
        document.size ?? null,
        document.blob_id,
        expiry,
        notes,
        assetId,
      ],
    },
  );
}

/** Only the row: the encrypted file is removed with the `docDelete` command. */
export async function deleteDocumentRow(id: number): Promise<void> {
  await dbExecute("DELETE FROM documents WHERE id=?", [id]);
}
