import { Plus } from "lucide-react";
import { useState } from "react";
import { type Bank, type RateCard, type RateScheme, slabLabel, type UserRateCard, useRateCards } from "../../finance";
import { errorMessage } from "../../data";
import { formatDate } from "../../format";
import { Badge, Button, Field, Modal, SegmentedControl, Select, useConfirm, useToast } from "../../ui";
import { RateCardEditor, schemeOptions } from "./RateCardEditor";
import { withCard, withoutCard } from "./rateCardEditor";
import { formatRatePct, schemeLabel } from "./rateCheck";

export type RateCardsDialogProps = {
  banks: readonly Bank[];
  bank: string;
  scheme: RateScheme;
  /** A bank with no cards: opens straight in the editor and closes once its card is saved. */
  newBankName?: string;
  onClose: () => void;
};

type Editing = { bank: string; newBankName: string | null; scheme: RateScheme; card?: RateCard };

/** The rate cards of each bank, the user's own among them, to look through, add to and correct. */
export function RateCardsDialog({ banks, bank: startBank, scheme: startScheme, newBankName, onClose }: RateCardsDialogProps) {
  const cards = useRateCards();
  const toast = useToast();
  const confirm = useConfirm();
  const sorted = [...banks].sort((a, b) => a.name.localeCompare(b.name));
  const [bankKey, setBankKey] = useState(startBank || sorted[0]?.bank || "");
  const [scheme, setScheme] = useState<RateScheme>(startScheme);
  const [selected, setSelected] = useState<string | null>(null);
  const [editing, setEditing] = useState<Editing | null>(newBankName !== undefined ? { bank: "", newBankName, scheme: startScheme } : null);
  const bank = banks.find((candidate) => candidate.bank === bankKey) ?? null;
  const list = (bank?.cards ?? []).filter((card) => card.scheme === scheme).sort((a, b) => (a.effective < b.effective ? 1 : -1));
  const card = list.find((candidate) => candidate.effective === selected) ?? null;

  const write = async (change: (stored: UserRateCard[]) => UserRateCard[], text: string) => {
    try {
      await cards.save(change);
      toast(text);
      return true;
    } catch (failure) {
      toast(errorMessage(failure), "err");
      return false;
    }
  };

  const saveCard = async (saved: UserRateCard, edited: Editing) => {
    const replacing = edited.card ? { bank: edited.bank, scheme: edited.scheme, effective: edited.card.effective } : undefined;
    if (!(await write((stored) => withCard(stored, saved, replacing), "Rate card saved"))) return;
    setEditing(null);
    if (newBankName !== undefined) {
      onClose();
      return;
    }
    setBankKey(saved.bank);
    setScheme(saved.scheme);
    setSelected(saved.effective);
  };

  const remove = async (removed: RateCard) => {
    const agreed = await confirm({ title: "Remove this card?", body: `The card from ${formatDate(removed.effective)} is removed from your rate cards.`, confirm: "Remove", danger: true });
    if (agreed && (await write((stored) => withoutCard(stored, { bank: bankKey, scheme, effective: removed.effective }), "Card removed"))) setSelected(null);
  };

  if (editing) {
    return (
      <RateCardEditor
        start={editing}
        banks={banks}
        initialCard={editing.card}
        onCancel={() => (newBankName !== undefined ? onClose() : setEditing(null))}
        onSave={(saved) => saveCard(saved, editing)}
      />
    );
  }

  return (
    <Modal
      open
      onClose={onClose}
      width={680}
      title="FD rate cards"
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Done
          </Button>
          <Button variant="primary" onClick={() => setEditing({ bank: bankKey, newBankName: null, scheme })}>
            <Plus size={14} /> Add a card
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-4">
        <div className="grid grid-cols-2 gap-4">
          <Field label="Bank">
            <Select
              value={bankKey}
              onChange={(event) => {
                setBankKey(event.target.value);
                setSelected(null);
              }}
            >
              {sorted.map((candidate) => (
                <option key={candidate.bank} value={candidate.bank}>
                  {candidate.name}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="Scheme">
            <SegmentedControl
              value={scheme}
              options={schemeOptions}
              onChange={(value) => {
                setScheme(value);
                setSelected(null);
              }}
            />
          </Field>
        </div>
        {list.length === 0 ? (
          <p className="text-[13px] text-muted">No {schemeLabel(scheme)} cards for this bank yet.</p>
        ) : (
          <div className="max-h-[380px] overflow-y-auto">
            <table className="ledger">
              <thead>
                <tr>
                  <th>In force from</th>
                  <th className="r">Lengths</th>
                  <th className="r">Top rate</th>
                  <th>Source</th>
                </tr>
              </thead>
              <tbody>
                {list.map((candidate) => (
                  <tr
                    key={candidate.effective}
                    className="row"
                    aria-selected={candidate.effective === selected}
                    onClick={() => setSelected(candidate.effective === selected ? null : candidate.effective)}
                  >
                    <td>
                      {formatDate(candidate.effective)}
                      {candidate.effective_basis === "snapshot" && <span title="The card doesn't print its start date; this is when it was first seen"> (seen)</span>}
                    </td>
                    <td className="r num">{candidate.slabs.length || "Not found"}</td>
                    <td className="r num">{candidate.slabs.length ? formatRatePct(Math.max(...candidate.slabs.map((slab) => slab.rate))) : "—"}</td>
                    <td>{candidate.user ? <Badge>Yours</Badge> : <Badge tone="outline">Bundled</Badge>}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        )}
        {card && (
          <div className="flex flex-col gap-2 rounded-lg border border-line p-3 text-[13px]">
            <div className="flex flex-wrap items-center gap-2">
              <span className="font-medium text-ink">Card from {formatDate(card.effective)}</span>
              <span className="flex-1" />
              {card.source && (
                <Button
                  size="sm"
                  variant="ghost"
                  onClick={() => void navigator.clipboard.writeText(card.source!).then(() => toast("Source link copied"))}
                >
                  Copy source link
                </Button>
              )}
              {card.user && (
                <>
                  <Button size="sm" onClick={() => setEditing({ bank: bankKey, newBankName: null, scheme, card })}>
                    Edit
                  </Button>
                  <Button
                    size="sm"
                    variant="danger"
                    onClick={() => void remove(card)}
                  >
                    Remove
                  </Button>
                </>
              )}
            </div>
            {card.note && <p className="text-muted">{card.note}</p>}
            {card.seen_until && <p className="text-muted">Last seen in force on {formatDate(card.seen_until)}.</p>}
            <ul className="grid grid-cols-2 gap-x-6 gap-y-1">
              {card.slabs.map((slab, i) => (
                <li key={i} className="flex justify-between gap-3">
                  <span className="text-ink-2">
                    {slabLabel(slab)}
                    {slab.special ? ` (${slab.special})` : ""}
                  </span>
                  <span className="num text-ink">{formatRatePct(slab.rate)}</span>
                </li>
              ))}
            </ul>
          </div>
        )}
      </div>
    </Modal>
  );
}
