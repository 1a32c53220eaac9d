import { ArrowLeft } from "lucide-react";
import { useCallback, useState } from "react";
import { KindPicker } from "../charts";
import { shortFundName } from "../dashboard";
import { refreshPrices, searchMfSchemes } from "../market";
import { quoteCurrencyOf } from "../finance";
import { useAppContext, useInvalidateAll, useMembers } from "../app";
import { api, errorMessage, type InstrumentInput } from "../data";
import { formatNumber } from "../format";
import { Button, Field, Input, Modal, Select, useSingleFlight, useToast } from "../ui";
import { type AddKind, addKinds, type AddResult, fundResults, marketResults } from "./addInvestmentKinds";
import { TransactionDialog } from "./TransactionDialog";
import { useResultListbox } from "./useResultListbox";
import { useTypedSearch } from "./useTypedSearch";

type Picked = { instrument: InstrumentInput; memberId: number; result: AddResult };

/** Finds a fund or share and asks for its first transaction, which stores its instrument. */
export function AddInvestmentDialog({ onClose }: { onClose: () => void }) {
  const { memberId: inView } = useAppContext();
  const { data: members = [] } = useMembers();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const [kind, setKind] = useState<AddKind | null>(null);
  const [query, setQuery] = useState("");
  const [chosenMember, setChosenMember] = useState<number | null>(inView);
  // One pick at a time: a double click on a result would ask for its currency twice over.
  const picking = useSingleFlight();
  const [pickError, setPickError] = useState("");
  const [picked, setPicked] = useState<Picked | null>(null);
  const memberId = chosenMember ?? members[0]?.id ?? null;

  const search = useCallback(
    async (text: string): Promise<AddResult[]> => {
      if (kind === "mf") return fundResults(await searchMfSchemes(text));
      return marketResults(kind!, await api.search(text));
    },
    [kind],
  );
  const found = useTypedSearch(query, 300, kind ? search : null);
  const listbox = useResultListbox(found.searching ? 0 : found.results.length);

  const pick = (result: AddResult) =>
    picking.run(async () => {
      if (memberId === null) return;
      setPickError("");
      try {
        let currency = result.currency;
        if (result.symbol && currency !== "INR") currency = (await quoteCurrencyOf(result.symbol)) ?? currency;
        const instrument: InstrumentInput = {
          kind: result.kind,
          name: result.name,
          isin: result.isin,
          amfi_code: result.amfiCode,
          symbol: result.symbol,
          exchange: result.exchange,
          currency,
          country: result.country,
        };
        setPicked({ instrument, memberId, result: { ...result, currency } });
      } catch (failure) {
        setPickError(errorMessage(failure));
      }
    });

  if (picked)
    return (
      <TransactionDialog
        instrumentId={null}
        newInstrument={picked.instrument}
        memberId={picked.memberId}
        currency={picked.result.currency}
        lastPrice={picked.result.price}
        title={`First transaction · ${shortFundName(picked.result.name)}`}
        allowSip={picked.result.kind === "mf"}
        onClose={onClose}
        onSaved={(saved) => {
          void invalidateAll();
          // The first price comes in the background, for the instrument the save stored.
          refreshPrices().then(invalidateAll, () => undefined);
          toast(saved === "sip" ? "SIP set up · past instalments are being added" : "Investment added");
          onClose();
        }}
      />
    );

  const meta = addKinds.find((entry) => entry.key === kind);
  return (
    <Modal open onClose={onClose} width={560} title={meta ? meta.label : "Add investment"}>
      {!meta ? (
        <div className="flex flex-col gap-3">
          <p className="text-[13px] text-ink-2">What would you like to add?</p>
          <KindPicker options={addKinds} onPick={(key) => setKind(key as AddKind)} />
          <p className="text-[12px] text-muted">Have a CAS statement? Import it instead to bring in every fund and demat holding at once.</p>
        </div>
      ) : (
        <div className="flex flex-col gap-3">
          <div>
            <Button variant="ghost" size="sm" onClick={() => setKind(null)}>
              <ArrowLeft aria-hidden="true" size={14} /> Back
            </Button>
          </div>
          <div className="grid grid-cols-[1fr_180px] gap-3">
            <Input
              {...listbox.boxProps}
              autoFocus
              aria-label="Search"
              placeholder={meta.placeholder}
              value={query}
              onChange={(event) => setQuery(event.target.value)}
            />
            <Field label="Belongs to">
              <Select value={memberId ?? ""} onChange={(event) => setChosenMember(Number(event.target.value))}>
                {members.map((member) => (
                  <option key={member.id} value={member.id}>
                    {member.name}
                  </option>
                ))}
              </Select>
            </Field>
          </div>
          {(found.error || pickError) && (
            <p role="alert" className="text-[13px] text-loss">
              {pickError || found.error}
            </p>
          )}
          <ResultList kind={kind!} found={found} listbox={listbox} busy={picking.pending} onPick={(result) => void pick(result)} />
        </div>
      )}
    </Modal>
  );
}

type ResultListProps = {
  kind: AddKind;
  found: ReturnType<typeof useTypedSearch<AddResult>>;
  listbox: ReturnType<typeof useResultListbox>;
  busy: boolean;
  onPick: (result: AddResult) => void;
};

function ResultList({ kind, found, listbox, busy, onPick }: ResultListProps) {
  if (found.searching) return <p className="py-3 text-[13px] text-muted">{kind === "mf" ? "Searching AMFI schemes…" : "Searching…"}</p>;
  if (found.results.length === 0) return <p className="py-3 text-[13px] text-muted">{found.tooShort ? "Type at least 2 characters." : "No matches."}</p>;
  return (
    <ul {...listbox.listProps} className="max-h-[320px] divide-y divide-line overflow-y-auto rounded-lg border border-border" aria-label="Results">
      {found.results.map((result, index) => {
        const code = result.symbol ?? (result.amfiCode ? `AMFI ${result.amfiCode}` : "");
        return (
          <li key={`${result.amfiCode ?? ""}-${result.symbol ?? ""}`} role="none">
            <button
              type="button"
              {...listbox.optionProps(index)}
              disabled={busy}
              onClick={() => onPick(result)}
              className="flex w-full cursor-pointer items-center justify-between gap-3 px-3 py-2 text-left outline-none hover:bg-soft focus-visible:bg-soft focus-visible:ring-2 focus-visible:ring-primary/60 focus-visible:ring-inset disabled:cursor-wait"
            >
              <span className="min-w-0">
                <span className="block truncate text-[13.5px] text-ink">{result.name}</span>
                <span className="block text-[12px] text-muted">
                  {code}
                  {result.exchange && ` · ${result.exchange}`}
                </span>
              </span>
              {result.price !== null && <span className="num shrink-0 text-[12px] text-muted">NAV {formatNumber(result.price, 2)}</span>}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
