#!/usr/bin/env node
// Makes the spreadsheet fixtures in tests/fixtures/sheets/: each workbook
// below saved by real spreadsheet tools, so the readers are tested against
// what those tools write.
//
//   LibreOffice (headless)  xlsx, xls and ods, from a flat ODF document
//   SheetJS (npm "xlsx")    xlsb, with shared strings and with inline strings
//   libxlsxwriter           xlsx
//
// It also leaves the Workbook streams of the xls files in tests/fuzz/seeds/,
// where the fuzz target starts from them (its xlsx, ods and xlsb seeds are
// the fixtures' parts, unpacked when it runs).
//
// Needs soffice (Debian: libreoffice-calc-nogui; only to make fixtures, the
// tests use the committed files), a C compiler and libxlsxwriter-dev.
// Run from anywhere: node scripts/make-sheet-fixtures.mjs [workbook...]
// (all workbooks when none is named).
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(root, 'tests', 'fixtures', 'sheets');
const fuzzSeeds = join(root, 'tests', 'fuzz', 'seeds');
const XLSX = createRequire(import.meta.url)(join(root, 'node_modules', 'xlsx'));

// Cells. Dates are ISO texts or, where LibreOffice is not asked to write the
// workbook, raw serials.
const text = (value) => ({ kind: 'text', value });
const number = (value) => ({ kind: 'number', value });
const date = (value) => ({ kind: 'date', value });
const datetime = (value) => ({ kind: 'datetime', value });
const bool = (value) => ({ kind: 'bool', value });
const error = (value) => ({ kind: 'error', value }); // 'NA' or 'DIV0'
const formula = (value) => ({ kind: 'formula', value }); // OpenFormula, for LibreOffice only
const blank = { kind: 'blank' }; // formatted, but holding no value

// A sheet: its name, where its rows start, and its rows (null for no cell).
// LibreOffice keeps 15 significant digits when it writes xlsx and ods, so
// every number here fits in 15.
const workbooks = {
  workbook: {
    writers: ['libreoffice', 'sheetjs', 'xlsxwriter'],
    sheets: [
      {
        name: 'Holdings',
        rows: [
          [text('Name'), text('Amount'), text('Opened'), text('Updated'), text('Active'), text('Note')],
          [text('Asha Rao'), number(1234), date('2023-03-15'), datetime('2023-03-15T10:30:00'), bool(true), text('\t  padded  ')],
          [text('साक्षी ₹ café 🙂'), number(1234.5), date('2024-02-29'), datetime('2024-02-29T23:59:59'), bool(false), error('NA')],
          [],
          [text('Ravi'), null, date('1999-12-31'), null, null, text('blank in between')],
          [number(1.5e20), number(1e15), number(123456789012345), number(-0.25), number(0.1), number(1e-7), number(250000), number(-17)],
          [text('x'), text('   '), error('DIV0')],
          [text(' \u00a0\u3000'), error('NA')],
          [text('Total'), number(2469.5)],
        ],
      },
      {
        name: 'Deposits ₹',
        top: 4,
        left: 2,
        // A formatted empty cell at A1 must not move the used range there.
        extra: [{ row: 0, column: 0, cell: blank }],
        rows: [
          [text('Bank'), text('Principal'), text('Opened')],
          [text('SBI'), number(100000), date('2022-04-01')],
          [text('HDFC — ₹'), number(250000.75), date('2021-12-31')],
          [text('ICICI'), blank, blank],
        ],
      },
      { name: 'Empty', rows: [] },
    ],
  },
  // SheetJS does not write the 1904 flag of xlsb workbooks.
  'dates-1904': {
    writers: ['libreoffice'],
    date1904: true,
    sheets: [
      {
        name: 'Dates',
        rows: [[date('1904-01-01'), date('2023-03-15'), datetime('2023-03-15T10:30:00'), number(42)]],
      },
    ],
  },
  // Enough rows for an xls Workbook stream beyond the mini stream (4096
  // bytes) and a shared string table that runs on in CONTINUE records;
  // formulas with text, boolean and number results; and identical rows and
  // cells, which ods writes once with a count.
  'many-rows': {
    writers: ['libreoffice'],
    sheets: [
      {
        name: 'Rows',
        rows: [
          ...Array.from({ length: 300 }, (_, i) => [text(`Row ${i + 1} — ${'détail '.repeat(4)}`), number((i + 1) * 1.5)]),
          [formula('of:=CONCATENATE("Row";" ";"formula")'), formula('of:=TRUE()'), formula('of:=2*3')],
          ...Array.from({ length: 5 }, () => [number(7), number(7), number(7)]),
        ],
      },
    ],
  },
  serials: {
    writers: ['xlsxwriter'],
    sheets: [{ name: 'Serials', rows: [[date(0.5), date(1), date(59), date(60), date(61), date(45000)]] }],
  },
};

// The spreadsheet serial of an ISO date or date-time (days since 1899-12-30,
// or since 1904-01-01); a number is a serial already.
function serial(value, date1904) {
  if (typeof value === 'number') return value;
  const [y, mo, d, h = 0, mi = 0, s = 0] = value.split(/[-T:]/).map(Number);
  const days = (Date.UTC(y, mo - 1, d, h, mi, s) - Date.UTC(1899, 11, 30)) / 86400000;
  return date1904 ? days - 1462 : days;
}

// Every cell with its zero-based position.
function cellsOf(sheet) {
  const cells = [...(sheet.extra ?? [])];
  sheet.rows.forEach((row, r) =>
    row.forEach((cell, c) => {
      if (cell) cells.push({ row: (sheet.top ?? 0) + r, column: (sheet.left ?? 0) + c, cell });
    }),
  );
  return cells.sort((a, b) => a.row - b.row || a.column - b.column);
}

// --- LibreOffice, from a flat ODF spreadsheet --------------------------------

const xml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// ODF collapses white space in a paragraph, so spaces and tabs are written
// as elements.
function paragraph(value) {
  const parts = value.match(/ +|\t|[^ \t]+/g) ?? [];
  return parts
    .map((part) => (part === '\t' ? '<text:tab/>' : part[0] === ' ' ? `<text:s text:c="${part.length}"/>` : xml(part)))
    .join('');
}

function odfCell({ kind, value }) {
  switch (kind) {
    case 'text':
      return `<table:table-cell office:value-type="string"><text:p>${paragraph(value)}</text:p></table:table-cell>`;
    case 'number':
      return `<table:table-cell office:value-type="float" office:value="${value}"/>`;
    case 'date':
      return `<table:table-cell table:style-name="date" office:value-type="date" office:date-value="${value}"/>`;
    case 'datetime':
      return `<table:table-cell table:style-name="datetime" office:value-type="date" office:date-value="${value}"/>`;
    case 'bool':
      return `<table:table-cell table:style-name="bool" office:value-type="boolean" office:boolean-value="${value}"/>`;
    case 'error':
      return `<table:table-cell table:formula="${value === 'NA' ? 'of:=NA()' : 'of:=1/0'}"/>`;
    case 'blank':
      return '<table:table-cell table:style-name="date"/>';
    case 'formula':
      return `<table:table-cell table:formula="${xml(value)}"/>`;
  }
  throw new Error(`unknown cell kind ${kind}`);
}

function flatOdf(book) {
  const tables = book.sheets.map((sheet) => {
    const rows = [];
    for (const { row, column, cell } of cellsOf(sheet)) {
      while (rows.length <= row) rows.push([]);
      while (rows[row].length < column) rows[row].push('<table:table-cell/>');
      rows[row].push(odfCell(cell));
    }
    const body = rows.map((cells) => `<table:table-row>${cells.join('') || '<table:table-cell/>'}</table:table-row>`);
    return `<table:table table:name="${xml(sheet.name)}">${body.join('\n') || '<table:table-row><table:table-cell/></table:table-row>'}</table:table>`;
  });
  const nullDate = book.date1904
    ? '<table:calculation-settings><table:null-date table:date-value="1904-01-01"/></table:calculation-settings>'
    : '';
  const ymd = '<number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/>';
  return `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N-date">${ymd}</number:date-style>
<number:date-style style:name="N-datetime">${ymd}<number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/></number:date-style>
<number:boolean-style style:name="N-bool"><number:boolean/></number:boolean-style>
<style:style style:name="date" style:family="table-cell" style:data-style-name="N-date"/>
<style:style style:name="datetime" style:family="table-cell" style:data-style-name="N-datetime"/>
<style:style style:name="bool" style:family="table-cell" style:data-style-name="N-bool"/>
</office:automatic-styles>
<office:body><office:spreadsheet>${nullDate}
${tables.join('\n')}
</office:spreadsheet></office:body></office:document>
`;
}

function writeWithLibreOffice(name, book, work) {
  const source = join(work, `${name}.fods`);
  writeFileSync(source, flatOdf(book));
  const profile = `file://${join(work, 'libreoffice-profile')}`;
  for (const [extension, filter] of [
    ['xlsx', 'Calc MS Excel 2007 XML'],
    ['xls', 'MS Excel 97'],
    ['ods', 'calc8'],
  ]) {
    execFileSync('soffice', [`-env:UserInstallation=${profile}`, '--headless', '--convert-to', `${extension}:${filter}`, '--outdir', work, source], { stdio: 'ignore' });
    copyFileSync(join(work, `${name}.${extension}`), join(out, `${name}-libreoffice.${extension}`));
  }
  const compoundFile = XLSX.CFB.read(readFileSync(join(out, `${name}-libreoffice.xls`)), { type: 'buffer' });
  writeFileSync(join(fuzzSeeds, `${name}-libreoffice.xls-workbook-stream`), XLSX.CFB.find(compoundFile, 'Workbook').content);
}

// --- SheetJS --------------------------------------------------------------------

const errorCodes = { NA: 0x2a, DIV0: 0x07 };

function sheetJsCell({ kind, value }, date1904) {
  switch (kind) {
    case 'text':
      return { t: 's', v: value };
    case 'number':
      return { t: 'n', v: value };
    case 'date':
      return { t: 'n', v: serial(value, date1904), z: 'yyyy-mm-dd' };
    case 'datetime':
      return { t: 'n', v: serial(value, date1904), z: 'yyyy-mm-dd hh:mm' };
    case 'bool':
      return { t: 'b', v: value };
    case 'error':
      return { t: 'e', v: errorCodes[value] };
    case 'blank':
      return { t: 'z', z: 'yyyy-mm-dd' };
  }
  throw new Error(`unknown cell kind ${kind}`);
}

function writeWithSheetJs(name, book) {
  const workbook = XLSX.utils.book_new();
  workbook.Workbook = { WBProps: { date1904: Boolean(book.date1904) } };
  for (const sheet of book.sheets) {
    const worksheet = {};
    let last = { r: 0, c: 0 };
    for (const { row, column, cell } of cellsOf(sheet)) {
      worksheet[XLSX.utils.encode_cell({ r: row, c: column })] = sheetJsCell(cell, book.date1904);
      last = { r: Math.max(last.r, row), c: Math.max(last.c, column) };
    }
    worksheet['!ref'] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: last });
    XLSX.utils.book_append_sheet(workbook, worksheet, sheet.name);
  }
  const options = { bookType: 'xlsb', compression: true, sheetStubs: true };
  XLSX.writeFile(workbook, join(out, `${name}-sheetjs.xlsb`), { ...options, bookSST: true });
  if (name === 'workbook') XLSX.writeFile(workbook, join(out, `${name}-sheetjs-inline-strings.xlsb`), options);
}

// --- libxlsxwriter -----------------------------------------------------------------

const hex = (s) => Buffer.from(s, 'utf8').toString('hex');

function xlsxWriterLine(row, column, { kind, value }) {
  const field = {
    text: () => hex(value),
    number: () => String(value),
    date: () => String(serial(value, false)),
    datetime: () => String(serial(value, false)),
    bool: () => (value ? '1' : '0'),
    error: () => value,
    blank: () => '-',
  }[kind]();
  return ['cell', row, column, kind, field].join('\t');
}

function writeWithXlsxWriter(name, book, work) {
  const program = join(work, 'make-sheet-fixtures-xlsxwriter');
  const flags = execFileSync('pkg-config', ['--cflags', '--libs', 'xlsxwriter']).toString().trim().split(/\s+/);
  execFileSync('cc', ['-O1', '-o', program, join(root, 'scripts', 'make-sheet-fixtures.c'), ...flags], { stdio: 'inherit' });
  const lines = book.sheets.flatMap((sheet) => [
    ['sheet', hex(sheet.name)].join('\t'),
    ...cellsOf(sheet).map(({ row, column, cell }) => xlsxWriterLine(row, column, cell)),
  ]);
  execFileSync(program, [join(out, `${name}-xlsxwriter.xlsx`)], { input: lines.join('\n') + '\n', stdio: ['pipe', 'inherit', 'inherit'] });
}

const work = mkdtempSync(join(tmpdir(), 'sheet-fixtures-'));
try {
  mkdirSync(out, { recursive: true });
  mkdirSync(fuzzSeeds, { recursive: true });
  const wanted = process.argv.slice(2);
  for (const [name, book] of Object.entries(workbooks)) {
    if (wanted.length > 0 && !wanted.includes(name)) continue;
    if (book.writers.includes('libreoffice')) writeWithLibreOffice(name, book, work);
    if (book.writers.includes('sheetjs')) writeWithSheetJs(name, book);
    if (book.writers.includes('xlsxwriter')) writeWithXlsxWriter(name, book, work);
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
