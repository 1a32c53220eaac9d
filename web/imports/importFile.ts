// Reading one dropped file and telling which statement it is: CSV and
// spreadsheets are a pension statement or a deposit list; a PDF is a bank's
// deposit summary, a pension statement or a consolidated account statement.
import { type Asset, api, dbQuery, type Member } from "../data";
import { loadFdAssets, savedFdMapping } from "./fd";
import { loadNpsAssets, npsMemberFor } from "./nps";
import {
  bankFdSummaryRows,
  bankFromText,
  type CasInvestor,
  type CasStatement,
  type FdHeader,
  type FdMapping,
  findFdHeader,
  isBankFdSummary,
  likelyFdHeader,
  isNpsStatement,
  type NpsStatement,
  parseCas,
  parseCsv,
  parseNpsCsv,
  parseNpsPdf,
  pdfTextLines,
  readFdRows,
} from "./reading";

export const NOT_A_SHEET_STATEMENT =
  "This file isn't an NPS statement or a list of fixed deposits. An FD list needs a row of headings with the amount, rate, opening date and maturity date. CAS statements are PDFs.";

export const WRONG_PDF_PASSWORD =
  "That password didn't open it. CAMS/KFintech use the password you set when requesting it; NSDL/CDSL use your PAN in capitals.";

// Each kind by its extension, which Chromium matches, and by its MIME type:
// WebKitGTK hands the desktop's dialog the types alone.
export const ACCEPTED_FILES = [
  ".pdf",
  "application/pdf",
  ".csv",
  "text/csv",
  ".xls",
  "application/vnd.ms-excel",
  ".xlsx",
  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
  ".xlsb",
  "application/vnd.ms-excel.sheet.binary.macroEnabled.12",
  ".ods",
  "application/vnd.oasis.opendocument.spreadsheet",
].join(",");

/** The same sentence the native reader gives a spreadsheet of no bytes. */
export const EMPTY_FILE = "The file is empty.";

// Read by the native spreadsheet reader, which knows all four formats.
const SPREADSHEET_EXTENSIONS = new Set(["xls", "xlsx", "xlsb", "ods"]);


export type FdList = {
  rows: string[][];
  header: FdHeader;
  mapping: FdMapping;
  bank: string;
  assets: Asset[];
  memberId: number | null;
};

export type ImportRead =
  | { kind: "cas"; statement: CasStatement; memberId: number | null }
  | { kind: "nps"; statement: NpsStatement; assets: Asset[]; memberId: number | null }
  | { kind: "fd"; list: FdList };

export type ImportFile = Pick<File, "name" | "arrayBuffer">;

type Members = readonly Pick<Member, "id" | "name" | "pan">[];

const firstMember = (members: Members) => members[0]?.id ?? null;

/** "XLSX" reads as "xlsx"; a name without a dot is read as a PDF. */
export function fileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
}

/** The member whose PAN is the investor's, else whose name is (ignoring case), else the first. */
export function casMemberFor(members: Members, investor: CasInvestor): number | null {
  const pan = investor.pan?.toUpperCase();
  const name = investor.name?.trim().toLowerCase();
  const match =
    (pan ? members.find((member) => member.pan?.trim().toUpperCase() === pan) : undefined) ??
    (name ? members.find((member) => member.name.trim().toLowerCase() === name) : undefined);
  return match?.id ?? firstMember(members);
}

/**
 * The deposit list in the rows with its preview's starting state, or null
 * when there is no heading row. Headings the reader does not place still
 * open the preview, whose column picker then asks for them.
 */
export async function tryFdList(rows: string[][], fileName: string, members: Members): Promise<FdList | null> {
  const header = findFdHeader(rows) ?? likelyFdHeader(rows);
  if (!header) return null;
  const saved = await savedFdMapping(header.header);
  const mapping = saved?.mapping ?? header.mapping;
  const holder = readFdRows(rows, header.headerRow, mapping).rows.find((row) => row.holder)?.holder;
  const assets = await loadFdAssets();
  const bank = saved?.bank || bankFromText(rows, header.headerRow, fileName);
  const memberId = (holder ? npsMemberFor(members, [], { pran: "", name: holder }) : null) ?? firstMember(members);
  return { rows, header: { ...header, mapping }, mapping, bank, assets, memberId };
}

async function pensionRead(statement: NpsStatement, members: Members): Promise<ImportRead> {
  const assets = await loadNpsAssets();
  return { kind: "nps", statement, assets, memberId: npsMemberFor(members, assets, statement) ?? firstMember(members) };
}

const headText = (rows: string[][]) =>
  rows
    .slice(0, 20)
    .map((row) => row.join(" "))
    .join("\n");

/**
 * Reads and classifies the file. Throws `PdfPasswordError` for a locked or
 * wrongly unlocked PDF, `EMPTY_FILE` for a file of no bytes,
 * `NOT_A_SHEET_STATEMENT` for a sheet of neither kind, the readers' and
 * parsers' own sentences, and the signal's reason when it stops a PDF's read.
 */
export async function readImportFile(file: ImportFile, password: string | undefined, members: Members, signal?: AbortSignal): Promise<ImportRead> {
  const extension = fileExtension(file.name);
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!bytes.length) throw new Error(EMPTY_FILE);
  if (extension === "csv" || SPREADSHEET_EXTENSIONS.has(extension)) {
    const rows = extension === "csv" ? parseCsv(new TextDecoder().decode(bytes)) : await api.sheetRows(bytes);
    if (isNpsStatement(headText(rows))) return pensionRead(parseNpsCsv(rows, extension === "csv" ? "csv" : "sheet"), members);
    const list = await tryFdList(rows, file.name, members);
    if (!list) throw new Error(NOT_A_SHEET_STATEMENT);
    return { kind: "fd", list };
  }
  const lines = await pdfTextLines(bytes, password || undefined, { signal });
  if (isBankFdSummary(lines)) {
    const list = await tryFdList(bankFdSummaryRows(lines), file.name, members);
    if (list) return { kind: "fd", list };
  }
  if (isNpsStatement(lines.slice(0, 60).join("\n"))) return pensionRead(parseNpsPdf(lines), members);
  const statement = parseCas(lines);
  return { kind: "cas", statement, memberId: casMemberFor(members, statement.investor) };
}

export type ImportRow = { id: number; file_name: string | null; format: string | null; investor: string | null; stats: string | null; imported_at: string };

export const recentImports = () => dbQuery<ImportRow>("SELECT * FROM imports ORDER BY imported_at DESC LIMIT 20");
