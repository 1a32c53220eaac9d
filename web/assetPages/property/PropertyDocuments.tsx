import { FileText, Plus } from "lucide-react";
import { useState } from "react";
import { DetailSection } from "../../charts";
import { type DocumentForm, DocumentDialog, documentFormForStored, pickAndStoreDocument } from "../../family";
import { api, type DocumentRow, errorMessage } from "../../data";
import { formatDate } from "../../format";
import { Badge, Button, useToast } from "../../ui";

export type PropertyDocumentsProps = {
  assetId: number;
  memberId: number | null;
  docs: readonly DocumentRow[];
  onChanged?: () => void;
  category?: string;
  sub?: string;
  empty?: string;
  /** Ids of the documents that carry `tag`. */
  tagged?: ReadonlySet<number>;
  tag?: string;
};

/** The encrypted papers filed with one asset: adding one stores the file at once, and cancelling its dialog removes it again. */
export function PropertyDocuments({
  assetId,
  memberId,
  docs,
  onChanged,
  category = "Property",
  sub = "Sale deed, agreements, tax receipts: encrypted in the vault",
  empty = "Keep the sale deed, registry, rental agreements and property tax receipts with the property.",
  tagged,
  tag = "agreement",
}: PropertyDocumentsProps) {
  const toast = useToast();
  const [adding, setAdding] = useState<DocumentForm | null>(null);

  const add = async () => {
    try {
      const stored = await pickAndStoreDocument();
      if (!stored) return;
      setAdding({ ...documentFormForStored(stored, category, assetId), memberId: memberId === null ? "" : String(memberId) });
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const open = async (doc: DocumentRow) => {
    try {
      await api.docOpen(doc.blob_id, doc.file_name);
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  return (
    <DetailSection
      title="Documents"
      sub={sub}
      action={
        <Button size="sm" onClick={() => void add()}>
          <Plus size={14} /> Add document
        </Button>
      }
    >
      {docs.length === 0 ? (
        <p className="text-[13px] text-muted">{empty}</p>
      ) : (
        <ul className="flex flex-col divide-y divide-line">
          {docs.map((doc) => (
            <li key={doc.id} className="flex items-center gap-3 py-2 first:pt-0 last:pb-0">
              <FileText size={16} className="shrink-0 text-muted" />
              <div className="min-w-0 flex-1">
                <div className="flex items-center gap-2 text-[13.5px] text-ink">
                  <span className="min-w-0 break-words">{doc.title}</span>
                  {tagged?.has(doc.id) && <Badge tone="outline">{tag}</Badge>}
                </div>
                <div className="text-[12px] break-words text-muted">
                  {[doc.file_name, `added ${formatDate(doc.created_at.slice(0, 10))}`, doc.expiry_date && `ends ${formatDate(doc.expiry_date)}`]
                    .filter(Boolean)
                    .join(" · ")}
                </div>
              </div>
              <Button size="sm" variant="ghost" aria-label={`Open ${doc.title}`} onClick={() => void open(doc)}>
                Open
              </Button>
            </li>
          ))}
        </ul>
      )}
      {adding && (
        <DocumentDialog
          initial={adding}
          onClose={() => setAdding(null)}
          onSaved={() => onChanged?.()}
        />
      )}
    </DetailSection>
  );
}
