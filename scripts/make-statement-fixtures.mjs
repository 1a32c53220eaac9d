#!/usr/bin/env node
// Makes the statement fixtures in web/imports/fixtures/: consolidated
// account statements, pension statements and deposit lists as PDF, CSV,
// xlsx and xls, each beside the JSON of what reading it must give.
//
// PDFs are drawn text item by text item at explicit positions with DejaVu
// Sans (a TrueType font with "₹"), as statement printers do, some items a
// point off their row's baseline. Locked ones use the standard security
// handler (AES). Spreadsheets are written by SheetJS (npm "xlsx") with real
// date cells.
//
// Needs pdfkit, which the project does not install (only to make fixtures;
// the tests use the committed files):
//   npm install --prefix /tmp/pdfkit pdfkit@0.21
//   PDFKIT_PREFIX=/tmp/pdfkit node scripts/make-statement-fixtures.mjs
import { createWriteStream, mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(root, 'web', 'imports', 'fixtures');
const requireHere = createRequire(import.meta.url);
const XLSX = requireHere(join(root, 'node_modules', 'xlsx'));
const pdfkitPrefix = process.env.PDFKIT_PREFIX;
if (!pdfkitPrefix) throw new Error('Set PDFKIT_PREFIX to the folder pdfkit was installed into (see the top of this file).');
const PDFDocument = createRequire(join(pdfkitPrefix, 'node_modules', 'x.js'))('pdfkit');
const FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';

mkdirSync(out, { recursive: true });

// ---------------------------------------------------------------- drawing

const LINE_GAP = 12;
const TOP = 50;

/**
 * pages: lists of lines; a line is a list of cells [x, text] or
 * [x, text, dy] (dy moves the item down by that many points), or a plain
 * text drawn at the left margin.
 */
function drawPdf(name, pages, { userPassword, fontSize = 7 } = {}) {
  return new Promise((resolve, reject) => {
    const doc = new PDFDocument({
      size: 'A4',
      margin: 0,
      autoFirstPage: false,
      pdfVersion: '1.7ext3',
      info: { Title: name, Producer: 'Corvane fixtures', Creator: 'Corvane fixtures', CreationDate: new Date(Date.UTC(2024, 3, 1)) },
      ...(userPassword ? { userPassword, ownerPassword: `${userPassword}-owner` } : {}),
    });
    const stream = createWriteStream(join(out, name));
    stream.on('finish', resolve);
    stream.on('error', reject);
    doc.pipe(stream);
    doc.registerFont('body', FONT);
    for (const lines of pages) {
      doc.addPage();
      doc.font('body').fontSize(fontSize);
      lines.forEach((line, i) => {
        const cells = typeof line === 'string' ? [[40, line]] : line;
        for (const [x, text, dy = 0] of cells) doc.text(text, x, TOP + i * LINE_GAP + dy, { lineBreak: false });
      });
    }
    doc.end();
  });
}

function writeJson(name, value) {
  writeFileSync(join(out, name), `${JSON.stringify(value, null, 2)}\n`);
}

const csvCell = (text) => (/[",\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text);
function writeCsv(name, rows) {
  writeFileSync(join(out, name), rows.map((row) => row.map(csvCell).join(',')).join('\r\n') + '\r\n');
}

/** Days since 1899-12-30 of an ISO date: a spreadsheet date serial. */
const serial = (iso) => Date.parse(`${iso}T00:00:00Z`) / 86400000 + 25569;
const dateCell = (iso) => ({ t: 'n', v: serial(iso), z: 'dd-mmm-yyyy' });
const percentCell = (fraction) => ({ t: 'n', v: fraction, z: '0.00%' });

function writeSheet(name, rows, bookType, merges = []) {
  const sheet = XLSX.utils.aoa_to_sheet(rows.map((row) => row.map((cell) => (typeof cell === 'object' && cell ? null : cell))));
  if (merges.length) sheet['!merges'] = merges;
  rows.forEach((row, r) =>
    row.forEach((cell, c) => {
      if (cell && typeof cell === 'object') sheet[XLSX.utils.encode_cell({ r, c })] = cell;
    }),
  );
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, sheet, 'Sheet1');
  writeFileSync(join(out, name), XLSX.write(book, { type: 'buffer', bookType }));
}

// ------------------------------------------ registrars' statement (locked)

const CAS_PASSWORD = 'asha@2024';
// Columns of a transaction row: date, description, amount, units, price, balance.
const T = [40, 95, 300, 370, 430, 500];
const txnRow = (...cells) => cells.map((text, i) => [T[i], text, i === 3 ? 1 : 0]);

const casPages = [
  [
    [[200, 'Consolidated Account Statement']],
    [[200, '01-Apr-2023 To 31-Mar-2024']],
    'This statement also lists units held in demat form with NSDL and CDSL.',
    [[40, 'Email Id :'], [85, 'asha.rao@example.in']],
    '',
    'ASHA RAO',
    '12 MG Road, Bengaluru 560001',
    [[40, 'Folio No: 1234567 / 89'], [200, 'PAN: ABCDE1234F'], [300, 'KYC: OK']],
    [[40, 'Nominee 1: RAVI RAO'], [200, 'Nominee 2: MEERA RAO']],
    [[40, 'B205RG-Axis Bluechip Fund - Direct Growth (Non-Demat) - ISIN: INF846K01DP8'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    txnRow('Date', 'Transaction', 'Amount (INR)', 'Units', 'Price (INR)', 'Unit Balance'),
    txnRow('05-Apr-2023', 'Purchase - Systematic Investment', '5,000.00', '100.000', '50.0000', '100.000'),
    txnRow('05-May-2023', 'Purchase - Systematic Investment', '5,000.00', '100.000', '50.0000', '200.000'),
    txnRow('05-May-2023', 'Purchase - Systematic Investment', '5,000.00', '100.000', '50.0000', '300.000'),
    [[T[0], '05-May-2023'], [T[1], '*** Stamp Duty ***'], [T[2], '0.75']],
    [[T[0], '10-Jun-2023'], [T[1], 'Bonus Units Allotted'], [T[3], '30.000'], [T[4], '0.00'], [T[5], '330.000']],
    txnRow('12-Jul-2023', 'IDCW Reinvestment @ Rs.1.00 per unit', '500.00', '9.091', '55.0000', '339.091'),
    txnRow('14-Aug-2023', 'Switch Out - To Axis Liquid Fund', '(2,750.00)', '(50.000)', '55.0000', '289.091'),
    [
      [40, 'Closing Unit Balance: 289.091'],
      [170, 'NAV on 29-Mar-2024: INR 60.0000'],
      [300, 'Total Cost Value: 12,750.00'],
      [410, 'Market Value on 29-Mar-2024: INR 17,345.46'],
    ],
    '',
    [[40, 'B206DG-Axis Liquid Fund - Direct Growth - ISIN: INF846K01CH7'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 10.000',
    txnRow('14-Aug-2023', 'Switch In - From Axis Bluechip Fund', '2,750.00', '1.000', '2,750.0000', '11.000'),
    [[T[0], '12-Sep-2023'], [T[1], 'IDCW Paid'], [T[2], '150.00']],
    [
      [40, 'Closing Unit Balance: 11.500'],
      [170, 'NAV on 29-Mar-2024: INR 2,800.0000'],
      [300, 'Cost Value: 29,750.00'],
      [410, 'Market Value on 29-Mar-2024: INR 32,200.00'],
    ],
  ],
  [
    [[40, 'Folio No: 9876543210'], [200, 'KYC: OK']],
    [[40, 'Nominee 1: RAVI RAO']],
    [[40, 'HDFC Flexi Cap Fund - Regular Plan - Growth (Advisor: ARN-0155) - ISIN: INF179K01608'], [400, 'Registrar : CAMS']],
    'Opening Unit Balance: 0.000',
    txnRow('15-Jan-2024', 'Purchase', '10,000.00', '6.250', '1,600.0000', '6.250'),
    txnRow('20-Feb-2024', 'Redemption', '(3,300.00)', '(2.000)', '1,650.0000', '4.250'),
    [
      [40, 'Closing Unit Balance: 4.250'],
      [170, 'NAV on 29-Mar-2024: INR 1,700.0000'],
      [300, 'Total Cost Value: 6,800.00'],
      [410, 'Market Value on 29-Mar-2024: INR 7,225.00'],
    ],
    'Page 2 of 2',
  ],
];

// The registrars' summary of the same folios: each scheme with its closing
// balance only, no transaction table and no opening line.
const summaryClosing = (units, nav, cost, value) => [
  [40, `Closing Unit Balance: ${units}`],
  [170, `NAV on 29-Mar-2024: INR ${nav}`],
  [300, `Total Cost Value: ${cost}`],
  [410, `Market Value on 29-Mar-2024: INR ${value}`],
];
const casSummaryPages = [
  [
    [[200, 'Consolidated Account Summary']],
    [[200, 'As on 31-Mar-2024']],
    [[40, 'Email Id :'], [85, 'asha.rao@example.in']],
    '',
    'ASHA RAO',
    [[40, 'Folio No: 1234567 / 89'], [200, 'PAN: ABCDE1234F'], [300, 'KYC: OK']],
    [[40, 'Nominee 1: RAVI RAO'], [200, 'Nominee 2: MEERA RAO']],
    [[40, 'B205RG-Axis Bluechip Fund - Direct Growth (Non-Demat) - ISIN: INF846K01DP8'], [400, 'Registrar : KFINTECH']],
    summaryClosing('289.091', '60.0000', '12,750.00', '17,345.46'),
    [[40, 'B206DG-Axis Liquid Fund - Direct Growth - ISIN: INF846K01CH7'], [400, 'Registrar : KFINTECH']],
    summaryClosing('11.500', '2,800.0000', '29,750.00', '32,200.00'),
    [[40, 'Folio No: 9876543210'], [200, 'KYC: OK']],
    [[40, 'Nominee 1: RAVI RAO']],
    [[40, 'HDFC Flexi Cap Fund - Regular Plan - Growth - ISIN: INF179K01608'], [400, 'Registrar : CAMS']],
    summaryClosing('4.250', '1,700.0000', '6,800.00', '7,225.00'),
  ],
];
const summaryScheme = (fields) => ({
  kind: 'mf',
  nominees: ['RAVI RAO', 'MEERA RAO'],
  folio: '1234567/89',
  registrar: 'KFINTECH',
  txns: [],
  openingUnits: 0,
  navDate: '2024-03-29',
  ...fields,
});
const casSummaryExpected = {
  kind: 'cas',
  statement: {
    format: 'CAMS_KFIN',
    investor: { name: 'ASHA RAO', pan: 'ABCDE1234F', email: 'asha.rao@example.in' },
    period: { from: null, to: null },
    schemes: [
      summaryScheme({ name: 'Axis Bluechip Fund - Direct Growth', isin: 'INF846K01DP8', closingUnits: 289.091, nav: 60, cost: 12750, value: 17345.46 }),
      summaryScheme({ name: 'Axis Liquid Fund - Direct Growth', isin: 'INF846K01CH7', closingUnits: 11.5, nav: 2800, cost: 29750, value: 32200 }),
      summaryScheme({
        name: 'HDFC Flexi Cap Fund - Regular Plan - Growth',
        isin: 'INF179K01608',
        folio: '9876543210',
        registrar: 'CAMS',
        nominees: ['RAVI RAO'],
        closingUnits: 4.25,
        nav: 1700,
        cost: 6800,
        value: 7225,
      }),
    ],
    warnings: [
      "This is a summary statement: it gives each holding's balance only, so its holdings are added as held on the statement date and returns start from that date.",
    ],
  },
};

// Units that change hands without a sale. A scheme merged into another:
// the old scheme's "Switch Out - Merger" and the new one's "Switch In -
// Merger", whose closing line prints the cost carried over. A transmission:
// the late holder's statement sends the units on, the nominee's receives
// them, each from its own registrar's statement.
const registrarsHead = (name, email, period) => [
  [[200, 'Consolidated Account Statement']],
  [[200, period]],
  [[40, 'Email Id :'], [85, email]],
  '',
  name,
];
const passedHeading = txnRow('Date', 'Transaction', 'Amount (INR)', 'Units', 'Price (INR)', 'Unit Balance');
const closingLine = (units, navDate, nav, cost, value) => [
  [40, `Closing Unit Balance: ${units}`],
  [170, `NAV on ${navDate}: INR ${nav}`],
  ...(cost ? [[300, `Total Cost Value: ${cost}`]] : []),
  [410, `Market Value on ${navDate}: INR ${value}`],
];
const mergerPages = [
  [
    ...registrarsHead('ASHA RAO', 'asha.rao@example.in', '01-Apr-2024 To 31-Mar-2025'),
    [[40, 'Folio No: 5544332 / 11'], [200, 'PAN: ABCDE1234F'], [300, 'KYC: OK']],
    [[40, 'Nominee 1: RAVI RAO']],
    [[40, 'K105LC-Kestrel Large Cap Fund - Direct Growth - ISIN: INF0KS005019'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    passedHeading,
    txnRow('10-Apr-2024', 'Purchase', '12,500.00', '500.000', '25.0000', '500.000'),
    txnRow('10-Jul-2024', 'Purchase', '12,498.75', '450.000', '27.7750', '950.000'),
    txnRow('15-Nov-2024', 'Switch Out - Merger', '(31,248.00)', '(950.000)', '32.8926', '0.000'),
    closingLine('0.000', '31-Mar-2025', '33.1000', '0.00', '0.00'),
    [[40, 'K106BC-Kestrel Bluechip Fund - Direct Growth - ISIN: INF0KS006017'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    passedHeading,
    txnRow('15-Nov-2024', 'Switch In - Merger', '31,248.00', '1,249.920', '25.0000', '1,249.920'),
    closingLine('1,249.920', '31-Mar-2025', '26.0000', '24,998.75', '32,497.92'),
  ],
];
const passedScheme = (fields) => ({
  kind: 'mf',
  registrar: 'KFINTECH',
  openingUnits: 0,
  navDate: '2025-03-31',
  ...fields,
});
const mergerExpected = {
  kind: 'cas',
  statement: {
    format: 'CAMS_KFIN',
    investor: { name: 'ASHA RAO', pan: 'ABCDE1234F', email: 'asha.rao@example.in' },
    period: { from: '2024-04-01', to: '2025-03-31' },
    schemes: [
      passedScheme({
        name: 'Kestrel Large Cap Fund - Direct Growth',
        isin: 'INF0KS005019',
        folio: '5544332/11',
        nominees: ['RAVI RAO'],
        txns: [
          { date: '2024-04-10', description: 'Purchase', type: 'buy', amount: 12500, units: 500, price: 25, balance: 500 },
          { date: '2024-07-10', description: 'Purchase', type: 'buy', amount: 12498.75, units: 450, price: 27.775, balance: 950 },
          { date: '2024-11-15', description: 'Switch Out - Merger', type: 'merger_out', amount: -31248, units: -950, price: 32.8926, balance: 0 },
        ],
        closingUnits: 0,
        nav: 33.1,
        cost: 0,
        value: 0,
      }),
      passedScheme({
        name: 'Kestrel Bluechip Fund - Direct Growth',
        isin: 'INF0KS006017',
        folio: '5544332/11',
        nominees: ['RAVI RAO'],
        txns: [{ date: '2024-11-15', description: 'Switch In - Merger', type: 'merger_in', amount: 31248, units: 1249.92, price: 25, balance: 1249.92 }],
        closingUnits: 1249.92,
        nav: 26,
        cost: 24998.75,
        value: 32497.92,
      }),
    ],
    warnings: [
      'Kestrel Large Cap Fund - Direct Growth: "Switch Out - Merger" on 15 Nov 2024 (950.000 units) passes units on without a sale: no gain or loss is counted.',
    ],
  },
};
const transmissionOutPages = [
  [
    ...registrarsHead('RAVI RAO', 'ravi.rao@example.in', '01-Apr-2023 To 31-Mar-2025'),
    [[40, 'Folio No: 7788990'], [200, 'PAN: FGHIJ5678K'], [300, 'KYC: OK']],
    [[40, 'Nominee 1: ASHA RAO']],
    [[40, 'K107MC-Kestrel Midcap Fund - Direct Growth - ISIN: INF0KS007015'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    passedHeading,
    txnRow('05-Jun-2023', 'Purchase', '20,000.00', '800.000', '25.0000', '800.000'),
    txnRow('05-Jan-2024', 'Purchase', '17,500.00', '700.000', '25.0000', '1,500.000'),
    txnRow('20-Sep-2024', 'Transmission - Out (To ASHA RAO)', '0.00', '(1,500.000)', '26.6667', '0.000'),
    closingLine('0.000', '31-Mar-2025', '28.0000', null, '0.00'),
  ],
];
const transmissionInPages = [
  [
    ...registrarsHead('ASHA RAO', 'asha.rao@example.in', '01-Apr-2024 To 31-Mar-2025'),
    [[40, 'Folio No: 9911223'], [200, 'PAN: ABCDE1234F'], [300, 'KYC: OK']],
    [[40, 'K107MC-Kestrel Midcap Fund - Direct Growth - ISIN: INF0KS007015'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    passedHeading,
    txnRow('20-Sep-2024', 'Transmission - In (From LATE RAVI RAO)', '0.00', '1,500.000', '26.6667', '1,500.000'),
    closingLine('1,500.000', '31-Mar-2025', '28.0000', null, '42,000.00'),
  ],
];
const midcap = (fields) => passedScheme({ name: 'Kestrel Midcap Fund - Direct Growth', isin: 'INF0KS007015', nav: 28, cost: null, ...fields });
const transmissionOutExpected = {
  kind: 'cas',
  statement: {
    format: 'CAMS_KFIN',
    investor: { name: 'RAVI RAO', pan: 'FGHIJ5678K', email: 'ravi.rao@example.in' },
    period: { from: '2023-04-01', to: '2025-03-31' },
    schemes: [
      midcap({
        folio: '7788990',
        nominees: ['ASHA RAO'],
        txns: [
          { date: '2023-06-05', description: 'Purchase', type: 'buy', amount: 20000, units: 800, price: 25, balance: 800 },
          { date: '2024-01-05', description: 'Purchase', type: 'buy', amount: 17500, units: 700, price: 25, balance: 1500 },
          { date: '2024-09-20', description: 'Transmission - Out (To ASHA RAO)', type: 'transmission_out', amount: 0, units: -1500, price: 26.6667, balance: 0 },
        ],
        closingUnits: 0,
        value: 0,
      }),
    ],
    warnings: [
      'Kestrel Midcap Fund - Direct Growth: "Transmission - Out (To ASHA RAO)" on 20 Sep 2024 (1,500.000 units) passes units on without a sale: no gain or loss is counted.',
    ],
  },
};
const transmissionInExpected = {
  kind: 'cas',
  statement: {
    format: 'CAMS_KFIN',
    investor: { name: 'ASHA RAO', pan: 'ABCDE1234F', email: 'asha.rao@example.in' },
    period: { from: '2024-04-01', to: '2025-03-31' },
    schemes: [
      midcap({
        folio: '9911223',
        nominees: [],
        txns: [
          { date: '2024-09-20', description: 'Transmission - In (From LATE RAVI RAO)', type: 'transmission_in', amount: 0, units: 1500, price: 26.6667, balance: 1500 },
        ],
        closingUnits: 1500,
        value: 42000,
      }),
    ],
    // Where the arriving units' cost comes from is the ledger's to say: the preview says it.
    warnings: [],
  },
};

const sip = (date, balance) => ({
  date,
  description: 'Purchase - Systematic Investment',
  type: 'sip',
  amount: 5000,
  units: 100,
  price: 50,
  balance,
});
const casExpected = {
  kind: 'cas',
  statement: {
    format: 'CAMS_KFIN',
    investor: { name: 'ASHA RAO', pan: 'ABCDE1234F', email: 'asha.rao@example.in' },
    period: { from: '2023-04-01', to: '2024-03-31' },
    schemes: [
      {
        kind: 'mf',
        name: 'Axis Bluechip Fund - Direct Growth',
        isin: 'INF846K01DP8',
        folio: '1234567/89',
        registrar: 'KFINTECH',
        nominees: ['RAVI RAO', 'MEERA RAO'],
        txns: [
          sip('2023-04-05', 100),
          sip('2023-05-05', 200),
          sip('2023-05-05', 300),
          { date: '2023-06-10', description: 'Bonus Units Allotted', type: 'bonus', amount: 0, units: 30, price: 0, balance: 330 },
          {
            date: '2023-07-12',
            description: 'IDCW Reinvestment @ Rs.1.00 per unit',
            type: 'dividend_reinvest',
            amount: 500,
            units: 9.091,
            price: 55,
            balance: 339.091,
          },
          {
            date: '2023-08-14',
            description: 'Switch Out - To Axis Liquid Fund',
            type: 'switch_out',
            amount: -2750,
            units: -50,
            price: 55,
            balance: 289.091,
          },
        ],
        openingUnits: 0,
        closingUnits: 289.091,
        nav: 60,
        navDate: '2024-03-29',
        cost: 12750,
        value: 17345.46,
      },
      {
        kind: 'mf',
        name: 'Axis Liquid Fund - Direct Growth',
        isin: 'INF846K01CH7',
        folio: '1234567/89',
        registrar: 'KFINTECH',
        nominees: ['RAVI RAO', 'MEERA RAO'],
        txns: [
          {
            date: '2023-08-14',
            description: 'Switch In - From Axis Bluechip Fund',
            type: 'switch_in',
            amount: 2750,
            units: 1,
            price: 2750,
            balance: 11,
          },
          { date: '2023-09-12', description: 'IDCW Paid', type: 'dividend', amount: -150, units: 0, price: null, balance: null },
        ],
        openingUnits: 10,
        closingUnits: 11.5,
        nav: 2800,
        navDate: '2024-03-29',
        cost: 29750,
        value: 32200,
      },
      {
        kind: 'mf',
        name: 'HDFC Flexi Cap Fund - Regular Plan - Growth',
        isin: 'INF179K01608',
        folio: '9876543210',
        registrar: 'CAMS',
        nominees: ['RAVI RAO'],
        txns: [
          { date: '2024-01-15', description: 'Purchase', type: 'buy', amount: 10000, units: 6.25, price: 1600, balance: 6.25 },
          { date: '2024-02-20', description: 'Redemption', type: 'sell', amount: -3300, units: -2, price: 1650, balance: 4.25 },
        ],
        openingUnits: 0,
        closingUnits: 4.25,
        nav: 1700,
        navDate: '2024-03-29',
        cost: 6800,
        value: 7225,
      },
    ],
    warnings: [
      'Axis Bluechip Fund - Direct Growth: stamp duty ₹0.75 (5 May 2023) is a charge, not a row of its own.',
      'Axis Liquid Fund - Direct Growth (1234567/89): transactions add up to 11.000 units but the statement says 11.500.',
      'Axis Liquid Fund - Direct Growth: statement starts mid-way (opening 10.000 units). Download a "since inception" CAS for exact XIRR; cost is estimated.',
    ],
  },
};

// A second investor's registrars' statement as its printer lays it out in
// columns: a scheme line whose name wraps under itself with the registrar
// beside the wrapped part, switch descriptions wrapped in their column, and
// a table that runs onto the next page under the running header and footer.
const RAVI_CAS_PASSWORD = 'ravi@2024';
const registrarsFooter = (page) => [[40, 'KFintech · CAMS · Consolidated Account Statement'], [480, `Page ${page} of 2`]];
const wrappedCasPages = [
  [
    [[200, 'Consolidated Account Statement']],
    [[200, '01-Apr-2024 To 30-Sep-2024']],
    [[40, 'Email Id :'], [85, 'ravi.rao@example.in']],
    '',
    'RAVI RAO',
    '7 Residency Road, Bengaluru 560025',
    [[40, 'Folio No: 4455667 / 12'], [200, 'PAN: FGHIJ5678K'], [300, 'KYC: OK']],
    [[40, 'Nominee 1: ASHA RAO']],
    [[40, 'K101DG-Kotak Flexicap Fund - Direct Plan - Growth (Non-Demat) - ISIN: INF174K01LS2'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    txnRow('Date', 'Transaction', 'Amount (INR)', 'Units', 'Price (INR)', 'Unit Balance'),
    txnRow('10-Apr-2024', 'Purchase', '10,000.00', '125.000', '80.0000', '125.000'),
    txnRow('15-Jul-2024', 'Switch-Out - To Kotak Emerging Equity Fund - Direct', '(4,250.00)', '(50.000)', '85.0000', '75.000'),
    [[T[1], 'Plan - Growth']],
    [
      [40, 'Closing Unit Balance: 75.000'],
      [170, 'NAV on 30-Sep-2024: INR 88.0000'],
      [300, 'Total Cost Value: 6,000.00'],
      [410, 'Market Value on 30-Sep-2024: INR 6,600.00'],
    ],
    '',
    [[40, 'K201EG-Kotak Emerging Equity Fund - Direct Plan -'], [300, 'ISIN: INF174K01KS4']],
    [[40, 'Growth (Non-Demat)'], [400, 'Registrar : KFINTECH']],
    'Opening Unit Balance: 0.000',
    txnRow('Date', 'Transaction', 'Amount (INR)', 'Units', 'Price (INR)', 'Unit Balance'),
    txnRow('15-Jul-2024', 'Switch-In - From Kotak Flexicap Fund - Direct Plan -', '4,250.00', '40.000', '106.2500', '40.000'),
    [[T[1], 'Growth']],
    txnRow('05-Aug-2024', 'Purchase - Systematic Investment', '5,000.00', '45.000', '111.1111', '85.000'),
    registrarsFooter(1),
  ],
  [
    [[200, 'Consolidated Account Statement']],
    [[200, '01-Apr-2024 To 30-Sep-2024']],
    txnRow('05-Sep-2024', 'Purchase - Systematic Investment', '5,000.00', '42.500', '117.6471', '127.500'),
    [
      [40, 'Closing Unit Balance: 127.500'],
      [170, 'NAV on 30-Sep-2024: INR 120.0000'],
      [300, 'Total Cost Value: 14,250.00'],
      [410, 'Market Value on 30-Sep-2024: INR 15,300.00'],
    ],
    registrarsFooter(2),
  ],
];
const raviSip = (date, units, price, balance) => ({ date, description: 'Purchase - Systematic Investment', type: 'sip', amount: 5000, units, price, balance });
const kotakFund = (name, isin, txns, closing) => ({
  kind: 'mf',
  name,
  isin,
  folio: '4455667/12',
  registrar: 'KFINTECH',
  nominees: ['ASHA RAO'],
  txns,
  openingUnits: 0,
  ...closing,
  navDate: '2024-09-30',
});
const wrappedCasExpected = {
  kind: 'cas',
  statement: {
    format: 'CAMS_KFIN',
    investor: { name: 'RAVI RAO', pan: 'FGHIJ5678K', email: 'ravi.rao@example.in' },
    period: { from: '2024-04-01', to: '2024-09-30' },
    schemes: [
      kotakFund(
        'Kotak Flexicap Fund - Direct Plan - Growth',
        'INF174K01LS2',
        [
          { date: '2024-04-10', description: 'Purchase', type: 'buy', amount: 10000, units: 125, price: 80, balance: 125 },
          {
            date: '2024-07-15',
            description: 'Switch-Out - To Kotak Emerging Equity Fund - Direct Plan - Growth',
            type: 'switch_out',
            amount: -4250,
            units: -50,
            price: 85,
            balance: 75,
          },
        ],
        { closingUnits: 75, nav: 88, cost: 6000, value: 6600 },
      ),
      kotakFund(
        'Kotak Emerging Equity Fund - Direct Plan - Growth',
        'INF174K01KS4',
        [
          {
            date: '2024-07-15',
            description: 'Switch-In - From Kotak Flexicap Fund - Direct Plan - Growth',
            type: 'switch_in',
            amount: 4250,
            units: 40,
            price: 106.25,
            balance: 40,
          },
          raviSip('2024-08-05', 45, 111.1111, 85),
          raviSip('2024-09-05', 42.5, 117.6471, 127.5),
        ],
        { closingUnits: 127.5, nav: 120, cost: 14250, value: 15300 },
      ),
    ],
    warnings: [],
  },
};

// ---------------------------------- depositories' statements (locked by PAN)

const PAN = 'ABCDE1234F';
const D = [40, 110, 330, 400, 470, 530];
const holding = (...cells) => cells.map((text, i) => [D[i], text, i === 2 ? -1 : 0]);

function depositoryPages({ heading, from, to, reliance, hdfcBank, bees, gsec, flexi, bluechip, total }) {
  return [
    [
      [[180, heading]],
      [[180, `Statement for the period from ${from} to ${to}`]],
      [[40, 'Email Id :'], [85, 'asha.rao@example.in']],
      'ASHA RAO',
      [[40, 'PAN : ABCDE1234F']],
      'Equity Shares',
      holding('ISIN', 'Security', 'Current Bal.', 'Market Price (₹)', 'Value (₹)'),
      holding('INE002A01018', 'RELIANCE INDUSTRIES LTD', reliance[0], reliance[1], reliance[2]),
      holding('INE040A01034', 'HDFC BANK LTD#', hdfcBank[0], hdfcBank[1], hdfcBank[2]),
      'Exchange Traded Funds',
      holding('INF204KB14I2', 'NIPPON INDIA ETF NIFTY BEES', bees[0], bees[1], bees[2]),
      'Government Securities',
      holding('IN0020180454', '7.17% GOI 2028', gsec[0], gsec[1], gsec[2]),
    ],
    [
      'Mutual Fund Units held as on statement date (F)',
      [[40, 'ISIN'], [110, 'Scheme'], [290, 'Folio'], [350, 'Units'], [400, 'NAV (₹)'], [460, 'Invested (₹)'], [530, 'Value (₹)']],
      [[40, 'INF179K01608'], [110, 'HDFC FLEXI CAP FUND - REGULAR GROWTH'], [290, '9876543210'], [350, flexi[0]], [400, flexi[1]], [460, flexi[2]], [530, flexi[3]]],
      [[40, 'INF846K01DP8'], [110, 'AXIS BLUECHIP FUND - DIRECT GROWTH*'], [290, '1234567/89'], [350, bluechip[0]], [400, bluechip[1]], [460, bluechip[2]], [530, bluechip[3]]],
      [[40, 'Total Portfolio Value'], [530, total]],
    ],
  ];
}
const n = (text) => Number(text.replace(/,/g, ''));
function depositoryExpected({ from, to, reliance, hdfcBank, bees, gsec, flexi, bluechip }, fromIso, toIso) {
  const demat = (kind, name, isin, [units, nav, value]) => ({
    kind,
    name,
    isin,
    folio: null,
    registrar: null,
    nominees: [],
    txns: [],
    openingUnits: 0,
    closingUnits: n(units),
    nav: n(nav),
    navDate: toIso,
    cost: null,
    value: n(value),
  });
  const fund = (name, isin, folio, [units, nav, cost, value]) => ({
    ...demat('mf', name, isin, [units, nav, value]),
    folio,
    cost: n(cost),
  });
  void from;
  void to;
  return {
    kind: 'cas',
    statement: {
      format: 'NSDL_CDSL',
      investor: { name: 'ASHA RAO', pan: 'ABCDE1234F', email: 'asha.rao@example.in' },
      period: { from: fromIso, to: toIso },
      schemes: [
        demat('stock', 'RELIANCE INDUSTRIES LTD', 'INE002A01018', reliance),
        demat('stock', 'HDFC BANK LTD', 'INE040A01034', hdfcBank),
        demat('etf', 'NIPPON INDIA ETF NIFTY BEES', 'INF204KB14I2', bees),
        demat('bond', '7.17% GOI 2028', 'IN0020180454', gsec),
        fund('HDFC FLEXI CAP FUND - REGULAR GROWTH', 'INF179K01608', '9876543210', flexi),
        fund('AXIS BLUECHIP FUND - DIRECT GROWTH', 'INF846K01DP8', '1234567/89', bluechip),
      ],
      warnings: [
        'Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.',
      ],
    },
  };
}
const february = {
  heading: 'NSDL Consolidated Account Statement',
  from: '01-Feb-2024',
  to: '29-Feb-2024',
  reliance: ['10', '2,950.40', '29,504.00'],
  hdfcBank: ['25.000', '1,420.10', '35,502.50'],
  bees: ['100.000', '245.60', '24,560.00'],
  gsec: ['5', '1,012.30', '5,061.50'],
  flexi: ['4.250', '1,680.0000', '6,800.00', '7,140.00'],
  bluechip: ['289.091', '58.0000', '12,750.00', '16,767.28'],
  total: '1,18,535.28',
};
const march = {
  heading: 'Central Depository Services (India) Limited - Consolidated Account Statement',
  from: '01-Mar-2024',
  to: '31-Mar-2024',
  reliance: ['12', '2,990.00', '35,880.00'],
  hdfcBank: ['25.000', '1,450.00', '36,250.00'],
  bees: ['110.000', '250.10', '27,511.00'],
  gsec: ['5', '1,015.00', '5,075.00'],
  flexi: ['4.250', '1,700.0000', '6,800.00', '7,225.00'],
  bluechip: ['289.091', '60.0000', '12,750.00', '17,345.46'],
  total: '1,29,286.46',
};

// Three monthly statements of one investor from the other depository, each
// over two pages under a running header and footer: a share that falls and
// comes back, one that falls each month, one sold in the last month, an ETF
// bought each month whose name holds a number and wraps, a government
// security and a corporate debenture with coupons in their names, a fund
// whose name wraps in its column. Imported in any order they must leave the
// same units on each statement's date.
const monthlyTitle = 'Central Depository Services (India) Limited - Consolidated Account Statement';
const depositoryFooter = (page) => [
  [[40, 'This is a computer generated statement and needs no signature.']],
  [[40, 'CDSL · Consolidated Account Statement'], [480, `Page ${page} of 2`]],
];
const fundRow = (isin, name, folio, [units, nav, cost, value]) => [[40, isin], [110, name], [290, folio], [350, units], [400, nav], [460, cost], [530, value]];
function monthlyPages({ from, to, reliance, hdfcBank, infosys, bees, gsec, ncd, flexi, total }) {
  const period = [[180, `Statement for the period from ${from} to ${to}`]];
  return [
    [
      [[180, monthlyTitle]],
      period,
      [[40, 'Email Id :'], [85, 'asha.rao@example.in']],
      'ASHA RAO',
      [[40, 'PAN : ABCDE1234F']],
      'Equity Shares',
      holding('ISIN', 'Security', 'Current Bal.', 'Market Price (₹)', 'Value (₹)'),
      holding('INE002A01018', 'RELIANCE INDUSTRIES LTD', ...reliance),
      holding('INE040A01034', 'HDFC BANK LTD', ...hdfcBank),
      ...(infosys ? [holding('INE009A01021', 'INFOSYS LTD', ...infosys)] : []),
      'Exchange Traded Funds',
      holding('INF204KB14I2', 'NIPPON INDIA ETF NIFTY 50', ...bees),
      [[D[1], 'BEES']],
      ...depositoryFooter(1),
    ],
    [
      [[180, monthlyTitle]],
      period,
      'Government Securities',
      holding('ISIN', 'Security', 'Current Bal.', 'Market Price (₹)', 'Value (₹)'),
      holding('IN0020230085', 'GOI 7.18% GS 2033', ...gsec),
      'Corporate Bonds',
      holding('INE296A07SE7', '8.10% BAJAJ FINANCE LTD NCD 2026', ...ncd),
      'Mutual Fund Units held as on statement date (F)',
      [[40, 'ISIN'], [110, 'Scheme'], [290, 'Folio'], [350, 'Units'], [400, 'NAV (₹)'], [460, 'Invested (₹)'], [530, 'Value (₹)']],
      fundRow('INF179K01VK8', 'HDFC FLEXI CAP FUND - DIRECT PLAN -', '9876543210', flexi),
      [[110, 'GROWTH']],
      [[40, 'Total Portfolio Value'], [530, total]],
      ...depositoryFooter(2),
    ],
  ];
}
const monthly = {
  '2024-10': {
    from: '01-Oct-2024',
    to: '31-Oct-2024',
    toIso: '2024-10-31',
    reliance: ['20', '1,340.50', '26,810.00'],
    hdfcBank: ['40.000', '1,735.00', '69,400.00'],
    infosys: ['15.000', '1,780.00', '26,700.00'],
    bees: ['100.000', '265.10', '26,510.00'],
    gsec: ['50', '100.86', '5,043.00'],
    ncd: ['10.000', '1,012.50', '10,125.00'],
    flexi: ['12.345', '1,850.2500', '20,000.00', '22,841.34'],
    total: '1,87,429.34',
  },
  '2024-11': {
    from: '01-Nov-2024',
    to: '30-Nov-2024',
    toIso: '2024-11-30',
    reliance: ['10', '1,290.00', '12,900.00'],
    hdfcBank: ['30.000', '1,795.50', '53,865.00'],
    infosys: ['15.000', '1,905.40', '28,581.00'],
    bees: ['150.000', '262.40', '39,360.00'],
    gsec: ['50', '101.20', '5,060.00'],
    ncd: ['10.000', '1,013.10', '10,131.00'],
    flexi: ['12.345', '1,880.1000', '20,000.00', '23,209.83'],
    total: '1,73,106.83',
  },
  '2024-12': {
    from: '01-Dec-2024',
    to: '31-Dec-2024',
    toIso: '2024-12-31',
    reliance: ['20', '1,215.35', '24,307.00'],
    hdfcBank: ['20.000', '1,779.60', '35,592.00'],
    infosys: null,
    bees: ['200.000', '258.90', '51,780.00'],
    gsec: ['50', '101.05', '5,052.50'],
    ncd: ['10.000', '1,014.00', '10,140.00'],
    flexi: ['12.345', '1,905.0000', '20,000.00', '23,517.23'],
    total: '1,50,388.73',
  },
};
const snapshotHolding = (toIso) => (kind, name, isin, [units, nav, value], folio = null, cost = null) => ({
  kind,
  name,
  isin,
  folio,
  registrar: null,
  nominees: [],
  txns: [],
  openingUnits: 0,
  closingUnits: n(units),
  nav: n(nav),
  navDate: toIso,
  cost,
  value: n(value),
});
function monthlyExpected({ toIso, reliance, hdfcBank, infosys, bees, gsec, ncd, flexi }) {
  const held = snapshotHolding(toIso);
  const fromIso = `${toIso.slice(0, 8)}01`;
  return {
    kind: 'cas',
    statement: {
      format: 'NSDL_CDSL',
      investor: { name: 'ASHA RAO', pan: 'ABCDE1234F', email: 'asha.rao@example.in' },
      period: { from: fromIso, to: toIso },
      schemes: [
        held('stock', 'RELIANCE INDUSTRIES LTD', 'INE002A01018', reliance),
        held('stock', 'HDFC BANK LTD', 'INE040A01034', hdfcBank),
        ...(infosys ? [held('stock', 'INFOSYS LTD', 'INE009A01021', infosys)] : []),
        held('etf', 'NIPPON INDIA ETF NIFTY 50 BEES', 'INF204KB14I2', bees),
        held('bond', 'GOI 7.18% GS 2033', 'IN0020230085', gsec),
        held('bond', '8.10% BAJAJ FINANCE LTD NCD 2026', 'INE296A07SE7', ncd),
        held('mf', 'HDFC FLEXI CAP FUND - DIRECT PLAN - GROWTH', 'INF179K01VK8', [flexi[0], flexi[1], flexi[3]], '9876543210', n(flexi[2])),
      ],
      warnings: [
        'Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.',
      ],
    },
  };
}

// A second member's statement for the same month holding the same share in
// the same quantity: the row is the same row of either statement.
const RAVI_PAN = 'FGHIJ5678K';
const raviOctoberPages = [
  [
    [[180, 'NSDL Consolidated Account Statement']],
    [[180, 'Statement for the period from 01-Oct-2024 to 31-Oct-2024']],
    [[40, 'Email Id :'], [85, 'ravi.rao@example.in']],
    'RAVI RAO',
    [[40, `PAN : ${RAVI_PAN}`]],
    'Equity Shares',
    holding('ISIN', 'Security', 'Current Bal.', 'Market Price (₹)', 'Value (₹)'),
    holding('INE002A01018', 'RELIANCE INDUSTRIES LTD', '20', '1,340.50', '26,810.00'),
    holding('INE154A01025', 'ITC LTD', '100.000', '489.50', '48,950.00'),
    [[40, 'Total Portfolio Value'], [530, '75,760.00']],
  ],
];
const raviOctoberHeld = snapshotHolding('2024-10-31');
const raviOctoberExpected = {
  kind: 'cas',
  statement: {
    format: 'NSDL_CDSL',
    investor: { name: 'RAVI RAO', pan: RAVI_PAN, email: 'ravi.rao@example.in' },
    period: { from: '2024-10-01', to: '2024-10-31' },
    schemes: [
      raviOctoberHeld('stock', 'RELIANCE INDUSTRIES LTD', 'INE002A01018', ['20', '1,340.50', '26,810.00']),
      raviOctoberHeld('stock', 'ITC LTD', 'INE154A01025', ['100.000', '489.50', '48,950.00']),
    ],
    warnings: [
      'Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.',
    ],
  },
};

// ------------------------------------------------------ pension statements

// With `runningLines`, every page ends in Protean's footer with its page
// number and the contributions after the first `pageBreakAfter` go on a
// third page under the running header, as a long statement prints them.
function npsPdfPages({ tier, pran, value, contributed, withdrawn, gain, charges, count, xirr, schemes, contributions, runningLines, pageBreakAfter }) {
  const header = [[[200, 'NPS Transaction Statement']], [[200, `Statement for Tier ${tier} Account`]]];
  const pageCount = runningLines ? 3 : 2;
  const footer = (page) => (runningLines ? [[[40, 'Protean CRA · NPS Transaction Statement'], [480, `Page ${page} of ${pageCount}`]]] : []);
  const tableHead = [
    [[40, 'Date'], [100, 'Particulars'], [300, 'Uploaded By'], [380, 'Employee'], [440, 'Employer'], [500, 'Total']],
    [[380, '(₹)'], [440, '(₹)'], [500, '(₹)']],
  ];
  const rows = contributions.flatMap(({ lines }) => lines);
  const splitAt = runningLines ? contributions.slice(0, pageBreakAfter).flatMap(({ lines }) => lines).length : rows.length;
  const notes = [[[40, 'Notes: the NAV shown is as on the last working day.']]];
  const pages = [
    [
      ...header,
      [[40, 'PRAN'], [100, pran]],
      [[40, 'Subscriber Name'], [120, 'ASHA RAO'], [300, `Tier ${tier} Status`], [360, 'Active']],
      [[40, 'Scheme Choice - Active Choice']],
      [[40, 'Statement period'], [120, 'April 1, 2023 to March 31, 2024']],
      [[40, 'Investment Summary']],
      [[40, 'Value of your Holdings as on March 31, 2024'], [210, 'No of Contributions'], [290, 'Total Contribution'], [370, 'Total Withdrawal'], [450, 'Notional Gain'], [520, 'Charges']],
      [[40, `₹ ${value}`], [210, count], [290, `₹ ${contributed}`], [370, `₹ ${withdrawn}`], [450, `₹ ${gain}`], [520, `₹ ${charges}`]],
      [[40, `Return on investment (XIRR) ${xirr} %`]],
      [[40, 'Investment Details - Scheme Wise Summary']],
      [[40, 'Scheme Name'], [330, 'Value (₹)'], [400, 'Units'], [460, 'NAV (₹)'], [510, 'NAV as on 28-Mar-2024']],
      ...schemes.flatMap(([pfm, cls, schemeValue, units, nav]) => [
        [[40, `NPS TRUST- A/C ${pfm}`], [330, schemeValue], [400, units], [460, nav]],
        [[40, `SCHEME ${cls} - TIER ${tier}`]],
      ]),
      [[40, 'In case of any discrepancy please contact your nodal office.']],
      ...footer(1),
    ],
    [
      ...(runningLines ? header : []),
      [[40, 'Contribution/Redemption Details']],
      ...tableHead,
      ...rows.slice(0, splitAt),
      ...(runningLines ? footer(2) : notes),
    ],
  ];
  if (runningLines) pages.push([...header, ...tableHead, ...rows.slice(splitAt), ...notes, ...footer(3)]);
  return pages;
}
const contributionRow = (date, particulars, uploadedBy, employee, employer, total) => [
  [40, date],
  [100, particulars],
  ...(uploadedBy ? [[300, uploadedBy]] : []),
  [380, employee],
  [440, employer],
  [500, total],
];
const tierOne = {
  tier: 'I',
  pran: '110012345678',
  value: '10,00,000.00',
  contributed: '7,50,000.00',
  withdrawn: '0.00',
  gain: '2,50,000.00',
  charges: '1,234.56',
  count: '3',
  xirr: '11.25',
  schemes: [
    ['HDFC PENSION MANAGEMENT COMPANY LIMITED', 'E', '6,00,000.00', '12000.0000', '50.0000'],
    ['HDFC PENSION MANAGEMENT COMPANY LIMITED', 'C', '2,50,000.00', '10000.0000', '25.0000'],
    ['HDFC PENSION MANAGEMENT COMPANY LIMITED', 'G', '1,50,000.00', '7500.0000', '20.0000'],
  ],
  contributions: [
    { lines: [contributionRow('05-Apr-2023', 'By Contribution for March 2023', 'Nodal Office', '5,000.00', '5,000.00', '10,000.00')] },
    { lines: [contributionRow('05-May-2023', 'By Contribution for April 2023', 'Nodal Office', '5,000.00', '5,000.00', '10,000.00')] },
    { lines: [contributionRow('05-May-2023', 'By Contribution for April 2023', 'Nodal Office', '5,000.00', '5,000.00', '10,000.00')] },
  ],
};
const tierTwo = {
  ...tierOne,
  tier: 'II',
  value: '1,01,000.00',
  contributed: '90,000.00',
  withdrawn: '10,000.00',
  gain: '21,000.00',
  charges: '(120.00)',
  count: '2',
  xirr: '9.5',
  schemes: [
    ['SBI PENSION FUNDS PRIVATE LIMITED', 'E', '61,000.00', '1220.0000', '50.0000'],
    // The schemes add up to ₹1,000 more than the summary.
    ['SBI PENSION FUNDS PRIVATE LIMITED', 'G', '41,000.00', '2050.0000', '20.0000'],
  ],
  contributions: [
    { lines: [[[40, 'By Voluntary Contribution']], contributionRow('10-Jun-2023', 'eNPS online', null, '40,000.00', '0.00', '40,000.00')] },
    { lines: [contributionRow('15-Nov-2023', 'By Voluntary Contribution POP SP-12', null, '50,000.00', '0.00', '0.00')] },
  ],
};

const npsScheme = (pfm, cls, tier, value, units, nav) => ({
  name: `NPS TRUST- A/C ${pfm} SCHEME ${cls} - TIER ${tier}`,
  pfm,
  assetClass: cls,
  value,
  units,
  nav,
});
const npsBase = {
  cra: 'Protean',
  pran: '110012345678',
  name: 'ASHA RAO',
  period: { from: '2023-04-01', to: '2024-03-31' },
  schemeChoice: 'Active Choice',
  navDate: '2024-03-28',
  unreadContributions: 0,
  withdrawals: [],
};
const tierOneExpected = {
  ...npsBase,
  source: 'pdf',
  tier: 'I',
  value: 1000000,
  totalContribution: 750000,
  totalWithdrawal: 0,
  charges: 1234.56,
  contributionsCount: 3,
  xirr: 0.1125,
  schemes: [
    npsScheme('HDFC PENSION MANAGEMENT COMPANY LIMITED', 'E', 'I', 600000, 12000, 50),
    npsScheme('HDFC PENSION MANAGEMENT COMPANY LIMITED', 'C', 'I', 250000, 10000, 25),
    npsScheme('HDFC PENSION MANAGEMENT COMPANY LIMITED', 'G', 'I', 150000, 7500, 20),
  ],
  contributions: [
    { date: '2023-04-05', particulars: 'By Contribution for March 2023', uploadedBy: 'Nodal Office', employee: 5000, employer: 5000, total: 10000 },
    { date: '2023-05-05', particulars: 'By Contribution for April 2023', uploadedBy: 'Nodal Office', employee: 5000, employer: 5000, total: 10000 },
    { date: '2023-05-05', particulars: 'By Contribution for April 2023', uploadedBy: 'Nodal Office', employee: 5000, employer: 5000, total: 10000 },
  ],
  warnings: [],
};
const tierTwoExpected = {
  ...npsBase,
  source: 'pdf',
  tier: 'II',
  value: 101000,
  totalContribution: 90000,
  totalWithdrawal: 10000,
  charges: -120,
  contributionsCount: 2,
  xirr: 0.095,
  schemes: [
    npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'E', 'II', 61000, 1220, 50),
    npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'G', 'II', 41000, 2050, 20),
  ],
  contributions: [
    { date: '2023-06-10', particulars: 'By Voluntary Contribution', uploadedBy: 'eNPS online', employee: 40000, employer: 0, total: 40000 },
    { date: '2023-11-15', particulars: 'By Voluntary Contribution', uploadedBy: 'POP SP-12', employee: 50000, employer: 0, total: 50000 },
  ],
  warnings: ['The schemes add up to ₹1,02,000, not the ₹1,01,000 in the summary. The summary is used.'],
};

// One file holding both tiers' statements, as Protean sends them together:
// Tier I with a partial withdrawal among its contributions, printed in
// brackets, and the table's opening and closing balance lines.
const balanceLine = (date, particulars, amount) => [[40, date], [100, particulars], [500, amount]];
const withdrawalTierOne = {
  ...tierOne,
  value: '9,50,000.00',
  contributed: '7,50,000.00',
  withdrawn: '1,00,000.00',
  gain: '3,00,000.00',
  count: '2',
  contributions: [
    { lines: [balanceLine('01-Apr-2023', 'Opening balance', '8,20,000.00')] },
    { lines: [contributionRow('05-Apr-2023', 'By Contribution for March 2023', 'Nodal Office', '25,000.00', '5,000.00', '30,000.00')] },
    { lines: [contributionRow('05-May-2023', 'By Contribution for April 2023', 'Nodal Office', '25,000.00', '5,000.00', '30,000.00')] },
    { lines: [contributionRow('15-Sep-2023', 'To Partial Withdrawal', null, '(1,00,000.00)', '0.00', '(1,00,000.00)')] },
    { lines: [balanceLine('31-Mar-2024', 'Closing balance', '9,50,000.00')] },
  ],
};
const withdrawalTierTwo = {
  ...tierTwo,
  value: '1,10,000.00',
  gain: '30,000.00',
  schemes: [
    ['SBI PENSION FUNDS PRIVATE LIMITED', 'E', '66,000.00', '1320.0000', '50.0000'],
    ['SBI PENSION FUNDS PRIVATE LIMITED', 'G', '44,000.00', '2200.0000', '20.0000'],
  ],
};
const withdrawalPages = [...npsPdfPages(withdrawalTierOne), ...npsPdfPages(withdrawalTierTwo)];
const withdrawalExpected = {
  ...tierOneExpected,
  value: 950000,
  totalWithdrawal: 100000,
  contributionsCount: 2,
  contributions: [
    { date: '2023-04-05', particulars: 'By Contribution for March 2023', uploadedBy: 'Nodal Office', employee: 25000, employer: 5000, total: 30000 },
    { date: '2023-05-05', particulars: 'By Contribution for April 2023', uploadedBy: 'Nodal Office', employee: 25000, employer: 5000, total: 30000 },
  ],
  withdrawals: [{ date: '2023-09-15', particulars: 'To Partial Withdrawal', amount: 100000 }],
  // Tier I's schemes still add up to ₹10,00,000.
  warnings: [
    'This file also holds a Tier II statement (₹1,10,000 on 31 Mar 2024): it is imported with this one, into the Tier II account.',
    'The schemes add up to ₹10,00,000, not the ₹9,50,000 in the summary. The summary is used.',
  ],
  otherTier: {
    ...tierTwoExpected,
    value: 110000,
    schemes: [
      npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'E', 'II', 66000, 1320, 50),
      npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'G', 'II', 44000, 2200, 20),
    ],
    warnings: [],
  },
};

// The CSV form: labels in the first column, as Protean writes it.
function npsRows(date) {
  return [
    ['NPS Transaction Statement for Tier I Account'],
    ['Statement for Tier I Account'],
    ['PRAN', '1100 1234 5678'],
    ['Subscriber Name', 'ASHA RAO'],
    ['Scheme Choice - Active Choice'],
    [],
    [
      'Value of your Holdings (Investments) as on March 31, 2024 (in ₹)',
      'Total Contribution in your account as on March 31, 2024 (in ₹)',
      'Total Withdrawal as on March 31, 2024 (in ₹)',
      'Notional Gain/Loss as on March 31, 2024 (in ₹)',
      'Intermediary Charges (in ₹)',
      'No of Contributions',
      'Return on Investment (XIRR)',
    ],
    ['₹ 10,00,000.00', '₹ 7,50,000.00', '₹ 0.00', '₹ 2,50,000.00', '₹ 1,234.56', '3', '11.25%'],
    [],
    ['Particulars', 'Scheme wise Value of your Holdings (in ₹)', 'Total Units', 'NAV as on 28-Mar-2024 (in ₹)'],
    ['NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME E - TIER I', '6,00,000.00', '12000.0000', '50.0000'],
    ['NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME C - TIER I', '2,50,000.00', '10000.0000', '25.0000'],
    ['NPS TRUST- A/C HDFC PENSION MANAGEMENT COMPANY LIMITED SCHEME G - TIER I', '1,50,000.00', '7500.0000', '20.0000'],
    [],
    ['Contribution/Redemption Details'],
    ['Date', 'Particulars', 'Uploaded By', 'Employee Contribution (₹)', 'Employer Contribution (₹)', 'Total (₹)'],
    [date('2023-04-01'), 'Opening balance', '', '', '', '7,30,000.00'],
    [date('2023-04-05'), 'By Contribution for March 2023', 'Nodal Office', '5,000.00', '5,000.00', '10,000.00'],
    [date('2023-05-05'), 'By Contribution for April 2023', 'Nodal Office', '5,000.00', '5,000.00', '10,000.00'],
    [date('2023-05-05'), 'By Contribution for April 2023', 'Nodal Office', '5,000.00', '5,000.00', '10,000.00'],
    ['', 'Billing for Q1', '', '', '', '(30.00)'],
    [date('2024-03-31'), 'Closing balance', '', '', '', '7,50,000.00'],
    ['Transaction Details are as per records of the CRA'],
  ];
}
const printedDate = (iso) => {
  const [y, m, d] = iso.split('-');
  return `${d}-${['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'][Number(m) - 1]}-${y}`;
};
const npsCsvExpected = (source) => ({ ...tierOneExpected, source });

// One CSV holding both tiers' statements, Tier II's rows after Tier I's.
const tierTwoCsvRows = [
  ['NPS Transaction Statement for Tier II Account'],
  ['Statement for Tier II Account'],
  ['PRAN', '1100 1234 5678'],
  ['Subscriber Name', 'ASHA RAO'],
  [],
  ['Value of your Holdings (Investments) as on March 31, 2024 (in ₹)', 'Total Contribution in your account as on March 31, 2024 (in ₹)', 'Total Withdrawal as on March 31, 2024 (in ₹)', 'No of Contributions'],
  ['₹ 1,10,000.00', '₹ 90,000.00', '₹ 0.00', '2'],
  [],
  ['Particulars', 'Scheme wise Value of your Holdings (in ₹)', 'Total Units', 'NAV as on 28-Mar-2024 (in ₹)'],
  ['NPS TRUST- A/C SBI PENSION FUNDS PRIVATE LIMITED SCHEME E - TIER II', '66,000.00', '1320.0000', '50.0000'],
  ['NPS TRUST- A/C SBI PENSION FUNDS PRIVATE LIMITED SCHEME G - TIER II', '44,000.00', '2200.0000', '20.0000'],
  [],
  ['Contribution/Redemption Details'],
  ['Date', 'Particulars', 'Uploaded By', 'Employee Contribution (₹)', 'Employer Contribution (₹)', 'Total (₹)'],
  ['01-Apr-2023', 'Opening balance', '', '', '', '0.00'],
  ['10-Jun-2023', 'By Voluntary Contribution', 'eNPS online', '40,000.00', '0.00', '40,000.00'],
  ['15-Nov-2023', 'By Voluntary Contribution', 'POP SP-12', '50,000.00', '0.00', '50,000.00'],
  ['31-Mar-2024', 'Closing balance', '', '', '', '90,000.00'],
  ['Transaction Details are as per records of the CRA'],
];
const bothTiersCsvExpected = {
  ...npsCsvExpected('csv'),
  warnings: ['This file also holds a Tier II statement (₹1,10,000 on 31 Mar 2024): it is imported with this one, into the Tier II account.'],
  otherTier: {
    ...npsBase,
    source: 'csv',
    tier: 'II',
    schemeChoice: null,
    value: 110000,
    totalContribution: 90000,
    totalWithdrawal: 0,
    charges: null,
    contributionsCount: 2,
    xirr: null,
    schemes: [
      npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'E', 'II', 66000, 1320, 50),
      npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'G', 'II', 44000, 2200, 20),
    ],
    contributions: [
      { date: '2023-06-10', particulars: 'By Voluntary Contribution', uploadedBy: 'eNPS online', employee: 40000, employer: 0, total: 40000 },
      { date: '2023-11-15', particulars: 'By Voluntary Contribution', uploadedBy: 'POP SP-12', employee: 50000, employer: 0, total: 50000 },
    ],
    warnings: [],
  },
};

// ---------------------------------------------------------- deposit lists

// A bank's CSV: title rows, headings with a maturity amount and holder, a
// chain of renewals of one account, bad rows and a total.
const sbiRows = [
  ['State Bank of India'],
  ['Term deposit summary as on 31/03/2024'],
  [],
  ['Sl No', 'Account Number', 'Deposit Holder', 'Principal (₹)', 'Rate of Interest (% p.a.)', 'Date of Deposit', 'Maturity Date', 'Maturity Value'],
  ['1', '40123456789', 'ASHA RAO (Primary)', '1,00,000.00', '6.80', '01/04/2021', '01/04/2022', '1,06,975.00'],
  ['2', '40123456789', 'ASHA RAO (Primary)', '1,06,975.00', '5.10', '01/04/2022', '01/04/2023', '1,12,430.00'],
  ['3', '40123456789', 'ASHA RAO (Primary)', '1,12,430.00', '7.10', '01/04/2023', '01/04/2024', '1,20,619.00'],
  ['4', '40198765432', 'RAVI RAO', '50,000.00 Cr', '7.50', '15-Jun-23', '15-Jun-25', ''],
  ['5', '40111111111', 'RAVI RAO', '25,000.00', '25', '01/01/2024', '01/01/2025', ''],
  ['6', '40122222222', 'RAVI RAO', '25,000.00', '7.00', '01/01/2024', '01/01/2023', ''],
  ['7', '40133333333', 'RAVI RAO', '', '7.00', '01/01/2024', '01/01/2025', ''],
  ['8', '40144444444', 'RAVI RAO', '10,000.00', '7.00', '31/02/2024', '01/01/2025', ''],
  ['', '', '', '', '', '', '', ''],
  ['Total', '', '', '4,19,405.00', '', '', '', ''],
];
const sbiExpected = {
  kind: 'fd',
  bank: 'State Bank of India',
  header: {
    headerRow: 3,
    header: sbiRows[3],
    mapping: { maturity_value: 7, maturity: 6, start: 5, rate: 4, principal: 3, account_no: 1, holder: 2 },
  },
  read: {
    rows: [
      { line: 4, account_no: '40123456789', principal: 100000, rate: 6.8, start: '2021-04-01', maturity: '2022-04-01', maturity_value: 106975, holder: 'ASHA RAO' },
      { line: 5, account_no: '40123456789', principal: 106975, rate: 5.1, start: '2022-04-01', maturity: '2023-04-01', maturity_value: 112430, holder: 'ASHA RAO' },
      { line: 6, account_no: '40123456789', principal: 112430, rate: 7.1, start: '2023-04-01', maturity: '2024-04-01', maturity_value: 120619, holder: 'ASHA RAO' },
      { line: 7, account_no: '40198765432', principal: 50000, rate: 7.5, start: '2023-06-15', maturity: '2025-06-15', holder: 'RAVI RAO' },
    ],
    skipped: [
      { line: 8, text: '5 · 40111111111 · RAVI RAO · 25,000.00 · 25 · 01/01/2024 · 01/01/2025', why: "a rate of 25% doesn't look right" },
      { line: 9, text: '6 · 40122222222 · RAVI RAO · 25,000.00 · 7.00 · 01/01/2024 · 01/01/2023', why: 'matures before it opens' },
      { line: 10, text: '7 · 40133333333 · RAVI RAO · 7.00 · 01/01/2024 · 01/01/2025', why: 'no amount' },
      { line: 11, text: '8 · 40144444444 · RAVI RAO · 10,000.00 · 7.00 · 31/02/2024 · 01/01/2025', why: 'no opening date' },
    ],
    missing: [],
    notes: [],
  },
};

// An xlsx with date cells and rates formatted as percentages; no bank text
// above the headings, so the bank comes from the file name.
const iciciRows = [
  ['FD No.', 'Deposit Amount', 'ROI (%)', 'Value Date', 'Maturity Date', 'Maturity Amount'],
  ['030105001234', 200000, percentCell(0.071), dateCell('2023-07-01'), dateCell('2024-07-01'), 214200],
  ['030105005678', 150000, percentCell(0.0725), dateCell('2023-09-15'), dateCell('2025-09-15'), ''],
  ['Grand Total', 350000, '', '', '', ''],
];
const iciciExpected = {
  kind: 'fd',
  bank: 'ICICI Bank',
  header: {
    headerRow: 0,
    header: ['FD No.', 'Deposit Amount', 'ROI (%)', 'Value Date', 'Maturity Date', 'Maturity Amount'],
    mapping: { maturity_value: 5, maturity: 4, start: 3, rate: 2, principal: 1, account_no: 0 },
  },
  read: {
    rows: [
      { line: 1, account_no: '030105001234', principal: 200000, rate: 7.1, start: '2023-07-01', maturity: '2024-07-01', maturity_value: 214200 },
      { line: 2, account_no: '030105005678', principal: 150000, rate: 7.25, start: '2023-09-15', maturity: '2025-09-15' },
    ],
    skipped: [],
    missing: [],
    notes: ['Every rate in the file is below 1, so the rates were read as fractions (0.071 as 7.1%).'],
  },
};

// An xls with the exclusions: a "Rate Amount" column the rate must not take
// and a "Maturity Principal" column the principal must not take.
const kotakRows = [
  ['Kotak Mahindra Bank - Fixed Deposits'],
  ['Receipt Number', 'Customer Name', 'Rate Amount', 'Maturity Principal', 'Amount (INR)', 'Interest %', 'Opened On', 'Due On'],
  ['FD-7788', 'ASHA RAO', '1,200.00', '55,000.00', '50,000.00', '7.40', '05 Mar 2024', '05 Mar 2025'],
  ['FD-7799', 'ASHA RAO', '', '', '20,000.00', '', '10 Mar 2024', '10 Mar 2025'],
];
const kotakExpected = {
  kind: 'fd',
  bank: 'Kotak Mahindra Bank',
  header: {
    headerRow: 1,
    header: kotakRows[1],
    mapping: { maturity: 7, start: 6, rate: 5, principal: 4, account_no: 0, holder: 1 },
  },
  read: {
    rows: [{ line: 2, account_no: 'FD-7788', principal: 50000, rate: 7.4, start: '2024-03-05', maturity: '2025-03-05', holder: 'ASHA RAO' }],
    skipped: [{ line: 3, text: 'FD-7799 · ASHA RAO · 20,000.00 · 10 Mar 2024 · 10 Mar 2025', why: 'no interest rate' }],
    missing: [],
    notes: [],
  },
};

// The bank's deposit summary PDF: the years of both dates wrap onto the
// line below; the second deposit's year line is missing; the third one's
// branch name wraps too, so its second half stands before the years.
const summaryHead = [
  [[40, 'HDFC BANK']],
  [[40, 'Name : ASHA RAO']],
  [[40, 'Customer ID : 12345678']],
  [[200, 'Fixed Deposit Summary']],
  [
    [40, 'Sr.'],
    [60, 'Account No.'],
    [140, 'Branch Name'],
    [250, 'CCY'],
    [280, 'Principal'],
    [340, 'Maturity'],
    [400, 'Maturity'],
    [450, 'Rate of'],
    [500, 'Deposit'],
  ],
  [[280, 'Amount'], [340, 'Amount'], [400, 'Date'], [450, 'Interest'], [500, 'Start Date']],
];
const summaryDeposit = (sr, account, branch, principal, maturityAmount, maturityDay, rate, startDay) => [
  [40, sr],
  [60, account],
  [140, branch],
  [250, 'INR'],
  [280, principal],
  [340, maturityAmount],
  [400, maturityDay],
  [450, rate],
  [500, startDay],
];
const summaryPages = [
  [
    ...summaryHead,
    summaryDeposit('1', '50300123456789', 'MG ROAD BANGALORE', '1,00,000.00', '1,07,250.00', '15 Apr', '7.25', '15 Apr'),
    [[400, '2025'], [500, '2024']],
    summaryDeposit('2', '50300987654321', 'KORAMANGALA', '50,000.00', '53,500.00', '1 Jun', '7.00', '1 Jun'),
    summaryDeposit('3', '50300555566667', 'KORAMANGALA', '2,00,000.00', '2,31,060.00', '20 Jun', '7.40', '20 Jun'),
    [[140, '4TH BLOCK'], [400, '2025'], [500, '2023']],
    [[40, 'This is a computer generated statement.']],
  ],
];
const summaryHeader = ['Account No.', 'Name', 'CCY', 'Principal Amount', 'Maturity Amount', 'Maturity Date', 'Rate of Interest', 'Deposit Start Date'];
const summaryMapping = { maturity_value: 4, maturity: 5, start: 7, rate: 6, principal: 3, account_no: 0, holder: 1 };
const summaryExpected = {
  kind: 'fd',
  bank: 'HDFC Bank',
  header: { headerRow: 1, header: summaryHeader, mapping: summaryMapping },
  read: {
    rows: [
      { line: 2, account_no: '50300123456789', principal: 100000, rate: 7.25, start: '2024-04-15', maturity: '2025-04-15', maturity_value: 107250, holder: 'ASHA RAO' },
      { line: 4, account_no: '50300555566667', principal: 200000, rate: 7.4, start: '2023-06-20', maturity: '2025-06-20', maturity_value: 231060, holder: 'ASHA RAO' },
    ],
    skipped: [{ line: 3, text: '50300987654321 · ASHA RAO · INR · 50,000.00 · 53,500.00 · 1 Jun · 7.00 · 1 Jun', why: 'no opening date' }],
    missing: [],
    notes: [],
  },
};

// ------------------------------------- statements as printers lay them out

// Another investor's registrars' statements of one fund house, as they
// print: the first page's heading on two lines and every later page's
// heading in one running line, a page that ends right after a redemption,
// stamp duty, STT and TDS on lines of their own, a bounced instalment and
// its reversal, a redemption taken back, a rejected purchase, a registrar
// label whose value wraps onto the line below, and one fund held in two
// folios. The second statement is the registrar's statement of one of those
// folios, overlapping the first by six months.
const KAMALA_PAN = 'KLMNO4321P';
const SIP = 'Purchase - Systematic Investment';
const KAMALA_CAS_PASSWORD = 'kamala@2024';
const kamalaHead = (period) => [
  [[200, 'Consolidated Account Statement']],
  [[200, period]],
  [[40, 'Email Id :'], [85, 'kamala.rao@example.in']],
  'KAMALA RAO',
  '3 Lavelle Road, Bengaluru 560001',
];
const runningHeading = (period) => [[40, `Consolidated Account Statement (CAMS + KFintech) ${period}`]];
const pageOf = (page, pages) => [[480, `Page ${page} of ${pages}`]];
const kestrelFolio = (folio) => [[[40, `Folio No: ${folio}`], [200, `PAN: ${KAMALA_PAN}`], [300, 'KYC: OK']], [[40, 'Nominee 1: ASHA RAO']]];
const kestrelScheme = (code, name, isin, registrar = [[400, 'Registrar : KFINTECH']]) => [[40, `${code}-${name} (Non-Demat) - ISIN: ${isin}`], ...registrar];
const printedRedemption = txnRow('15-Dec-2023', 'Redemption', '(10,800.00)', '(100.000)', '108.0000', '447.619');
const printedShortSip = txnRow('20-Oct-2023', SIP, '2,000.00', '16.000', '125.0000', '216.000');
const txnHeading = txnRow('Date', 'Transaction', 'Amount (INR)', 'Units', 'Price (INR)', 'Unit Balance');
// A scheme line (and what wrapped below it), its opening balance and its table's headings.
const schemeStart = (lines, opening) => [...lines, `Opening Unit Balance: ${opening}`, txnHeading];
const charge = (date, description, amount) => [[T[0], date], [T[1], description], [T[2], amount]];
const closing = (units, navDate, nav, cost, value) => [
  [40, `Closing Unit Balance: ${units}`],
  [170, `NAV on ${navDate}: INR ${nav}`],
  [300, `Total Cost Value: ${cost}`],
  [410, `Market Value on ${navDate}: INR ${value}`],
];
const FLEXI = ['K301FG', 'Kestrel Flexi Cap Fund - Direct Plan - Growth', 'INF0KS001014'];
const SHORT = ['K302SD', 'Kestrel Short Duration Fund - Direct Plan - Growth', 'INF0KS002012'];
const DIVIDEND = ['K303DY', 'Kestrel Dividend Yield Fund - Direct Plan - IDCW', 'INF0KS003010'];
const redemptionRows = [
  txnRow('05-Feb-2024', 'Redemption', '(5,500.00)', '(50.000)', '110.0000', '397.619'),
  txnRow('08-Feb-2024', 'Redemption - Reversal', '5,500.00', '50.000', '110.0000', '447.619'),
  txnRow('05-Mar-2024', SIP, '5,000.00', '45.045', '111.0000', '492.664'),
];
const fullYear = '01-Apr-2023 To 31-Mar-2024';
const kestrelYearPages = [
  [
    ...kamalaHead(fullYear),
    ...kestrelFolio('5566778 / 21'),
    ...schemeStart([kestrelScheme(...FLEXI)], '0.000'),
    txnRow('10-Apr-2023', 'Purchase', '50,000.00', '500.000', '100.0000', '500.000'),
    charge('10-Apr-2023', '*** Stamp Duty ***', '2.50'),
    txnRow('05-Jun-2023', SIP, '5,000.00', '47.619', '105.0000', '547.619'),
    txnRow('05-Jul-2023', SIP, '5,000.00', '47.170', '106.0000', '594.789'),
    txnRow('10-Jul-2023', `${SIP} - Reversal`, '(5,000.00)', '(47.170)', '106.0000', '547.619'),
    txnRow('14-Aug-2023', 'Purchase - Rejected', '10,000.00', '0.000', '107.0000', '547.619'),
    printedRedemption,
    pageOf(1, 3),
  ],
  [
    runningHeading(fullYear),
    charge('15-Dec-2023', '*** STT Paid ***', '0.11'),
    ...redemptionRows,
    closing('492.664', '28-Mar-2024', '112.0000', '50,000.00', '55,178.37'),
    '',
    ...schemeStart([kestrelScheme(...SHORT, [[400, 'Registrar :']]), [[400, 'KFINTECH']]], '200.000'),
    printedShortSip,
    closing('216.000', '28-Mar-2024', '126.0000', '26,000.00', '27,216.00'),
    pageOf(2, 3),
  ],
  [
    runningHeading(fullYear),
    ...kestrelFolio('3344556'),
    ...schemeStart([kestrelScheme(...SHORT)], '0.000'),
    txnRow('12-May-2023', 'Purchase', '24,000.00', '200.000', '120.0000', '200.000'),
    closing('200.000', '28-Mar-2024', '126.0000', '24,000.00', '25,200.00'),
    '',
    ...schemeStart([kestrelScheme(...DIVIDEND)], '1,000.000'),
    charge('12-Sep-2023', 'IDCW Paid', '1,500.00'),
    charge('12-Sep-2023', '*** TDS on Above ***', '150.00'),
    closing('1,000.000', '28-Mar-2024', '30.0000', '25,000.00', '30,000.00'),
    pageOf(3, 3),
  ],
];
const folioYear = '01-Oct-2023 To 30-Sep-2024';
const kestrelFolioPages = [
  [
    ...kamalaHead(folioYear),
    ...kestrelFolio('5566778 / 21'),
    ...schemeStart([kestrelScheme(...FLEXI)], '547.619'),
    printedRedemption,
    charge('15-Dec-2023', '*** STT Paid ***', '0.11'),
    ...redemptionRows,
    txnRow('05-Jun-2024', SIP, '5,000.00', '43.478', '115.0000', '536.142'),
    pageOf(1, 2),
  ],
  [
    runningHeading(folioYear),
    closing('536.142', '27-Sep-2024', '118.0000', '55,000.00', '63,264.76'),
    '',
    ...schemeStart([kestrelScheme(...SHORT)], '200.000'),
    printedShortSip,
    closing('216.000', '27-Sep-2024', '130.0000', '26,000.00', '28,080.00'),
    pageOf(2, 2),
  ],
];

const kestrel = ([, name, isin], folio, txns, figures) => ({
  kind: 'mf',
  name,
  isin,
  folio,
  registrar: 'KFINTECH',
  nominees: ['ASHA RAO'],
  txns,
  openingUnits: 0,
  ...figures,
});
const txn = (date, description, type, amount, units, price, balance, extra = {}) => ({ date, description, type, amount, units, price, balance, ...extra });
const kamalaInvestor = { name: 'KAMALA RAO', pan: KAMALA_PAN, email: 'kamala.rao@example.in' };
const redemptionTxns = [
  txn('2024-02-05', 'Redemption', 'sell', -5500, -50, 110, 397.619),
  txn('2024-02-08', 'Redemption - Reversal', 'reversal', 5500, 50, 110, 447.619),
  txn('2024-03-05', SIP, 'sip', 5000, 45.045, 111, 492.664),
];
const bigRedemption = txn('2023-12-15', 'Redemption', 'sell', -10800, -100, 108, 447.619);
const shortDurationSip = txn('2023-10-20', SIP, 'sip', 2000, 16, 125, 216);
const midWay = (name, units) =>
  `${name}: statement starts mid-way (opening ${units} units). Download a "since inception" CAS for exact XIRR; cost is estimated.`;
/** What reading one of the investor's registrars' statements gives. */
const kamalaCas = (period, schemes, warnings) => ({ kind: 'cas', statement: { format: 'CAMS_KFIN', investor: kamalaInvestor, period, schemes, warnings } });
const kestrelYearExpected = kamalaCas(
  { from: '2023-04-01', to: '2024-03-31' },
  [
    kestrel(
      FLEXI,
      '5566778/21',
      [
        txn('2023-04-10', 'Purchase', 'buy', 50000, 500, 100, 500),
        txn('2023-06-05', SIP, 'sip', 5000, 47.619, 105, 547.619),
        txn('2023-07-05', SIP, 'sip', 5000, 47.17, 106, 594.789),
        txn('2023-07-10', `${SIP} - Reversal`, 'reversal', -5000, -47.17, 106, 547.619),
        txn('2023-08-14', 'Purchase - Rejected', 'rejected', 10000, 0, 107, 547.619),
        bigRedemption,
        ...redemptionTxns,
      ],
      { closingUnits: 492.664, nav: 112, navDate: '2024-03-28', cost: 50000, value: 55178.37 },
    ),
    kestrel(SHORT, '5566778/21', [shortDurationSip], { openingUnits: 200, closingUnits: 216, nav: 126, navDate: '2024-03-28', cost: 26000, value: 27216 }),
    kestrel(SHORT, '3344556', [txn('2023-05-12', 'Purchase', 'buy', 24000, 200, 120, 200)], {
      closingUnits: 200,
      nav: 126,
      navDate: '2024-03-28',
      cost: 24000,
      value: 25200,
    }),
    kestrel(DIVIDEND, '3344556', [txn('2023-09-12', 'IDCW Paid', 'dividend', -1500, 0, null, null, { tds: 150 })], {
      openingUnits: 1000,
      closingUnits: 1000,
      nav: 30,
      navDate: '2024-03-28',
      cost: 25000,
      value: 30000,
    }),
  ],
  [
    `${FLEXI[1]}: "${SIP} - Reversal" on 10 Jul 2023 cancels the row it reverses; "Purchase - Rejected" on 14 Aug 2023 puts no money in; ` +
      `"Redemption - Reversal" on 8 Feb 2024 cancels the row it reverses. They stay on the holding's page and count for no units, cost or gain.`,
    `${FLEXI[1]}: stamp duty ₹2.50 (10 Apr 2023) and STT ₹0.11 (15 Dec 2023) are charges, not rows of their own.`,
    midWay(SHORT[1], '200.000'),
    midWay(DIVIDEND[1], '1,000.000'),
    `${DIVIDEND[1]}: TDS ₹150.00 (12 Sep 2023) is taken off the dividend it was deducted from.`,
  ],
);
const kestrelFolioExpected = kamalaCas(
  { from: '2023-10-01', to: '2024-09-30' },
  [
    kestrel(FLEXI, '5566778/21', [bigRedemption, ...redemptionTxns, txn('2024-06-05', SIP, 'sip', 5000, 43.478, 115, 536.142)], {
      openingUnits: 547.619,
      closingUnits: 536.142,
      nav: 118,
      navDate: '2024-09-27',
      cost: 55000,
      value: 63264.76,
    }),
    kestrel(SHORT, '5566778/21', [shortDurationSip], { openingUnits: 200, closingUnits: 216, nav: 130, navDate: '2024-09-27', cost: 26000, value: 28080 }),
  ],
  [
    midWay(FLEXI[1], '547.619'),
    `${FLEXI[1]}: "Redemption - Reversal" on 8 Feb 2024 cancels the row it reverses. It stays on the holding's page and counts for no units, cost or gain.`,
    `${FLEXI[1]}: STT ₹0.11 (15 Dec 2023) is a charge, not a row of its own.`,
    midWay(SHORT[1], '200.000'),
  ],
);

// The same investor's depository statement with every column its tables
// print: two demat accounts under their headings, a face value before the
// quantity, free, frozen and pledged balances, a bond's coupon, maturity
// and face value, a fund's average cost beside its NAV.
const W = [40, 100, 250, 290, 330, 370, 410, 450, 510];
const wide = (...cells) => cells.map((text, i) => [W[i], text]);
const equityHeading = wide('ISIN', 'Security', 'Face Value', 'Current Bal.', 'Free Bal.', 'Frozen Bal.', 'Pledged Bal.', 'Market Price (₹)', 'Value (₹)');
const kamalaDepositoryTitle = (page) => [
  [[180, 'NSDL Consolidated Account Statement']],
  [[180, 'Statement for the period from 01-Mar-2025 to 31-Mar-2025']],
  ...(page === 1 ? [[[40, 'Email Id :'], [85, 'kamala.rao@example.in']], 'KAMALA RAO', [[40, `PAN : ${KAMALA_PAN}`]]] : []),
];
const kamalaDepositoryPages = [
  [
    ...kamalaDepositoryTitle(1),
    'NSDL Demat Account',
    [[40, 'DP Name : Lakeside Securities Ltd'], [250, 'DP ID : IN301234'], [400, 'Client ID : 10012345']],
    'Equity Shares',
    equityHeading,
    wide('INE522F01014', 'COAL INDIA LTD', '10.00', '100', '80', '0', '20', '385.40', '38,540.00'),
    wide('INE018A01030', 'LARSEN & TOUBRO LTD', '2.00', '250', '250', '0', '0', '3,450.00', '8,62,500.00'),
    'CDSL Demat Account',
    [[40, 'DP Name : Harbour Broking Ltd'], [250, 'BO ID : 1203450000123456']],
    'Equity Shares',
    equityHeading,
    wide('INE021A01026', 'ASIAN PAINTS LTD', '1.00', '40', '30', '0', '10', '2,250.00', '90,000.00'),
    [[480, 'Page 1 of 2']],
  ],
  [
    ...kamalaDepositoryTitle(2),
    'Corporate Bonds',
    [[40, 'ISIN'], [100, 'Security'], [250, 'Coupon'], [290, 'Maturity'], [350, 'Face Value'], [400, 'Quantity'], [450, 'Market Price (₹)'], [510, 'Value (₹)']],
    [[40, 'INE306N07QA5'], [100, 'TATA CAPITAL LTD NCD SR 2026'], [250, '8.25%'], [290, '20-Nov-2026'], [350, '1,000.00'], [400, '10'], [450, '1,012.50'], [510, '10,125.00']],
    'Mutual Fund Units held as on statement date (F)',
    [[40, 'ISIN'], [100, 'Scheme'], [250, 'Folio'], [300, 'Units'], [350, 'Average Cost per Unit (₹)'], [450, 'NAV (₹)'], [510, 'Value (₹)']],
    [[40, 'INF0KS004018'], [100, 'KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH'], [300, '7788990'], [340, '230.000'], [400, '108.6957'], [450, '115.0000'], [510, '26,450.00']],
    [[40, 'Total Portfolio Value'], [510, '10,27,615.00']],
    [[480, 'Page 2 of 2']],
  ],
];
const kamalaHeld = snapshotHolding('2025-03-31');
const kamalaDepositoryExpected = {
  kind: 'cas',
  statement: {
    format: 'NSDL_CDSL',
    investor: kamalaInvestor,
    period: { from: '2025-03-01', to: '2025-03-31' },
    schemes: [
      kamalaHeld('stock', 'COAL INDIA LTD', 'INE522F01014', ['100', '385.40', '38,540.00']),
      kamalaHeld('stock', 'LARSEN & TOUBRO LTD', 'INE018A01030', ['250', '3,450.00', '8,62,500.00']),
      kamalaHeld('stock', 'ASIAN PAINTS LTD', 'INE021A01026', ['40', '2,250.00', '90,000.00']),
      kamalaHeld('bond', 'TATA CAPITAL LTD NCD SR 2026', 'INE306N07QA5', ['10', '1,012.50', '10,125.00']),
      kamalaHeld('mf', 'KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH', 'INF0KS004018', ['230.000', '115.0000', '26,450.00'], '7788990', 25000.01),
    ],
    warnings: [
      'Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.',
    ],
  },
};

// The same investor's pension statement: every page after the first opens
// with Protean's running line (no page number), and the second page ends
// right after a contribution. The spreadsheet the record-keeper exports for
// it merges its "Contribution" heading over "Employee" and "Employer".
const KAMALA_PRAN = '110045678912';
const npsRunning = [[40, `NPS Transaction Statement for Tier I Account PRAN ${KAMALA_PRAN}`]];
const kamalaContributions = [
  ['05-Apr-2024', 'By Voluntary Contribution', 'D-Remit', '25,000.00', '0.00', '25,000.00'],
  ['05-Jun-2024', 'By Contribution for May 2024', 'Nodal Office', '10,000.00', '10,000.00', '20,000.00'],
  ['05-Sep-2024', 'By Voluntary Contribution', 'D-Remit', '25,000.00', '0.00', '25,000.00'],
  ['05-Dec-2024', 'By Contribution for November 2024', 'Nodal Office', '10,000.00', '10,000.00', '20,000.00'],
];
const kamalaTableHead = [
  [[40, 'Date'], [100, 'Particulars'], [300, 'Uploaded By'], [380, 'Employee'], [440, 'Employer'], [500, 'Total']],
  [[380, '(₹)'], [440, '(₹)'], [500, '(₹)']],
];
const kamalaNpsPages = [
  [
    [[200, 'NPS Transaction Statement']],
    [[200, 'Statement for Tier I Account']],
    [[40, 'PRAN'], [100, KAMALA_PRAN]],
    [[40, 'Subscriber Name'], [120, 'KAMALA RAO'], [300, 'Tier I Status'], [360, 'Active']],
    [[40, 'Scheme Choice - Auto Choice LC25']],
    [[40, 'Statement period'], [120, 'April 1, 2024 to March 31, 2025']],
    [[40, 'Investment Summary']],
    [[40, 'Value of your Holdings as on March 31, 2025'], [210, 'No of Contributions'], [290, 'Total Contribution'], [370, 'Total Withdrawal'], [450, 'Notional Gain'], [520, 'Charges']],
    [[40, '₹ 5,40,000.00'], [210, '4'], [290, '₹ 4,50,000.00'], [370, '₹ 0.00'], [450, '₹ 90,000.00'], [520, '₹ 410.25']],
    [[40, 'Return on investment (XIRR) 9.80 %']],
    [[40, 'Investment Details - Scheme Wise Summary']],
    [[40, 'Scheme Name'], [330, 'Value (₹)'], [400, 'Units'], [460, 'NAV (₹)'], [510, 'NAV as on 28-Mar-2025']],
    [[40, 'NPS TRUST- A/C SBI PENSION FUNDS PRIVATE LIMITED'], [330, '3,24,000.00'], [400, '6480.0000'], [460, '50.0000']],
    [[40, 'SCHEME E - TIER I']],
    [[40, 'NPS TRUST- A/C SBI PENSION FUNDS PRIVATE LIMITED'], [330, '2,16,000.00'], [400, '8640.0000'], [460, '25.0000']],
    [[40, 'SCHEME G - TIER I']],
    [[40, 'In case of any discrepancy please contact your nodal office.']],
  ],
  [npsRunning, [[40, 'Contribution/Redemption Details']], ...kamalaTableHead, ...kamalaContributions.slice(0, 3).map((row) => contributionRow(...row))],
  [npsRunning, ...kamalaTableHead, contributionRow(...kamalaContributions[3]), [[40, 'Notes: the NAV shown is as on the last working day.']]],
];
const kamalaNpsRows = (date) => {
  const merged = [
    ['Date', 'Particulars', 'Uploaded By', 'Contribution (₹)', '', 'Total (₹)'],
    ['', '', '', 'Employee', 'Employer', ''],
  ];
  const rows = [
    ['NPS Transaction Statement for Tier I Account'],
    ['PRAN', KAMALA_PRAN],
    ['Subscriber Name', 'KAMALA RAO'],
    ['Scheme Choice - Auto Choice LC25'],
    [],
    ['Value of your Holdings (Investments) as on March 31, 2025 (in ₹)', 'Total Contribution (in ₹)', 'Total Withdrawal (in ₹)', 'Intermediary Charges (in ₹)', 'No of Contributions', 'XIRR'],
    ['₹ 5,40,000.00', '₹ 4,50,000.00', '₹ 0.00', '₹ 410.25', '4', '9.80%'],
    [],
    ['Particulars', 'Scheme wise Value of your Holdings (in ₹)', 'Total Units', 'NAV as on 28-Mar-2025 (in ₹)'],
    ['NPS TRUST- A/C SBI PENSION FUNDS PRIVATE LIMITED SCHEME E - TIER I', '3,24,000.00', '6480.0000', '50.0000'],
    ['NPS TRUST- A/C SBI PENSION FUNDS PRIVATE LIMITED SCHEME G - TIER I', '2,16,000.00', '8640.0000', '25.0000'],
    [],
    ['Contribution/Redemption Details'],
    ...merged,
    [date('2024-04-01'), 'Opening balance', '', '', '', '3,60,000.00'],
    ...kamalaContributions.map(([day, ...rest]) => [date(isoOf(day)), ...rest]),
    [date('2025-03-31'), 'Closing balance', '', '', '', '4,50,000.00'],
  ];
  const headingRow = rows.indexOf(merged[0]);
  const merges = [
    ...[0, 1, 2, 5].map((c) => ({ s: { r: headingRow, c }, e: { r: headingRow + 1, c } })),
    { s: { r: headingRow, c: 3 }, e: { r: headingRow, c: 4 } },
  ];
  return { rows, merges };
};
const isoOf = (printed) => {
  const [d, m, y] = printed.split('-');
  return `${y}-${String(['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'].indexOf(m) + 1).padStart(2, '0')}-${d}`;
};
const kamalaNpsExpected = (source, from) => ({
  cra: 'Protean',
  withdrawals: [],
  source,
  pran: KAMALA_PRAN,
  name: 'KAMALA RAO',
  tier: 'I',
  period: { from, to: '2025-03-31' },
  value: 540000,
  totalContribution: 450000,
  totalWithdrawal: 0,
  charges: 410.25,
  contributionsCount: 4,
  xirr: 0.098,
  schemeChoice: 'Auto Choice LC25',
  navDate: '2025-03-28',
  schemes: [
    npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'E', 'I', 324000, 6480, 50),
    npsScheme('SBI PENSION FUNDS PRIVATE LIMITED', 'G', 'I', 216000, 8640, 25),
  ],
  contributions: kamalaContributions.map(([day, particulars, uploadedBy, employee, employer, total]) => ({
    date: isoOf(day),
    particulars,
    uploadedBy,
    employee: n(employee),
    employer: n(employer),
    total: n(total),
  })),
  unreadContributions: 0,
  warnings: [],
});

// Deposit lists in the other two spreadsheet formats: an OpenDocument sheet
// of text cells (dates and amounts with commas as typed, a gap, a total) and
// a binary workbook of number and date cells beside text ones.
const canaraRows = [
  ['Canara Bank'],
  ['Fixed Deposits as on 31-Mar-2025'],
  [],
  ['Deposit Account', 'Name', 'Deposit Amount', 'Rate of Interest', 'Opening Date', 'Maturity Date', 'Maturity Amount'],
  ['110023456789', 'KAMALA RAO', '2,00,000.00', '7.25', '15-Jun-2024', '15-Jun-2026', '2,31,060.00'],
  [],
  ['110023456790', 'KAMALA RAO', '1,00,000.00', '7.10', '01-Jan-2025', '01-Jan-2026', '1,07,290.00'],
  ['Total', '', '3,00,000.00', '', '', '', '3,38,350.00'],
];
/** What reading a deposit list whose rows all read gives. */
const readableList = (bank, rows, headerRow, mapping, deposits) => ({
  kind: 'fd',
  bank,
  header: { headerRow, header: rows[headerRow], mapping },
  read: { rows: deposits, skipped: [], missing: [], notes: [] },
});
const canaraExpected = readableList('Canara Bank', canaraRows, 3, { maturity_value: 6, maturity: 5, start: 4, rate: 3, principal: 2, account_no: 0, holder: 1 }, [
  { line: 4, account_no: '110023456789', principal: 200000, rate: 7.25, start: '2024-06-15', maturity: '2026-06-15', maturity_value: 231060, holder: 'KAMALA RAO' },
  { line: 6, account_no: '110023456790', principal: 100000, rate: 7.1, start: '2025-01-01', maturity: '2026-01-01', maturity_value: 107290, holder: 'KAMALA RAO' },
]);
const unionRows = [
  ['Union Bank of India - Term Deposits'],
  ['FD No.', 'Principal', 'ROI (%)', 'Value Date', 'Maturity Date'],
  ['5501', 50000, 6.9, dateCell('2024-08-01'), dateCell('2025-08-01')],
  ['5502', 75000, '7.00', '01/09/2024', '01/09/2027'],
  [],
  ['Grand Total', 125000],
];
const unionExpected = readableList('Union Bank of India', unionRows, 1, { maturity: 4, start: 3, rate: 2, principal: 1, account_no: 0 }, [
  { line: 2, account_no: '5501', principal: 50000, rate: 6.9, start: '2024-08-01', maturity: '2025-08-01' },
  { line: 3, account_no: '5502', principal: 75000, rate: 7, start: '2024-09-01', maturity: '2027-09-01' },
]);

// Two months of one investor from both depositories, drawn as their printers
// set them: the later statement's headings set flush against each other, so
// PDF.js gives "Coupon Rate (%)Maturity Date" and "No. of UnitsAverage Cost
// Per Units (₹)" as one text each; a stock symbol before the company's name;
// funds held in demat beside shares; the registrar-held funds with the
// scheme's name before its ISIN; the period in month numbers.
const measure = new PDFDocument({ autoFirstPage: false });
measure.registerFont('body', FONT);
measure.font('body').fontSize(7);
/** Cells drawn each where the one before ends, as one printed text. */
const flush = (x, ...texts) => {
  const cells = [];
  for (const text of texts) {
    cells.push([x, text]);
    x += measure.widthOfString(text);
  }
  return cells;
};
const MEERA_PAN = 'PQRST6789U';
const meeraHead = (title, period) => [
  [[180, title]],
  [[180, `Statement for the period from ${period}`]],
  [[40, 'Email Id :'], [85, 'meera.rao@example.in']],
  'MEERA RAO',
  [[40, `PAN : ${MEERA_PAN}`]],
];
const M = [40, 100, 280, 330, 390, 450, 510];
const mRow = (...cells) => cells.map((text, i) => [M[i], text]);
const meeraOctoberPages = [
  [
    ...meeraHead('NSDL Consolidated Account Statement', '01-Oct-2026 to 31-Oct-2026'),
    'NSDL Demat Account',
    'Equity Shares',
    holding('ISIN', 'Security', 'Current Bal.', 'Market Price (₹)', 'Value (₹)'),
    holding('INE0OS101012', 'OSPREY LOGISTICS LIMITED', '75', '400.00', '30,000.00'),
    holding('INE0AL101018', 'ALPHA INDUSTRIES LIMITED', '50', '1,180.00', '59,000.00'),
    'Corporate Bonds',
    [[40, 'ISIN'], [100, 'Security'], [250, 'Coupon'], [290, 'Maturity'], [350, 'Face Value'], [400, 'Quantity'], [450, 'Market Price (₹)'], [510, 'Value (₹)']],
    [[40, 'INE306N07QB3'], [100, 'TATA CAPITAL LTD NCD SR 2028'], [250, '8.25%'], [290, '20-Nov-2028'], [350, '1,000.00'], [400, '10'], [450, '1,010.00'], [510, '10,100.00']],
    'Mutual Funds (M)',
    holding('ISIN', 'Scheme', 'Units', 'NAV (₹)', 'Value (₹)'),
    holding('INF0KS004018', 'KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH', '276.000', '110.0000', '30,360.00'),
    holding('INF0KS005015', 'KESTREL SHORT DURATION FUND - DIRECT PLAN - GROWTH', '1,500.000', '21.0000', '31,500.00'),
    'Mutual Fund Units held as on statement date (F)',
    [[40, 'ISIN'], [110, 'Scheme'], [290, 'Folio'], [350, 'Units'], [400, 'NAV (₹)'], [460, 'Invested (₹)'], [530, 'Value (₹)']],
    fundRow('INF0UP101013', 'UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH', '7712345/21', ['190.900', '110.0000', '20,000.00', '20,999.00']),
    [[40, 'Total Portfolio Value'], [530, '1,81,959.00']],
    [[480, 'Page 1 of 1']],
  ],
];
const meeraNovemberPages = [
  [
    ...meeraHead('Central Depository Services (India) Limited - Consolidated Account Statement', '01-11-2026 to 30-11-2026'),
    'CDSL Demat Account',
    [[40, 'DP Name : Harbour Broking Ltd'], [250, 'BO ID : 1203450000765432']],
    'Equity Shares',
    [[40, 'ISIN'], [100, 'Stock Symbol'], [150, 'Company Name'], [330, 'Current Bal'], ...flush(390, 'Market Price (₹)', 'Value (₹)')],
    mRow('INE0OS101012', 'OSPREYLOG', 'OSPREY LOGISTICS LIMITED', '75.000', '412.20', '30,915.00'),
    mRow('INE0AL101018', 'ALPHAIND', 'ALPHA INDUSTRIES LIMITED', '50.000', '1,204.35', '60,217.50'),
    'Corporate Bonds',
    [[40, 'ISIN'], [100, 'Security'], ...flush(250, 'Coupon Rate (%)', 'Maturity Date'), [350, 'Face Value (₹)'], [400, 'Quantity'], [450, 'Market Price (₹)'], [510, 'Value (₹)']],
    [[40, 'INE306N07QB3'], [100, 'TATA CAPITAL LTD NCD SR 2028'], [250, '8.25'], [290, '20-11-2028'], [350, '1,000.00'], [400, '10'], [450, '1,012.50'], [510, '10,125.00']],
    'Mutual Funds (M)',
    [[40, 'ISIN'], [100, 'Scheme Name'], ...flush(300, 'No. of Units', 'Average Cost Per Units (₹)'), [450, 'NAV (₹)'], [510, 'Value (₹)']],
    [[40, 'INF0KS004018'], [100, 'KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH'], [340, '276.000'], [400, '108.6957'], [450, '115.0000'], [510, '31,740.00']],
    [[40, 'INF0KS005015'], [100, 'KESTREL SHORT DURATION FUND - DIRECT PLAN - GROWTH'], [340, '1,500.000'], [400, '20.0000'], [450, '21.1500'], [510, '31,725.00']],
    'MUTUAL FUND UNITS HELD WITH MF/RTA',
    [[40, 'Scheme Name'], [250, 'ISIN'], [310, 'Folio No.'], [370, 'No. of Units'], [430, 'NAV (₹)'], [480, 'Invested Value (₹)'], [540, 'Value (₹)']],
    [[40, 'UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH'], [250, 'INF0UP101013'], [310, '7712345/21'], [370, '190.900'], [430, '115.0000'], [480, '20,000.00'], [540, '21,953.50']],
    [[40, 'Total Portfolio Value'], [540, '1,86,676.00']],
    [[480, 'Page 1 of 1']],
  ],
];
const meeraInvestor = { name: 'MEERA RAO', pan: MEERA_PAN, email: 'meera.rao@example.in' };
const meeraStatement = (from, to, schemes) => ({
  kind: 'cas',
  statement: {
    format: 'NSDL_CDSL',
    investor: meeraInvestor,
    period: { from, to },
    schemes,
    warnings: ['Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.'],
  },
});
const octoberHeld = snapshotHolding('2026-10-31');
const meeraOctoberExpected = meeraStatement('2026-10-01', '2026-10-31', [
  octoberHeld('stock', 'OSPREY LOGISTICS LIMITED', 'INE0OS101012', ['75', '400.00', '30,000.00']),
  octoberHeld('stock', 'ALPHA INDUSTRIES LIMITED', 'INE0AL101018', ['50', '1,180.00', '59,000.00']),
  octoberHeld('bond', 'TATA CAPITAL LTD NCD SR 2028', 'INE306N07QB3', ['10', '1,010.00', '10,100.00']),
  octoberHeld('mf', 'KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH', 'INF0KS004018', ['276.000', '110.0000', '30,360.00']),
  octoberHeld('mf', 'KESTREL SHORT DURATION FUND - DIRECT PLAN - GROWTH', 'INF0KS005015', ['1,500.000', '21.0000', '31,500.00']),
  octoberHeld('mf', 'UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH', 'INF0UP101013', ['190.900', '110.0000', '20,999.00'], '7712345/21', 20000),
]);
const novemberHeld = snapshotHolding('2026-11-30');
const meeraNovemberExpected = meeraStatement('2026-11-01', '2026-11-30', [
  novemberHeld('stock', 'OSPREY LOGISTICS LIMITED', 'INE0OS101012', ['75.000', '412.20', '30,915.00']),
  novemberHeld('stock', 'ALPHA INDUSTRIES LIMITED', 'INE0AL101018', ['50.000', '1,204.35', '60,217.50']),
  novemberHeld('bond', 'TATA CAPITAL LTD NCD SR 2028', 'INE306N07QB3', ['10', '1,012.50', '10,125.00']),
  novemberHeld('mf', 'KESTREL LARGE CAP FUND - DIRECT PLAN - GROWTH', 'INF0KS004018', ['276.000', '115.0000', '31,740.00'], null, 30000.01),
  novemberHeld('mf', 'KESTREL SHORT DURATION FUND - DIRECT PLAN - GROWTH', 'INF0KS005015', ['1,500.000', '21.1500', '31,725.00'], null, 30000),
  novemberHeld('mf', 'UPSILON FLEXI CAP FUND - DIRECT PLAN - GROWTH', 'INF0UP101013', ['190.900', '115.0000', '21,953.50'], '7712345/21', 20000),
]);

// A layout not drawn before: the value printed before the price, and the
// free and pledged balances beside the current one under headings PDF.js
// joins ("Free BalPledged Bal"). A row taken by position would read the
// value as the price. One row's own figures disagree (40 at 310.00 is not
// 12,000.00): it is named and left out, and the statement closes nothing
// of it.
const meeraSeptemberPages = [
  [
    ...meeraHead('NSDL Consolidated Account Statement', '01-Sep-2026 to 30-Sep-2026'),
    'NSDL Demat Account',
    'Equity Shares',
    [[40, 'ISIN'], [100, 'Company Name'], [270, 'Current Bal'], ...flush(320, 'Free Bal', 'Pledged Bal'), [420, 'Value (₹)'], [490, 'Market Price (₹)']],
    [[40, 'INE0OS101012'], [100, 'OSPREY LOGISTICS LIMITED'], [270, '75'], [320, '50'], [370, '25'], [420, '29,625.00'], [490, '395.00']],
    [[40, 'INE0AL101018'], [100, 'ALPHA INDUSTRIES LIMITED'], [270, '50'], [320, '50'], [370, '0'], [420, '58,250.00'], [490, '1,165.00']],
    [[40, 'INE0DC101015'], [100, 'DELTA CHEMICALS LIMITED'], [270, '40'], [320, '40'], [370, '0'], [420, '12,000.00'], [490, '310.00']],
    [[40, 'Total Portfolio Value'], [420, '99,875.00']],
    [[480, 'Page 1 of 1']],
  ],
];
const septemberHeld = snapshotHolding('2026-09-30');
const meeraSeptemberExpected = meeraStatement('2026-09-01', '2026-09-30', [
  septemberHeld('stock', 'OSPREY LOGISTICS LIMITED', 'INE0OS101012', ['75', '395.00', '29,625.00']),
  septemberHeld('stock', 'ALPHA INDUSTRIES LIMITED', 'INE0AL101018', ['50', '1,165.00', '58,250.00']),
]);
meeraSeptemberExpected.statement.warnings.push(
  "DELTA CHEMICALS LIMITED (INE0DC101015): 40 units at 310 don't make the printed value 12000, so this holding was not imported and is left as the ledger has it.",
);
meeraSeptemberExpected.statement.unread = ['INE0DC101015'];

// -------------------------------------------------------------- the files

await drawPdf('cas-cams-kfin.pdf', casPages, { userPassword: CAS_PASSWORD });
writeJson('cas-cams-kfin.pdf.json', { password: CAS_PASSWORD, ...casExpected });
await drawPdf('cas-cams-merger-2024-25.pdf', mergerPages, { userPassword: CAS_PASSWORD });
writeJson('cas-cams-merger-2024-25.pdf.json', { password: CAS_PASSWORD, ...mergerExpected });
await drawPdf('cas-cams-transmission-out.pdf', transmissionOutPages, { userPassword: RAVI_CAS_PASSWORD });
writeJson('cas-cams-transmission-out.pdf.json', { password: RAVI_CAS_PASSWORD, ...transmissionOutExpected });
await drawPdf('cas-cams-transmission-in.pdf', transmissionInPages, { userPassword: CAS_PASSWORD });
writeJson('cas-cams-transmission-in.pdf.json', { password: CAS_PASSWORD, ...transmissionInExpected });
await drawPdf('cas-cams-summary-2024-03.pdf', casSummaryPages, { userPassword: CAS_PASSWORD });
writeJson('cas-cams-summary-2024-03.pdf.json', { password: CAS_PASSWORD, ...casSummaryExpected });

await drawPdf('cas-nsdl-2024-02.pdf', depositoryPages(february), { userPassword: PAN });
writeJson('cas-nsdl-2024-02.pdf.json', { password: PAN, ...depositoryExpected(february, '2024-02-01', '2024-02-29') });
await drawPdf('cas-cdsl-2024-03.pdf', depositoryPages(march), { userPassword: PAN });
writeJson('cas-cdsl-2024-03.pdf.json', { password: PAN, ...depositoryExpected(march, '2024-03-01', '2024-03-31') });

await drawPdf('cas-cams-kfin-ravi.pdf', wrappedCasPages, { userPassword: RAVI_CAS_PASSWORD });
writeJson('cas-cams-kfin-ravi.pdf.json', { password: RAVI_CAS_PASSWORD, ...wrappedCasExpected });
for (const [month, statement] of Object.entries(monthly)) {
  await drawPdf(`cas-cdsl-${month}.pdf`, monthlyPages(statement), { userPassword: PAN });
  writeJson(`cas-cdsl-${month}.pdf.json`, { password: PAN, ...monthlyExpected(statement) });
}
await drawPdf('cas-nsdl-2024-10-ravi.pdf', raviOctoberPages, { userPassword: RAVI_PAN });
writeJson('cas-nsdl-2024-10-ravi.pdf.json', { password: RAVI_PAN, ...raviOctoberExpected });

await drawPdf('nps-tier1.pdf', npsPdfPages({ ...tierOne, runningLines: true, pageBreakAfter: 2 }));
writeJson('nps-tier1.pdf.json', { kind: 'nps', statement: tierOneExpected });
await drawPdf('nps-tier2.pdf', npsPdfPages(tierTwo));
writeJson('nps-tier2.pdf.json', { kind: 'nps', statement: tierTwoExpected });
await drawPdf('nps-both-tiers-withdrawal.pdf', withdrawalPages);
writeJson('nps-both-tiers-withdrawal.pdf.json', { kind: 'nps', statement: withdrawalExpected });

writeCsv('nps-tier1.csv', npsRows(printedDate));
writeJson('nps-tier1.csv.json', { kind: 'nps', statement: npsCsvExpected('csv') });
writeCsv('nps-both-tiers.csv', [...npsRows(printedDate), [], ...tierTwoCsvRows]);
writeJson('nps-both-tiers.csv.json', { kind: 'nps', statement: bothTiersCsvExpected });
writeSheet('nps-tier1.xlsx', npsRows(dateCell), 'xlsx');
writeJson('nps-tier1.xlsx.json', { kind: 'nps', statement: npsCsvExpected('sheet') });

writeCsv('fd-list.csv', sbiRows);
writeJson('fd-list.csv.json', sbiExpected);
writeSheet('icici-deposits.xlsx', iciciRows, 'xlsx');
writeJson('icici-deposits.xlsx.json', iciciExpected);
writeSheet('fd-list.xls', kotakRows, 'biff8');
writeJson('fd-list.xls.json', kotakExpected);

await drawPdf('fd-summary.pdf', summaryPages);
writeJson('fd-summary.pdf.json', summaryExpected);
await drawPdf('fd-summary-empty.pdf', [[...summaryHead, [[40, 'No deposits found.']]]]);
writeJson('fd-summary-empty.pdf.json', {
  kind: 'fd',
  bank: 'HDFC Bank',
  header: { headerRow: 1, header: summaryHeader, mapping: summaryMapping },
  read: { rows: [], skipped: [], missing: [], notes: [] },
});

await drawPdf('cas-kestrel-2023-24.pdf', kestrelYearPages, { userPassword: KAMALA_CAS_PASSWORD });
writeJson('cas-kestrel-2023-24.pdf.json', { password: KAMALA_CAS_PASSWORD, ...kestrelYearExpected });
await drawPdf('cas-kestrel-folio-5566778.pdf', kestrelFolioPages, { userPassword: KAMALA_CAS_PASSWORD });
writeJson('cas-kestrel-folio-5566778.pdf.json', { password: KAMALA_CAS_PASSWORD, ...kestrelFolioExpected });
await drawPdf('cas-nsdl-2025-03-kamala.pdf', kamalaDepositoryPages, { userPassword: KAMALA_PAN });
writeJson('cas-nsdl-2025-03-kamala.pdf.json', { password: KAMALA_PAN, ...kamalaDepositoryExpected });
await drawPdf('nps-kamala-2024-25.pdf', kamalaNpsPages);
writeJson('nps-kamala-2024-25.pdf.json', { kind: 'nps', statement: kamalaNpsExpected('pdf', '2024-04-01') });
const kamalaSheet = kamalaNpsRows(dateCell);
writeSheet('nps-kamala-2024-25.xlsx', kamalaSheet.rows, 'xlsx', kamalaSheet.merges);
writeJson('nps-kamala-2024-25.xlsx.json', { kind: 'nps', statement: kamalaNpsExpected('sheet', '2024-04-01') });
writeSheet('fd-list.ods', canaraRows, 'ods');
writeJson('fd-list.ods.json', canaraExpected);
writeSheet('fd-list.xlsb', unionRows, 'xlsb');
writeJson('fd-list.xlsb.json', unionExpected);

await drawPdf('cas-nsdl-2026-09-meera.pdf', meeraSeptemberPages, { userPassword: MEERA_PAN });
writeJson('cas-nsdl-2026-09-meera.pdf.json', { password: MEERA_PAN, ...meeraSeptemberExpected });
await drawPdf('cas-nsdl-2026-10-meera.pdf', meeraOctoberPages, { userPassword: MEERA_PAN });
writeJson('cas-nsdl-2026-10-meera.pdf.json', { password: MEERA_PAN, ...meeraOctoberExpected });
await drawPdf('cas-cdsl-2026-11-meera.pdf', meeraNovemberPages, { userPassword: MEERA_PAN });
writeJson('cas-cdsl-2026-11-meera.pdf.json', { password: MEERA_PAN, ...meeraNovemberExpected });

await drawPdf('electricity-bill.pdf', [
  ['BESCOM Electricity Bill', 'Account ID 1234567890', 'Bill date 05-Apr-2024', 'Amount payable ₹ 1,234.00', 'Due date 20-Apr-2024'],
]);
writeJson('electricity-bill.pdf.json', {
  kind: 'error',
  message: "This doesn't look like a CAMS, KFintech, NSDL or CDSL consolidated account statement.",
});
