import { useState } from "react";
import { shortFundName } from "../dashboard";
import { schemeBaseWords } from "../finance";
import { type MfSchemeHit, refreshPrices, searchMfSchemes } from "../market";
import { errorMessage, type Instrument, linkAmfiCode } from "../data";
import { formatDate, formatNumber } from "../format";
import { Field, Input, Modal, useSingleFlight } from "../ui";
import { useTypedSearch } from "./useTypedSearch";

export type AmfiLinkDialogProps = { inst: Instrument; onClose: () => void; onLinked: (code: string) => void };

/** Ties a fund to the AMFI scheme whose daily NAV prices it. */
export function AmfiLinkDialog({ inst, onClose, onLinked }: AmfiLinkDialogProps) {
  const [query, setQuery] = useState(() => schemeBaseWords(inst.name, 3).join(" "));
  // One link at a time: a second click on a scheme while the first links would link again.
  const linking = useSingleFlight();
  const [error, setError] = useState("");
  const found = useTypedSearch<MfSchemeHit>(query, 250, searchMfSchemes);

  const link = (code: string) =>
    linking.run(async () => {
      setError("");
      try {
        await linkAmfiCode(inst.id, code);
        await refreshPrices();
        onLinked(code);
      } catch (failure) {
        // The scheme may already price another holding: the user picks again.
        setError(errorMessage(failure));
      }
    });

  let status: string | null = null;
  if (linking.pending) status = "Linking and fetching the NAV…";
  else if (found.searching) status = "Searching AMFI schemes…";
  else if (found.results.length === 0) status = found.tooShort ? "Type at least 2 characters." : "No matches.";

  return (
    <Modal open onClose={onClose} width={560} title="Link to an AMFI scheme">
      <div className="flex flex-col gap-3">
        <p className="text-[13px] text-ink-2">
          {shortFundName(inst.name)} takes its daily NAV from the scheme you pick. Match the plan (Direct or Regular) and option on your statement.
        </p>
        <Field label="Search AMFI schemes by name">
          <Input autoFocus placeholder="e.g. UTI Unit Linked" value={query} onChange={(event) => setQuery(event.target.value)} />
        </Field>
        {(error || found.error) && (
          <p role="alert" className="text-[13px] text-loss">
            {error || found.error}
          </p>
        )}
        {status ? (
          <p className="py-2 text-[13px] text-muted">{status}</p>
        ) : (
          <ul className="max-h-[320px] divide-y divide-line overflow-y-auto rounded-lg border border-border" aria-label="Schemes">
            {found.results.map((scheme) => (
              <li key={scheme.code}>
                <button
                  type="button"
                  onClick={() => void link(scheme.code)}
                  className="flex w-full cursor-pointer items-center justify-between gap-3 px-3 py-2 text-left hover:bg-soft"
                >
                  <span className="min-w-0">
                    <span className="block truncate text-[13.5px] text-ink">{scheme.name}</span>
                    <span className="block text-[12px] text-muted">
                      AMFI {scheme.code}
                      {scheme.code === inst.amfi_code && " · linked now"}
                    </span>
                  </span>
                  {scheme.nav !== null && (
                    <span className="num shrink-0 text-[12px] text-muted">
                      NAV {formatNumber(scheme.nav, 2)}
                      {scheme.nav_date && ` · ${formatDate(scheme.nav_date)}`}
                    </span>
                  )}
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </Modal>
  );
}
