import { Copy, FilePlus, FolderLock, Pencil, Trash2 } from "lucide-react";
import { useState } from "react";
import { SummaryCard } from "../charts";
import { useInvalidateAll, useMembers } from "../app";
import { api, deleteDocumentRow, type DocumentRow, errorMessage, saveDialog } from "../data";
import { today } from "../format";
import { Badge, Button, Card, EmptyState, joinClasses, Loading, ScrollBox, useConfirm, useToast } from "../ui";
import { DOCUMENT_CATEGORY_COLORS } from "./documentCategories";
import { DocumentDialog } from "./DocumentDialog";
import { type DocumentForm, documentFormForStored, documentFormOf } from "./documentForm";
import { ALL_CATEGORIES, categoryCounts, documentSizeText, documentsIn, documentTiles, expiryLabel, memberName } from "./documentList";
import { pickAndStoreDocument } from "./pickAndStoreDocument";
import { useDocuments } from "./useDocuments";

export function DocumentsTab() {
  const documents = useDocuments();
  const members = useMembers().data ?? [];
  const toast = useToast();
  const confirm = useConfirm();
  const invalidateAll = useInvalidateAll();
  const [category, setCategory] = useState<string>(ALL_CATEGORIES);
  const [editing, setEditing] = useState<DocumentForm | null>(null);
  const [adding, setAdding] = useState(false);

  if (documents.isPending) return <Loading />;
  const rows = documents.data ?? [];
  const date = today();
  const tiles = documentTiles(rows, members, date);
  const counts = categoryCounts(rows);
  const shown = documentsIn(rows, category);

  async function add() {
    setAdding(true);
    try {
      const stored = await pickAndStoreDocument();
      if (stored) setEditing(documentFormForStored(stored, category));
    } catch (error) {
      toast(errorMessage(error), "err");
    } finally {
      setAdding(false);
    }
  }

  async function open(row: DocumentRow) {
    try {
      await api.docOpen(row.blob_id, row.file_name);
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  }

  async function saveCopy(row: DocumentRow) {
    try {
      const dest = await saveDialog({ defaultPath: row.file_name });
      if (!dest) return;
      await api.docExport(row.blob_id, dest);
      toast("Decrypted copy saved");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  }

  async function remove(row: DocumentRow) {
    const confirmed = await confirm({ title: `Delete ${row.title}?`, body: "The encrypted file is removed from this device.", confirm: "Delete", danger: true });
    if (!confirmed) return;
    try {
      await api.docDelete(row.blob_id);
      await deleteDocumentRow(row.id);
      await invalidateAll();
      toast(`${row.title} deleted`);
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  }

  const addButton = (
    <Button variant="primary" size="sm" loading={adding} onClick={() => void add()}>
      <FilePlus size={14} aria-hidden /> Add document
    </Button>
  );

  return (
    <div className="flex flex-col gap-5">
      <SummaryCard
        kpis={[
          { label: "Documents", value: tiles.count, sub: tiles.sizeText },
          { label: "Expiring in 90 days", value: tiles.expiring, sub: tiles.expiringText },
          { label: "Members covered", value: tiles.membersCovered, sub: "have at least one document" },
          { label: "Essentials missing", value: tiles.essentialsMissing, sub: tiles.essentialsText },
        ]}
        alloc={counts.slice(1).map((entry) => ({ key: entry.category, label: entry.category, value: entry.count, color: DOCUMENT_CATEGORY_COLORS[entry.category] }))}
        onJump={setCategory}
      />
      <div className="grid grid-cols-[minmax(0,1fr)] gap-5 xl:grid-cols-[200px_minmax(0,1fr)]">
        <nav aria-label="Categories" className="flex flex-wrap gap-1 xl:flex-col xl:flex-nowrap xl:gap-0.5">
          {counts.map((entry) => (
            <button
              key={entry.category}
              type="button"
              aria-pressed={entry.category === category}
              onClick={() => setCategory(entry.category)}
              className={joinClasses(
                "flex cursor-pointer items-center justify-between gap-2 rounded-md px-2.5 py-1.5 text-left text-[13px]",
                entry.category === category ? "bg-soft font-semibold text-ink" : "text-ink-2 hover:bg-soft",
              )}
            >
              <span className="truncate">{entry.category}</span>
              <span className="num text-[12px] text-muted">{entry.count || ""}</span>
            </button>
          ))}
        </nav>
        <Card title={category} right={addButton}>
          {shown.length === 0 ? (
            <EmptyState icon={<FolderLock size={20} />} title="Nothing stored here yet" action={addButton}>
              Policies, property papers, Aadhaar and PAN, passports, wills, ITRs. Anything the family would need to find in a hurry.
            </EmptyState>
          ) : (
            // Packed, with the size left out below 1280 px: at 1024 the row's actions were off-screen.
            <ScrollBox label="Documents">
              <table className="ledger packed">
                <thead>
                  <tr>
                    <th>Document</th>
                    <th>Member</th>
                    <th>Category</th>
                    <th>Expires</th>
                    <th className="r hidden xl:table-cell">Size</th>
                    <th className="r">
                      <span className="sr-only">Actions</span>
                    </th>
                  </tr>
                </thead>
                <tbody>
                  {shown.map((row) => {
                    const expiry = expiryLabel(row.expiry_date, date);
                    return (
                      <tr key={row.id} className="row" onClick={() => void open(row)}>
                        <td className="py-2">
                          <div className="font-medium text-ink">{row.title}</div>
                          <div className="max-w-[240px] truncate font-mono text-[11.5px] text-muted" title={row.file_name}>
                            {row.file_name}
                          </div>
                        </td>
                        <td className="whitespace-nowrap">{memberName(members, row.member_id)}</td>
                        <td className="whitespace-nowrap">{row.category}</td>
                        <td>{expiry ? <Badge tone={expiry.expired ? "loss" : "outline"}>{expiry.text}</Badge> : "—"}</td>
                        <td className="r hidden xl:table-cell">{documentSizeText(row.size) ?? "—"}</td>
                        <td className="r" onClick={(event) => event.stopPropagation()}>
                          <div className="flex justify-end gap-0.5">
                            <Button size="sm" variant="ghost" onClick={() => void open(row)}>
                              Open
                            </Button>
                            <Button size="sm" variant="ghost" aria-label={`Save a copy of ${row.title}`} title="Save a copy" onClick={() => void saveCopy(row)}>
                              <Copy size={13} aria-hidden />
                            </Button>
                            <Button size="sm" variant="ghost" aria-label={`Edit ${row.title}`} title="Edit" onClick={() => setEditing(documentFormOf(row))}>
                              <Pencil size={13} aria-hidden />
                            </Button>
                            <Button size="sm" variant="ghost" aria-label={`Delete ${row.title}`} title="Delete" onClick={() => void remove(row)}>
                              <Trash2 size={13} aria-hidden />
                            </Button>
                          </div>
                        </td>
                      </tr>
                    );
                  })}
                </tbody>
              </table>
            </ScrollBox>
          )}
        </Card>
      </div>
      {editing && <DocumentDialog initial={editing} onClose={() => setEditing(null)} />}
    </div>
  );
}
