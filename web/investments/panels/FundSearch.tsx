import { Loader2 } from "lucide-react";
import { useCallback, useState } from "react";
import { searchMfSchemes } from "../../market";
import { api } from "../../data";
import { Input, Select } from "../../ui";
import { useResultListbox } from "../useResultListbox";
import { useTypedSearch } from "../useTypedSearch";
import { fundChoices, shareChoices } from "./fundChoices";
import type { PathChoice } from "./whatIfPath";

type SearchIn = "funds" | "shares";

const placeholders: Record<SearchIn, string> = { funds: "e.g. nifty index direct", shares: "e.g. Infosys, NIFTYBEES" };

/** Any fund or share as a comparison. */
export function FundSearch({ onPick }: { onPick: (choice: PathChoice) => void }) {
  const [searchIn, setSearchIn] = useState<SearchIn>("funds");
  const [text, setText] = useState("");
  const search = useCallback(
    async (query: string) => (searchIn === "funds" ? fundChoices(await searchMfSchemes(query)) : shareChoices(await api.search(query))),
    [searchIn],
  );
  const found = useTypedSearch(text, 300, search);
  const shown = found.tooShort ? [] : found.results;
  const listbox = useResultListbox(shown.length);
  const pick = (choice: PathChoice) => {
    setText("");
    listbox.focusBox();
    onPick(choice);
  };
  return (
    <div className="relative flex items-center gap-2">
      <Select aria-label="Search in" className="w-[140px]" value={searchIn} onChange={(event) => setSearchIn(event.target.value as SearchIn)}>
        <option value="funds">Funds</option>
        <option value="shares">Shares / ETFs</option>
      </Select>
      <div className="relative w-[240px]">
        <Input {...listbox.boxProps} aria-label="Search a fund or share" placeholder={placeholders[searchIn]} value={text} onChange={(event) => setText(event.target.value)} className="w-full pr-8" />
        {found.searching && <Loader2 size={14} aria-label="Searching" className="absolute top-2.5 right-2.5 animate-spin text-muted" />}
        {shown.length > 0 && (
          <ul
            {...listbox.listProps}
            className="absolute top-10 right-0 left-0 z-20 max-h-[260px] overflow-y-auto rounded-lg border border-border bg-elevated py-1 shadow-lg"
            aria-label="Search results"
          >
            {shown.map((choice, index) => (
              <li key={choice.kind === "mf" ? `mf:${choice.code}` : choice.kind === "symbol" ? `sym:${choice.symbol}` : choice.label} role="none">
                <button
                  type="button"
                  {...listbox.optionProps(index)}
                  onClick={() => pick(choice)}
                  className="block w-full cursor-pointer truncate px-3 py-1.5 text-left text-[13px] text-ink outline-none hover:bg-soft focus-visible:bg-soft"
                >
                  {choice.label}
                  {choice.kind === "symbol" && <span className="ml-2 font-mono text-[11.5px] text-muted">{choice.symbol}</span>}
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </div>
  );
}
