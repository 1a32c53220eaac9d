import { api, openDialog, type StoredDocument } from "../data";

/** Asks for one file and seals it into the vault; null when the user chose nothing. */
export async function pickAndStoreDocument(title = "Choose a document to encrypt"): Promise<StoredDocument | null> {
  const path = await openDialog({ title });
  if (!path) return null;
  const stored = await api.docStore(path);
  return { blob_id: stored.blob_id, file_name: stored.file_name, mime: stored.mime, size: stored.size };
}
