// The demo family: the Rao household of Bengaluru, written into a real
// ledger through the data layer, so that every page's browser test and
// screenshot starts from data that looks like a family's.
//
//   Asha Rao (self, 40)    salaried; flexi-cap SIP since 2019, Infosys shares,
//                          a Nifty ETF, EPF, an FD renewed once, an SGB,
//                          a let-out flat in Pune with a tenant, term cover,
//                          an MBA education loan still in its study period,
//                          a phone on a "no-cost" card EMI
//   Vikram Rao (spouse)    salaried; index-fund SIP, ELSS each February, HDFC
//                          Bank shares, PPF, NPS, the home loan (a prepayment
//                          and three rate changes) on the Whitefield flat
//   Meera Rao (daughter)   a minor without a PAN; her Sukanya account
//   Kamala Rao (mother)    a senior citizen; pension, a quarterly-payout FD,
//                          TCS shares, a corporate-bond fund, gold jewellery
//   the whole family       the family health floater
//
// Dates: every record is fixed in calendar dates that end on DEMO_TODAY (see
// demoPrices.ts), so a page with its clock pinned to that day looks the same
// on every run. Nothing reads the real date while seeding.
//
// Use: with a bridge to a development host whose vault is open (for example
// `startDevhost()` of web/data/testing/devhost.ts, or e2e/support/app.ts), call
// `seedDemoFamily()` once on an empty ledger. The answer names every id it
// wrote, for tests to assert against. Point the host's market endpoints at a
// fake market taught with `fakeMarketForDemo` and a price refresh succeeds.
//
// Later pages extend this family rather than starting another one.
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  addTransactionStatement,
  api,
  applyDividendChanges,
  dbBatch,
  findOrCreateInstrument,
  saveAsset,
  saveDocument,
  saveIncome,
  saveMember,
  setSetting,
  type JsonObject,
  type Stmt,
} from "../data";
import { addMonths } from "../format";
import { computePortfolio, fdValueOn, loadPortfolioData, monthEnd, savePropertyEntry, savePropertyValue, saveSipPlan, saveSnapshots } from "../finance";
import {
  DAILY_TAIL,
  DEMO_TODAY,
  demoDividends,
  demoInstrument,
  demoInstruments,
  goldCurve,
  priceOn,
  priceSeries,
  usdCurve,
  type DemoInstrumentKey,
  type PriceCurve,
} from "./demoPrices";
import { tinyPdf } from "../testing/textPdf";

export { DEMO_TODAY } from "./demoPrices";

export const DEMO_FAMILY_NAME = "Rao Family";

export type DemoMemberKey = "asha" | "vikram" | "meera" | "kamala";
export type DemoAssetKey =
  | "ashaFd"
  | "kamalaFd"
  | "vikramPpf"
  | "ashaEpf"
  | "vikramNps"
  | "meeraSsy"
  | "ashaSgb"
  | "kamalaGold"
  | "ashaSavings"
  | "vikramSavings"
  | "whitefieldFlat"
  | "kothrudFlat"
  | "homeLoan"
  | "ashaMbaLoan"
  | "ashaPhoneEmi"
  | "vikramTerm"
  | "ashaTerm"
  | "familyHealth"
  | "kamalaHealth";
export type DemoIncomeKey = "ashaSalary" | "vikramSalary" | "ashaBonus" | "kothrudRent" | "kamalaPension";

export type DemoRecord = { id: number; name: string };
export type DemoMember = DemoRecord & { relation: string; dob: string; pan: string | null; color: string };
export type DemoAsset = DemoRecord & { type: string; memberId: number | null };
export type DemoHolding = DemoRecord & { memberId: number; kind: string };
export type DemoDocument = { id: number; title: string; category: string; blobId: string };

/** What `seedDemoFamily` wrote. */
export type DemoFamily = {
  today: string;
  familyName: string;
  members: Record<DemoMemberKey, DemoMember>;
  instruments: Record<DemoInstrumentKey, DemoHolding>;
  assets: Record<DemoAssetKey, DemoAsset>;
  income: Record<DemoIncomeKey, DemoRecord>;
  documents: DemoDocument[];
  sipPlanIds: number[];
  /** Rows written to `transactions`, dividends included. */
  transactionCount: number;
};

const members: Record<DemoMemberKey, Omit<DemoMember, "id">> = {
  asha: { name: "Asha Rao", relation: "Self", dob: "1986-08-14", pan: "BXHPR4821C", color: "#102A23" },
  vikram: { name: "Vikram Rao", relation: "Spouse", dob: "1983-01-27", pan: "AJVPR7315K", color: "#087F5B" },
  meera: { name: "Meera Rao", relation: "Daughter", dob: "2014-11-03", pan: null, color: "#3B6FC4" },
  kamala: { name: "Kamala Rao", relation: "Mother", dob: "1955-02-19", pan: "AGMPR2468L", color: "#8064B5" },
};
const taxSlabs: Partial<Record<DemoMemberKey, number>> = { asha: 0.3, vikram: 0.3 };

// Who holds each instrument.
const holders: Record<DemoInstrumentKey, DemoMemberKey> = {
  flexi: "asha",
  index: "vikram",
  elss: "vikram",
  bond: "kamala",
  infy: "asha",
  hdfcbank: "vikram",
  tcs: "kamala",
  niftybees: "asha",
};

type Trade = { instrument: DemoInstrumentKey; date: string; type: "sip" | "buy" | "sell"; units?: number; amount?: number; folio?: string };

function monthly(from: string, through: string): string[] {
  const dates: string[] = [];
  for (let date = from; date <= through; date = addMonths(from, dates.length)) dates.push(date);
  return dates;
}

const flexiSip = { start: "2019-01-05", amount: 10_000, day: 5, folio: "14523876/52" };
const indexSip = { start: "2021-04-10", amount: 5_000, day: 10, folio: "59120034" };
const lastSip = (start: string) => monthly(start, DEMO_TODAY).at(-1)!;

const trades: Trade[] = [
  ...monthly(flexiSip.start, DEMO_TODAY).map((date): Trade => ({ instrument: "flexi", date, type: "sip", amount: flexiSip.amount, folio: flexiSip.folio })),
  ...monthly(indexSip.start, DEMO_TODAY).map((date): Trade => ({ instrument: "index", date, type: "sip", amount: indexSip.amount, folio: indexSip.folio })),
  ...[2020, 2021, 2022, 2023, 2024, 2025, 2026].map((year): Trade => ({ instrument: "elss", date: `${year}-02-14`, type: "buy", amount: 50_000, folio: "77881203" })),
  { instrument: "bond", date: "2023-08-01", type: "buy", amount: 6_00_000, folio: "3345120/87" },
  { instrument: "bond", date: "2024-08-01", type: "buy", amount: 2_00_000, folio: "3345120/87" },
  { instrument: "infy", date: "2018-02-12", type: "buy", units: 100 },
  { instrument: "infy", date: "2020-03-25", type: "buy", units: 150 },
  { instrument: "infy", date: "2024-07-18", type: "sell", units: 80 },
  { instrument: "hdfcbank", date: "2019-10-15", type: "buy", units: 60 },
  { instrument: "hdfcbank", date: "2022-06-20", type: "buy", units: 40 },
  { instrument: "tcs", date: "2016-05-10", type: "buy", units: 25 },
  { instrument: "niftybees", date: "2023-01-10", type: "buy", units: 500 },
];

// A renewed deposit keeps its first term in `history`.
function ashaFdData(): JsonObject {
  const first = { principal: 5_00_000, rate: 7.1, start: "2023-11-20", maturity: "2024-11-20", compounding: "quarterly", payout: "cumulative" };
  const paidOut = Math.round(fdValueOn(first, first.maturity));
  return {
    account_no: "50300412875521",
    principal: paidOut,
    rate: 7.25,
    start: "2024-11-20",
    maturity: "2027-11-20",
    compounding: "quarterly",
    payout: "cumulative",
    issuer: "bank",
    tax_saver: "no",
    account_kind: "resident",
    tds_from: "savings",
    history: [{ ...first, maturity_value: paidOut, tds: "", renewed_on: "2024-11-20" }],
  };
}

const homeLoanData = (propertyId: number): JsonObject => ({
  kind: "Home loan",
  account_no: "HL00039812275",
  principal: 65_00_000,
  rate: 8.4,
  rate_type: "floating",
  benchmark: "repo",
  staged: "once",
  disbursed_on: "2019-07-10",
  start: "2019-08-05",
  months: 240,
  property_id: propertyId,
  charges: [
    { date: "2019-07-10", kind: "processing_fee", amount: 10_000, financed: false, note: "" },
    { date: "2019-07-10", kind: "legal_technical", amount: 6_500, financed: false, note: "" },
  ],
  rate_changes: [
    { from: "2020-06-01", rate: 6.95, effect: "tenure" },
    { from: "2022-11-01", rate: 8.65, effect: "tenure" },
    { from: "2025-07-01", rate: 7.9, effect: "tenure" },
  ],
  prepayments: [{ date: "2023-03-20", amount: 5_00_000, effect: "tenure" }],
});

// ---- Asha's education loan and her phone on EMI --------------------------
// Both on Asha, so that besides the family's totals only hers move. The MBA
// loan is still in its study period (a third payout due in January, interest
// building up until the EMIs start in 2028); the phone is a "no-cost" card
// EMI whose discount gives the interest back.

const ashaMbaLoanData: JsonObject = {
  kind: "Education loan",
  account_no: "EDU20250715A",
  principal: 20_00_000,
  rate: 10.5,
  rate_type: "floating",
  benchmark: "repo",
  disbursed_on: "2025-07-15",
  pre_emi: "added",
  start: "2028-01-05",
  months: 84,
  student: "Asha Rao",
  course: "Executive MBA",
  college: "IIM Bangalore",
  disbursals: [
    { date: "2025-07-15", amount: 8_00_000 },
    { date: "2026-07-10", amount: 7_00_000 },
    { date: "2027-01-10", amount: 3_00_000 },
  ],
};

const ashaPhoneEmiData: JsonObject = {
  kind: "Consumer EMI",
  account_no: "CC-4521-EMI",
  item: "iPhone 16 Pro",
  price: 1_29_900,
  discount: 10_700,
  principal: 1_29_900,
  rate: 15,
  gst_on_interest: "yes",
  start: "2026-06-05",
  months: 12,
  charges: [{ date: "2026-05-20", kind: "processing_fee", amount: 235, note: "₹199 plus GST" }],
};

type AddAsset = (key: DemoAssetKey, owner: DemoMemberKey | null, type: string, name: string, institution: string | null, data: JsonObject) => Promise<void>;

async function addAshaLoans(add: AddAsset): Promise<void> {
  await add("ashaMbaLoan", "asha", "loan", "IIM Bangalore MBA loan", "Canara Bank", ashaMbaLoanData);
  await add("ashaPhoneEmi", "asha", "loan", "iPhone on card EMI", "HDFC Bank", ashaPhoneEmiData);
}
// ---- end of Asha's loans ----------------------------------------------------

type PropertyPlan = {
  entries: { date: string; kind: string; amount: number; frequency?: string; note?: string; changes?: { from: string; amount: number }[] }[];
  values: { date: string; value: number; source: string }[];
};

const whitefieldPlan: PropertyPlan = {
  entries: [
    { date: "2019-06-28", kind: "purchase", amount: 82_00_000, note: "Agreement value" },
    { date: "2019-06-28", kind: "stamp_registration", amount: 5_20_000 },
    { date: "2019-06-28", kind: "brokerage_legal", amount: 60_000 },
    { date: "2019-09-15", kind: "improvement", amount: 4_50_000, note: "Modular kitchen and wardrobes" },
    { date: "2019-07-01", kind: "maintenance", amount: 5_800, frequency: "monthly", changes: [{ from: "2023-04-01", amount: 6_400 }] },
    { date: "2020-04-30", kind: "property_tax", amount: 9_200, frequency: "yearly" },
  ],
  values: [
    { date: "2022-03-31", value: 1_05_00_000, source: "Own estimate" },
    { date: "2026-09-30", value: 1_32_00_000, source: "Listings in the society" },
  ],
};

const kothrudPlan: PropertyPlan = {
  entries: [
    { date: "2012-03-15", kind: "purchase", amount: 38_00_000 },
    { date: "2012-03-15", kind: "stamp_registration", amount: 2_40_000 },
    { date: "2021-03-10", kind: "improvement", amount: 1_80_000, note: "Repainting and new fittings before letting" },
    { date: "2012-04-01", kind: "maintenance", amount: 2_500, frequency: "monthly", changes: [{ from: "2022-04-01", amount: 3_500 }] },
    { date: "2012-05-31", kind: "property_tax", amount: 6_800, frequency: "yearly" },
  ],
  values: [
    { date: "2021-03-31", value: 72_00_000, source: "Own estimate" },
    { date: "2026-06-30", value: 92_00_000, source: "Broker's estimate" },
  ],
};

type PaperPlan = { title: string; category: string; member?: DemoMemberKey; asset?: DemoAssetKey; expiry?: string; notes?: string; file: string };

const papers: PaperPlan[] = [
  { title: "PAN card · Asha", category: "Identity", member: "asha", file: "pan-asha.pdf" },
  { title: "Passport · Asha", category: "Identity", member: "asha", expiry: "2027-02-10", file: "passport-asha.pdf" },
  { title: "Aadhaar · Vikram", category: "Identity", member: "vikram", file: "aadhaar-vikram.pdf" },
  { title: "Term policy · Vikram", category: "Insurance", member: "vikram", asset: "vikramTerm", file: "term-policy-vikram.pdf" },
  { title: "Health policy 2026-27", category: "Insurance", asset: "familyHealth", expiry: "2027-04-01", file: "health-policy.pdf" },
  { title: "Home loan sanction letter", category: "Loans", member: "vikram", asset: "homeLoan", file: "sanction-letter.pdf" },
  { title: "Sale deed · Whitefield", category: "Property", member: "vikram", asset: "whitefieldFlat", file: "sale-deed-whitefield.pdf" },
  { title: "Will · Kamala", category: "Wills & nominations", member: "kamala", notes: "Original with Adv. S. Iyer, Jayanagar", file: "will-kamala.pdf" },
  { title: "ITR-V FY 2025-26 · Asha", category: "Tax", member: "asha", file: "itr-v-asha-2025-26.pdf" },
];

const rentTenant = "Rohan & Sneha Kulkarni";
const rentAgreement: PaperPlan = {
  title: `Rental agreement · ${rentTenant}`,
  category: "Property",
  member: "asha",
  asset: "kothrudFlat",
  expiry: "2027-02-28",
  file: "rental-agreement-kothrud.pdf",
};

/**
 * Writes the Rao family into the open ledger behind the installed bridge.
 * Meant for an empty ledger: run twice, it writes a second family. Fails with
 * the first native error it meets, leaving what was written so far.
 */
export async function seedDemoFamily(): Promise<DemoFamily> {
  const memberRecords = {} as Record<DemoMemberKey, DemoMember>;
  for (const key of Object.keys(members) as DemoMemberKey[]) {
    const member = members[key];
    const id = await saveMember({ ...member, residency: "resident", tax_slab: taxSlabs[key] ?? null });
    memberRecords[key] = { id, ...member };
  }
  const memberId = (key: DemoMemberKey) => memberRecords[key].id;

  const instruments = {} as Record<DemoInstrumentKey, DemoHolding>;
  for (const spec of demoInstruments) {
    const id = await findOrCreateInstrument({
      kind: spec.kind,
      name: spec.name,
      isin: spec.isin,
      amfi_code: spec.amfiCode,
      symbol: spec.symbol,
      exchange: spec.exchange,
      currency: "INR",
      category: spec.category,
    });
    instruments[spec.key] = { id, name: spec.name, memberId: memberId(holders[spec.key]), kind: spec.kind };
  }

  const transactionCount = (await writeTrades(instruments)) + (await writeDividends(instruments));
  await writePrices(instruments);
  const sipPlanIds = [
    await saveSipPlan({
      instrumentId: instruments.flexi.id,
      memberId: instruments.flexi.memberId,
      folio: flexiSip.folio,
      amount: flexiSip.amount,
      frequency: "monthly",
      day: flexiSip.day,
      start: flexiSip.start,
      end: null,
      status: "active",
      generatedThrough: lastSip(flexiSip.start),
      stepUp: 0,
    }),
    await saveSipPlan({
      instrumentId: instruments.index.id,
      memberId: instruments.index.memberId,
      folio: indexSip.folio,
      amount: indexSip.amount,
      frequency: "monthly",
      day: indexSip.day,
      start: indexSip.start,
      end: null,
      status: "active",
      generatedThrough: lastSip(indexSip.start),
      stepUp: 0,
    }),
  ];

  const assets = await writeAssets(memberId);
  const files = await mkdtemp(join(tmpdir(), "corvane-demo-papers-"));
  try {
    const documents: DemoDocument[] = [];
    for (const paper of papers) documents.push(await storePaper(files, paper, memberId, assets));
    const agreement = await storePaper(files, rentAgreement, memberId, assets);
    documents.push(agreement);
    const income = await writeIncome(memberId, assets, agreement.id);

    await setSetting("family_name", DEMO_FAMILY_NAME);
    await setSetting("autolock_minutes", "10");
    await writeSnapshots();

    return { today: DEMO_TODAY, familyName: DEMO_FAMILY_NAME, members: memberRecords, instruments, assets, income, documents, sipPlanIds, transactionCount };
  } finally {
    await rm(files, { recursive: true, force: true });
  }
}

// Years of trades: one batch, since each command is a round trip to the host.
async function writeTrades(instruments: Record<DemoInstrumentKey, DemoHolding>): Promise<number> {
  const statements = trades.map((trade) => {
    const spec = demoInstrument(trade.instrument);
    const price = priceOn(spec, trade.date);
    // Funds are bought for an amount; shares by the unit.
    const units = trade.units ?? Math.round((trade.amount! / price) * 1000) / 1000;
    const amount = trade.amount ?? Math.round(units * price * 100) / 100;
    const out = trade.type === "sell" ? -1 : 1;
    return addTransactionStatement({
      instrument_id: instruments[trade.instrument].id,
      member_id: instruments[trade.instrument].memberId,
      folio: trade.folio ?? null,
      date: trade.date,
      type: trade.type,
      units: out * units,
      price,
      amount: out * amount,
    });
  });
  await dbBatch(statements);
  return trades.length;
}

// Dividends as the dividend sync records them, on the units held before each ex-date.
async function writeDividends(instruments: Record<DemoInstrumentKey, DemoHolding>): Promise<number> {
  const held = (key: DemoInstrumentKey, before: string) =>
    trades
      .filter((trade) => trade.instrument === key && trade.date < before)
      .reduce((units, trade) => units + (trade.type === "sell" ? -1 : 1) * (trade.units ?? 0), 0);
  for (const key of new Set(demoDividends.map((dividend) => dividend.instrument))) {
    const add = demoDividends
      .filter((dividend) => dividend.instrument === key)
      .map((dividend) => ({ date: dividend.exDate, perShare: dividend.perShare, amount: held(key, dividend.exDate) * dividend.perShare }));
    await applyDividendChanges(instruments[key].id, instruments[key].memberId, { add, update: [], remove: [] });
  }
  return demoDividends.length;
}

// Market rows have no repository: they are the price jobs' own writes.
async function writePrices(instruments: Record<DemoInstrumentKey, DemoHolding>): Promise<void> {
  const statements: Stmt[] = [];
  const monthEnds = (curve: PriceCurve) => priceSeries(curve).slice(0, -DAILY_TAIL);
  for (const spec of demoInstruments) {
    const id = instruments[spec.key].id;
    const source = spec.kind === "mf" ? "AMFI" : "Yahoo";
    const series = priceSeries(spec);
    series.forEach(({ date, close }, i) => {
      const daily = i >= series.length - DAILY_TAIL;
      statements.push({
        sql: "INSERT INTO prices(instrument_id, date, close, prev_close, source, fetched_at) VALUES (?,?,?,?,?,?)",
        params: [id, date, close, daily ? series[i - 1].close : null, source, `${date} 13:30:00`],
      });
    });
    for (const { date, close } of monthEnds(spec)) {
      statements.push({ sql: "INSERT INTO history(key, date, value) VALUES (?,?,?)", params: [`i:${id}`, monthEnd(date), close] });
    }
  }
  for (const { date, close } of monthEnds(usdCurve)) {
    statements.push({ sql: "INSERT INTO history(key, date, value) VALUES ('fx:USD', ?, ?)", params: [monthEnd(date), close] });
  }
  for (const { date, close } of monthEnds(goldCurve)) {
    statements.push({ sql: "INSERT INTO history(key, date, value) VALUES ('gold:usd_oz', ?, ?)", params: [monthEnd(date), close] });
  }
  for (const { date, close } of priceSeries(usdCurve).slice(-DAILY_TAIL)) {
    statements.push({ sql: "INSERT INTO fx_rates(currency, date, rate_to_inr, source) VALUES ('USD', ?, ?, 'Frankfurter')", params: [date, close] });
  }
  const gold = priceSeries(goldCurve).slice(-2);
  statements.push(
    ...[
      ["gold_usd_oz", String(gold[1].close)],
      ["gold_usd_oz_prev", String(gold[0].close)],
      ["gold_date", gold[1].date],
      ["prices_updated_at", `${DEMO_TODAY}T10:30:00.000Z`],
      ["history_updated_at", `${DEMO_TODAY}T02:00:00.000Z`],
    ].map(([key, value]) => ({ sql: "INSERT INTO settings(key, value) VALUES (?, ?)", params: [key, value] })),
  );
  await dbBatch(statements);
}

// A year of month-end net worth, as daily loads would have kept it, so the
// dashboard has a change to show. Each month's holdings are valued at the
// seeded latest prices: close enough for a picture of the year.
async function writeSnapshots(): Promise<void> {
  const data = await loadPortfolioData();
  for (let months = 12; months >= 1; months--) {
    const date = monthEnd(addMonths(DEMO_TODAY, -months));
    await saveSnapshots(data, computePortfolio(data, null, date));
  }
}

async function writeAssets(memberId: (key: DemoMemberKey) => number): Promise<Record<DemoAssetKey, DemoAsset>> {
  const assets = {} as Record<DemoAssetKey, DemoAsset>;
  const add = async (
    key: DemoAssetKey,
    owner: DemoMemberKey | null,
    type: string,
    name: string,
    institution: string | null,
    data: JsonObject,
    nominee: string | null = null,
  ) => {
    const holder = owner === null ? null : memberId(owner);
    const id = await saveAsset({ member_id: holder, type, name, institution, data, nominee });
    assets[key] = { id, name, type, memberId: holder };
  };

  await add("ashaFd", "asha", "fd", "HDFC Bank FD", "HDFC Bank", ashaFdData(), "Vikram Rao");
  await add(
    "kamalaFd",
    "kamala",
    "fd",
    "SBI senior citizen FD",
    "State Bank of India",
    {
      account_no: "40218877310",
      principal: 10_00_000,
      rate: 7.75,
      start: "2025-06-10",
      maturity: "2030-06-10",
      compounding: "quarterly",
      payout: "payout",
      payout_freq: "quarterly",
      issuer: "bank",
      tax_saver: "no",
      account_kind: "resident",
      tds_from: "none",
    },
    "Asha Rao",
  );
  await add(
    "vikramPpf",
    "vikram",
    "ppf",
    "PPF · Vikram",
    "State Bank of India",
    { account_no: "32145987650", balance: 18_42_000, as_of: "2026-03-31", contributed: 14_10_000, opened: "2012-05-14" },
    "Asha Rao",
  );
  await add("ashaEpf", "asha", "epf", "EPF · Asha", "Larsen & Toubro", { uan: "100987654321", balance: 21_40_000, as_of: "2026-11-30", contributed: 15_00_000 }, "Vikram Rao");
  await add(
    "vikramNps",
    "vikram",
    "nps",
    "NPS Tier I · Vikram",
    "Protean CRA",
    { pran: "110098765432", balance: 12_65_000, as_of: "2026-11-30", contributed: 9_00_000, tier: "I" },
    "Asha Rao",
  );
  await add(
    "meeraSsy",
    "meera",
    "ssy",
    "Sukanya Samriddhi · Meera",
    "India Post",
    { account_no: "SSA-0098123", balance: 6_12_000, as_of: "2026-03-31", contributed: 4_50_000, opened: "2015-02-10" },
    "Asha Rao",
  );
  // Left without a nominee on purpose: the completeness checks have something to point at.
  await add("ashaSgb", "asha", "sgb", "SGB 2020-21 Series VIII", "HDFC Bank", { series: "SGB 2020-21 Series VIII", grams: 40, issue_price: 5_084, issue_date: "2020-11-17" });
  await add("kamalaGold", "kamala", "gold", "Gold jewellery", null, { form: "Jewellery", grams: 180, karat: "22", invested: 4_20_000 });
  await add("ashaSavings", "asha", "savings", "HDFC Bank savings", "HDFC Bank", { account_no: "4521", balance: 3_45_000, as_of: "2026-12-01", account_kind: "resident" }, "Vikram Rao");
  await add("vikramSavings", "vikram", "savings", "ICICI Bank salary account", "ICICI Bank", { account_no: "8890", balance: 1_82_500, as_of: "2026-12-01", account_kind: "resident" }, "Asha Rao");

  await add("whitefieldFlat", "vikram", "real_estate", "Whitefield flat", null, {
    kind: "Apartment",
    use: "self_occupied",
    address: "B-1204, Prestige Shantiniketan, Whitefield, Bengaluru 560048",
    area: 1450,
    area_unit: "sq ft",
    ownership_pct: 100,
    ledger: 1,
  });
  await add("kothrudFlat", "asha", "real_estate", "Kothrud flat, Pune", null, {
    kind: "Apartment",
    use: "let_out",
    address: "5, Sukhwani Heights, Kothrud, Pune 411038",
    area: 920,
    area_unit: "sq ft",
    ownership_pct: 100,
    ledger: 1,
  });
  await writeProperty(assets.whitefieldFlat.id, whitefieldPlan);
  await writeProperty(assets.kothrudFlat.id, kothrudPlan);

  await add("homeLoan", "vikram", "loan", "SBI home loan", "State Bank of India", homeLoanData(assets.whitefieldFlat.id));
  await addAshaLoans(add);

  await add(
    "vikramTerm",
    "vikram",
    "term",
    "HDFC Life Click 2 Protect Super",
    "HDFC Life",
    { policy_no: "24089176", sum_assured: 2_00_00_000, premium: 24_780, frequency: "yearly", next_due: "2027-03-10", start: "2016-03-10", end_date: "2051-03-10" },
    "Asha Rao",
  );
  await add(
    "ashaTerm",
    "asha",
    "term",
    "ICICI Pru iProtect Smart",
    "ICICI Prudential Life",
    { policy_no: "T0912345", sum_assured: 1_50_00_000, premium: 18_900, frequency: "yearly", next_due: "2027-08-22", start: "2018-08-22", end_date: "2049-08-22" },
    "Vikram Rao",
  );
  await add("familyHealth", null, "health", "Family Health Optima", "Star Health", {
    policy_no: "P/181212/01/2026/004512",
    sum_insured: 10_00_000,
    premium: 32_400,
    next_due: "2027-04-01",
    start: "2017-04-01",
    covered: "Asha, Vikram, Meera",
    tpa_phone: "1800 425 2255",
  });
  await add("kamalaHealth", "kamala", "health", "Senior Citizens Red Carpet", "Star Health", {
    policy_no: "P/181212/01/2026/007731",
    sum_insured: 5_00_000,
    premium: 41_800,
    next_due: "2027-01-18",
    start: "2019-01-18",
    covered: "Kamala",
    tpa_phone: "1800 425 2255",
  });
  return assets;
}

async function writeProperty(assetId: number, plan: PropertyPlan): Promise<void> {
  for (const entry of plan.entries) {
    await savePropertyEntry({
      asset_id: assetId,
      date: entry.date,
      kind: entry.kind,
      amount: entry.amount,
      frequency: entry.frequency ?? null,
      end_date: null,
      note: entry.note ?? null,
      data: entry.frequency ? { changes: entry.changes ?? [], overrides: {} } : undefined,
    });
  }
  for (const value of plan.values) await savePropertyValue({ asset_id: assetId, ...value });
}

async function storePaper(
  folder: string,
  paper: PaperPlan,
  memberId: (key: DemoMemberKey) => number,
  assets: Record<DemoAssetKey, DemoAsset>,
): Promise<DemoDocument> {
  const path = join(folder, paper.file);
  await writeFile(path, tinyPdf([paper.title, "Rao family papers", `Scanned copy (${paper.category})`]));
  const stored = await api.docStore(path);
  const id = await saveDocument({
    member_id: paper.member ? memberId(paper.member) : null,
    category: paper.category,
    title: paper.title,
    file_name: stored.file_name,
    mime: stored.mime,
    size: stored.size,
    blob_id: stored.blob_id,
    expiry_date: paper.expiry ?? null,
    notes: paper.notes ?? null,
    asset_id: paper.asset ? assets[paper.asset].id : null,
  });
  return { id, title: paper.title, category: paper.category, blobId: stored.blob_id };
}

async function writeIncome(
  memberId: (key: DemoMemberKey) => number,
  assets: Record<DemoAssetKey, DemoAsset>,
  agreementId: number,
): Promise<Record<DemoIncomeKey, DemoRecord>> {
  const income = {} as Record<DemoIncomeKey, DemoRecord>;
  const add = async (key: DemoIncomeKey, owner: DemoMemberKey, kind: string, name: string, amount: number, frequency: string, start: string, data: JsonObject) => {
    income[key] = { id: await saveIncome({ member_id: memberId(owner), kind, name, amount, frequency, start, end_date: null, data }), name };
  };
  await add("ashaSalary", "asha", "salary", "Salary · Larsen & Toubro", 1_85_000, "monthly", "2019-04-01", {
    raises: [
      { from: "2021-04-01", amount: 2_05_000 },
      { from: "2023-04-01", amount: 2_28_000 },
      { from: "2025-04-01", amount: 2_52_000 },
    ],
    overrides: {},
  });
  await add("vikramSalary", "vikram", "salary", "Salary · Wipro", 1_42_000, "monthly", "2018-04-01", {
    raises: [
      { from: "2020-04-01", amount: 1_50_000 },
      { from: "2022-04-01", amount: 1_68_000 },
      { from: "2024-04-01", amount: 1_81_000 },
      { from: "2026-04-01", amount: 1_94_000 },
    ],
    overrides: {},
  });
  await add("ashaBonus", "asha", "bonus", "Annual bonus", 2_40_000, "yearly", "2020-06-30", { raises: [{ from: "2024-06-30", amount: 3_10_000 }], overrides: {} });
  await add("kothrudRent", "asha", "rent", "Rent · Kothrud flat", 24_000, "monthly", "2021-05-01", {
    property_id: assets.kothrudFlat.id,
    tenant: rentTenant,
    deposit: 1_00_000,
    lease_start: "2026-04-01",
    lease_end: "2027-02-28",
    escalation_pct: 5,
    escalation_months: 11,
    agreement_doc_id: agreementId,
    raises: [
      { from: "2022-04-01", amount: 25_200 },
      { from: "2023-03-01", amount: 26_460 },
      { from: "2024-02-01", amount: 27_780 },
      { from: "2025-01-01", amount: 29_170 },
      { from: "2026-04-01", amount: 30_630 },
    ],
    // The tenant paid March 2024's rent with April's.
    overrides: { "2024-03": 0, "2024-04": 55_560 },
  });
  await add("kamalaPension", "kamala", "pension", "Family pension", 38_500, "monthly", "2012-04-01", { overrides: {} });
  return income;
}
