// The import page: one file read on this computer, its preview, the import
// and its result, and the latest imports.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRef, useState } from "react";
import { useSearchParams } from "react-router";
import { refreshPrices } from "../market";
import { queryKeys, useInvalidateAll, useMembers } from "../app";
import { type Asset, errorMessage, listMembers } from "../data";
import { PageHeader, useToast } from "../ui";
import { type CasImportSummary, importCas } from "./cas";
import { CasImportPreview } from "./CasImportPreview";
import { CasImportResult } from "./CasImportResult";
import { type FdImportCounts, importFdRows, rememberFdMapping } from "./fd";
import { FdImportPreview } from "./FdImportPreview";
import { FdImportResult } from "./FdImportResult";
import { fdListView } from "./fdListView";
import { forgetImportCutOff, IMPORT_LOCKED_FIRST, importFailureText, importWasCutOff } from "./importCutOff";
import { ImportHints } from "./ImportHints";
import { type FdList, readImportFile, recentImports, WRONG_PDF_PASSWORD } from "./importFile";
import { importForOf, pickerTitle } from "./importTexts";
import { importNps, type NpsImportResult, npsImportTarget } from "./nps";
import { NpsImportPreview } from "./NpsImportPreview";
import { NpsImportResult as NpsResult } from "./NpsImportResult";
import { type CasStatement, type FdMapping, type NpsStatement, PdfPasswordError } from "./reading";
import { RecentImports } from "./RecentImports";
import { StatementPicker } from "./StatementPicker";

type Shown =
  | { kind: "none" }
  | { kind: "cas"; statement: CasStatement; selected: Set<number>; result: CasImportSummary | null }
  | { kind: "nps"; statement: NpsStatement; assets: Asset[]; result: NpsImportResult | null }
  | { kind: "fd"; list: FdList; mapping: FdMapping; bank: string; selected: Set<number>; result: FdImportCounts | null };

const NONE: Shown = { kind: "none" };

export function ImportPage() {
  const [params] = useSearchParams();
  const importFor = importForOf(params.get("for"));
  const members = useMembers().data ?? [];
  const imports = useQuery({ queryKey: queryKeys.imports, queryFn: recentImports });
  const client = useQueryClient();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();

  const [file, setFile] = useState<File | null>(null);
  const [askPassword, setAskPassword] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [shown, setShown] = useState<Shown>(NONE);
  const [memberId, setMemberId] = useState<number | null>(null);
  // A statement import the lock cut off before this page was drawn again.
  const [cutOff, setCutOff] = useState(importWasCutOff);
  // Each read takes a number; a read that finishes after a newer one began
  // is dropped, so the preview always belongs to the file named above it.
  const latestRead = useRef(0);
  // A long PDF is still being read when the user gives up on it: its
  // workers stop rather than read on for nobody.
  const reading = useRef<AbortController | null>(null);

  function reset() {
    reading.current?.abort();
    reading.current = null;
    latestRead.current += 1;
    setFile(null);
    setShown(NONE);
    setError(null);
    setAskPassword(false);
    setBusy(false);
  }

  async function read(chosen: File, password: string | undefined) {
    const readNumber = ++latestRead.current;
    const current = () => latestRead.current === readNumber;
    reading.current?.abort();
    const controller = new AbortController();
    reading.current = controller;
    setBusy(true);
    setError(null);
    try {
      // The family as stored, not as the page has it so far: a file chosen
      // before the members have loaded would otherwise go to no one.
      const family = await client.ensureQueryData({ queryKey: queryKeys.members, queryFn: listMembers });
      const got = await readImportFile(chosen, password, family, controller.signal);
      if (!current()) return;
      if (got.kind === "cas") {
        setShown({ kind: "cas", statement: got.statement, selected: new Set(got.statement.schemes.map((_, i) => i)), result: null });
        setMemberId(got.memberId);
      } else if (got.kind === "nps") {
        setShown({ kind: "nps", statement: got.statement, assets: got.assets, result: null });
        setMemberId(got.memberId);
      } else {
        const { list } = got;
        const view = fdListView(list.rows, list.header.headerRow, list.mapping, list.assets);
        setShown({ kind: "fd", list, mapping: list.mapping, bank: list.bank, selected: view.importable, result: null });
        setMemberId(list.memberId);
      }
      setAskPassword(false);
    } catch (failure) {
      if (!current()) return;
      if (failure instanceof PdfPasswordError) {
        setAskPassword(true);
        setError(failure.wrong ? WRONG_PDF_PASSWORD : null);
      } else {
        setError(errorMessage(failure));
      }
    } finally {
      if (current()) setBusy(false);
      if (reading.current === controller) reading.current = null;
    }
  }

  function choose(chosen: File) {
    forgetImportCutOff();
    setCutOff(false);
    reset();
    setFile(chosen);
    void read(chosen, undefined);
  }

  // The result is shown only while the page still shows what was imported;
  // the reads are refreshed either way, since a failing deposit or pension
  // import may have written part of its file. A statement import is one
  // transaction: cut off by the lock, the page says so after unlock.
  async function runImport(work: (show: (next: Shown) => void) => Promise<void>, statement = false) {
    const importedRead = latestRead.current;
    const show = (next: Shown) => {
      if (latestRead.current === importedRead) setShown(next);
    };
    setBusy(true);
    setError(null);
    try {
      await work(show);
    } catch (failure) {
      const text = statement ? await importFailureText(failure) : errorMessage(failure);
      if (text !== null && latestRead.current === importedRead) setError(text);
    } finally {
      setBusy(false);
      await client.invalidateQueries({ queryKey: queryKeys.imports });
      await invalidateAll();
    }
  }

  const fileName = file?.name ?? "";

  function body() {
    if (shown.kind === "fd") return fdSection(shown);
    if (shown.kind === "nps") return npsSection(shown);
    if (shown.kind === "cas") {
      if (shown.result) return <CasImportResult summary={shown.result} onAnother={reset} />;
      return (
        <CasImportPreview
          fileName={fileName}
          statement={shown.statement}
          members={members}
          memberId={memberId}
          onMember={setMemberId}
          selected={shown.selected}
          onSelected={(selected) => setShown({ ...shown, selected })}
          busy={busy}
          error={error}
          onCancel={reset}
          onImport={() =>
            void runImport(async (show) => {
              const schemes = shown.statement.schemes.filter((_, i) => shown.selected.has(i));
              const result = await importCas(shown.statement, memberId!, schemes, fileName);
              show({ ...shown, result });
              toast(`Imported ${result.schemes} ${result.schemes === 1 ? "holding" : "holdings"}`);
              await client.invalidateQueries({ queryKey: queryKeys.imports });
              try {
                await refreshPrices();
              } catch {
                // The statement's own NAVs stand until the next price run.
              }
            }, true)
          }
        />
      );
    }
    return (
      <div className="grid grid-cols-1 items-start gap-5 xl:grid-cols-[minmax(0,3fr)_minmax(0,2fr)]">
        <StatementPicker
          title={pickerTitle(file?.name ?? null, importFor)}
          onFile={choose}
          askPassword={askPassword && file != null}
          busy={busy}
          error={error}
          onPassword={(password) => file && void read(file, password)}
          onCancel={reset}
        />
        <ImportHints importFor={importFor} />
      </div>
    );
  }

  function npsSection(shown: Extract<Shown, { kind: "nps" }>) {
    if (shown.result) return <NpsResult result={shown.result} statement={shown.statement} onAnother={reset} />;
    return (
      <NpsImportPreview
        statement={shown.statement}
        fileName={fileName}
        members={members}
        memberId={memberId}
        onMember={setMemberId}
        target={npsImportTarget(shown.assets, shown.statement, memberId)}
        busy={busy}
        error={error}
        onCancel={reset}
        onImport={() =>
          void runImport(async (show) => {
            const result = await importNps(shown.statement, memberId!, fileName);
            show({ ...shown, result });
            toast(result.created ? "NPS account added" : "NPS account updated");
          })
        }
      />
    );
  }

  function fdSection(shown: Extract<Shown, { kind: "fd" }>) {
    const { list } = shown;
    const view = fdListView(list.rows, list.header.headerRow, shown.mapping, list.assets);
    if (shown.result) return <FdImportResult counts={shown.result} onAnother={reset} />;
    return (
      <FdImportPreview
        fileName={fileName}
        header={list.header}
        read={view.read}
        mapping={shown.mapping}
        onMapping={(mapping) =>
          setShown({ ...shown, mapping, selected: fdListView(list.rows, list.header.headerRow, mapping, list.assets).importable })
        }
        bank={shown.bank}
        onBank={(bank) => setShown({ ...shown, bank })}
        members={members}
        memberId={memberId}
        onMember={setMemberId}
        matches={view.matches}
        selected={shown.selected}
        onSelected={(selected) => setShown({ ...shown, selected })}
        busy={busy}
        error={error}
        onCancel={reset}
        onImport={() =>
          void runImport(async (show) => {
            const bank = shown.bank.trim();
            await rememberFdMapping(list.header.header, { mapping: shown.mapping, bank });
            const chosen = view.read.rows.filter((_, i) => shown.selected.has(i));
            const result = await importFdRows(chosen, bank, memberId!, fileName);
            show({ ...shown, result });
            toast("Fixed deposits imported");
          })
        }
      />
    );
  }

  return (
    <div className="flex flex-col gap-5">
      <PageHeader title="Import statements">
        Bring in your mutual funds and demat holdings from a CAS, your NPS balance from a Protean statement, or your fixed deposits from a bank's FD list. Files are read
        on this computer and never uploaded.
      </PageHeader>
      {cutOff && shown.kind === "none" && (
        <p role="status" className="text-[12.5px] text-warning">
          {IMPORT_LOCKED_FIRST}
        </p>
      )}
      {body()}
      <RecentImports rows={imports.data ?? []} />
    </div>
  );
}
