// A synthetic family ledger of the size a long-kept one reaches: 6 members,
// 300 instruments, 60,000 transactions over 20 years, 80 manual assets,
// 10 loans and 5 properties, with a price at every month end. The same seed
// gives the same ledger, so runs can be compared.
import type { SqlValue, Stmt } from "../web/data";
import { addDays, addMonths, daysBetween } from "../web/format";
import { seededRandom } from "../web/finance/testing/seededRandom";

export type LedgerSize = {
  members: number;
  instruments: number;
  transactions: number;
  assets: number;
  loans: number;
  properties: number;
  years: number;
};

export const familySize: LedgerSize = {
  members: 6,
  instruments: 300,
  transactions: 60_000,
  assets: 80,
  loans: 10,
  properties: 5,
  years: 20,
};

type Row = Record<string, SqlValue>;
export type SyntheticLedger = { tables: Record<string, Row[]>; counts: Record<string, number> };

const assetMix = [
  ["fd", 22],
  ["rd", 4],
  ["ppf", 3],
  ["epf", 3],
  ["nps", 2],
  ["ssy", 1],
  ["savings", 10],
  ["small_saving", 5],
  ["bond", 4],
  ["gold", 6],
  ["sgb", 3],
  ["annuity", 2],
  ["apy", 2],
  ["term", 4],
  ["health", 3],
  ["life", 2],
  ["other_asset", 4],
] as const;

export function syntheticLedger(today: string, size: LedgerSize = familySize, seed = 20_261_215): SyntheticLedger {
  const random = seededRandom(seed);
  const start = addMonths(today, -12 * size.years);
  const dayIn = (from: string, to: string) => addDays(from, random.int(0, Math.max(0, daysBetween(from, to))));
  const tables: Record<string, Row[]> = {};
  const add = (table: string, row: Row) => (tables[table] ??= []).push(row);

  for (let id = 1; id <= size.members; id++) {
    add("members", {
      id,
      name: `Member ${id}`,
      dob: `${random.int(1950, 2010)}-0${random.int(1, 9)}-1${random.int(0, 9)}`,
      sort: id,
      residency: id === size.members ? "nri" : "resident",
    });
  }

  // Instruments: mostly funds, then Indian shares and ETFs, and a few US shares.
  const categories = [
    "Equity Scheme - Flexi Cap Fund",
    "Equity Scheme - ELSS",
    "Debt Scheme - Corporate Bond Fund",
    "Hybrid Scheme - Aggressive Hybrid Fund",
    "Other Scheme - Index Funds",
  ];
  const instruments: { id: number; kind: string; currency: string; prices: number[] }[] = [];
  for (let id = 1; id <= size.instruments; id++) {
    const share = id % 10;
    const kind = share < 6 ? "mf" : share < 9 ? "stock" : id % 20 === 9 ? "etf" : "stock";
    const currency = id % 60 === 19 ? "USD" : "INR";
    const code = kind === "mf" ? String(100_000 + id) : null;
    if (code) add("mf_schemes", { code, name: `Scheme ${id} - Direct Plan - Growth`, category: random.pick(categories) });
    add("instruments", {
      id,
      kind,
      name: kind === "mf" ? `Scheme ${id} - Direct Plan - Growth` : `Company ${id} Ltd`,
      isin: `INE${String(id).padStart(6, "0")}01`,
      amfi_code: code,
      symbol: kind === "mf" ? null : currency === "USD" ? `US${id}` : `CO${id}.NS`,
      currency,
    });
    // A random walk of month-end prices, one per month of the 20 years.
    const prices: number[] = [];
    let level = random.between(10, 500);
    for (let month = 0; month <= 12 * size.years; month++) prices.push((level *= 1 + random.between(-0.06, 0.08)));
    instruments.push({ id, kind, currency, prices });
  }
  const monthsOf = (date: string) => Number(date.slice(0, 4)) * 12 + Number(date.slice(5, 7));
  const monthIndex = (date: string) => monthsOf(date) - monthsOf(start);

  for (const instrument of instruments) {
    instrument.prices.forEach((close, month) => {
      const date = month === 12 * size.years ? today : addDays(addMonths(start.slice(0, 8) + "01", month + 1), -1);
      const prev = month > 0 ? instrument.prices[month - 1] : null;
      add("prices", {
        instrument_id: instrument.id,
        date,
        close,
        prev_close: month === 12 * size.years ? prev : null,
        source: instrument.kind === "mf" ? "AMFI" : "Yahoo",
      });
    });
  }

  // Holdings: each instrument held by one to three members, in a folio each.
  const holdings: { instrument: (typeof instruments)[number]; memberId: number; folio: string }[] = [];
  for (const instrument of instruments) {
    const holders = new Set(Array.from({ length: random.int(1, 3) }, () => random.int(1, size.members)));
    for (const memberId of holders) holdings.push({ instrument, memberId, folio: `${instrument.id}/${memberId}` });
  }
  for (const holding of holdings.filter((_, i) => i % 3 === 0)) {
    add("folios", {
      folio: holding.folio,
      isin: `INE${String(holding.instrument.id).padStart(6, "0")}01`,
      member_id: holding.memberId,
      nominees: random.next() < 0.8 ? '["Spouse"]' : "[]",
    });
  }

  const txns: Row[] = [];
  for (let i = 0; i < size.transactions; i++) {
    const holding = holdings[random.int(0, holdings.length - 1)];
    const date = dayIn(start, addDays(today, -2));
    const price = holding.instrument.prices[Math.max(0, monthIndex(date))];
    const roll = random.next();
    const type = roll < 0.8 ? "buy" : roll < 0.92 ? "sell" : "dividend";
    const units = type === "dividend" ? 0 : (type === "sell" ? -1 : 1) * Number(random.between(1, 50).toFixed(3));
    const amount = type === "dividend" ? -random.between(100, 2000) : units * price;
    txns.push({
      instrument_id: holding.instrument.id,
      member_id: holding.memberId,
      folio: holding.folio,
      date,
      type,
      units,
      price: type === "dividend" ? null : price,
      amount_minor: Math.round(amount * 100),
      source: "cas",
      source_ref: `bench:${i}`,
    });
  }
  txns.sort((a, b) => ((a.date as string) < (b.date as string) ? -1 : (a.date as string) > (b.date as string) ? 1 : 0));
  tables.transactions = txns;

  let assetId = 0;
  const addAsset = (type: string, data: Row, fields: Row = {}) =>
    add("assets", {
      id: ++assetId,
      member_id: random.next() < 0.15 ? null : random.int(1, size.members),
      type,
      name: `${type} ${assetId}`,
      institution: random.pick(["HDFC Bank", "SBI", "ICICI Bank", "Kotak Mahindra Bank", "India Post"]),
      currency: "INR",
      data: JSON.stringify(data),
      nominee: random.next() < 0.7 ? "Spouse" : null,
      is_closed: 0,
      ...fields,
    });
  for (const [type, count] of assetMix) {
    for (let k = 0; k < count; k++) addAsset(type, assetData(type, random, today, dayIn(addMonths(today, -120), addDays(today, -30))));
  }
  for (let k = 0; k < size.properties; k++) {
    addAsset("real_estate", {
      kind: "Apartment",
      purchase_price: random.int(30, 150) * 100_000,
      purchase_date: dayIn(start, addMonths(today, -24)),
      current_value: random.int(60, 300) * 100_000,
      valued_on: addDays(today, -random.int(10, 400)),
      ownership_pct: random.pick([50, 100]),
    });
  }
  for (let k = 0; k < size.loans; k++) {
    const kind = random.pick(["Home loan", "Car loan", "Personal loan", "Education loan"]);
    addAsset("loan", {
      kind,
      principal: random.int(5, 80) * 100_000,
      rate: random.between(7.5, 12).toFixed(2),
      start: dayIn(addMonths(today, -150), addMonths(today, -6)),
      months: kind === "Home loan" ? 240 : 60,
      ...(kind === "Home loan" ? { property_id: size.assets + 1 + (k % size.properties) } : {}),
    });
  }

  add("fx_rates", { currency: "USD", date: addDays(today, -1), rate_to_inr: 85.2 });
  for (let month = 0; month < 12 * size.years; month++) {
    const date = addDays(addMonths(`${start.slice(0, 8)}01`, month + 1), -1);
    add("history", { key: "fx:USD", date, value: 45 + (40 * month) / (12 * size.years) });
  }
  for (let day = 1; day <= 400; day++) {
    for (let memberId = 0; memberId <= size.members; memberId++) {
      add("snapshots", { date: addDays(today, -day), member_id: memberId, assets: 1e7 + day, liabilities: 2e6, invested: 6e6 });
    }
  }
  for (let k = 0; k < 20; k++) {
    add("documents", {
      member_id: random.int(1, size.members),
      category: "identity",
      title: `Document ${k}`,
      file_name: `d${k}.pdf`,
      blob_id: `blob-${k}`,
      expiry_date: dayIn(addMonths(today, -12), addMonths(today, 12)),
    });
  }
  const letter = "Everything is in the ledger; the lawyer's number is in the vault.";
  add("notes", { kind: "emergency", title: "If something happens", body: letter });
  add("imports", { format: "CAMS", imported_at: `${addDays(today, -20)} 10:00:00` });
  const settings = {
    gold_usd_oz: "2400",
    gold_usd_oz_prev: "2380",
    gold_date: addDays(today, -1),
    prices_updated_at: `${today}T04:00:00.000Z`,
    last_backup_at: `${addDays(today, -3)}T10:00:00Z`,
  };
  for (const [key, value] of Object.entries(settings)) add("settings", { key, value });

  const counts = Object.fromEntries(Object.entries(tables).map(([table, rows]) => [table, rows.length]));
  return { tables, counts };
}

function assetData(type: string, random: ReturnType<typeof seededRandom>, today: string, opened: string): Row {
  const amount = random.int(1, 20) * 50_000;
  switch (type) {
    case "fd":
      return {
        principal: amount,
        rate: random.between(6, 8).toFixed(2),
        start: opened,
        maturity: addMonths(opened, random.pick([12, 24, 36, 60, 120])),
        compounding: "quarterly",
        payout: random.next() < 0.3 ? "payout" : "cumulative",
        payout_freq: "quarterly",
      };
    case "rd":
      return { installment: random.int(1, 10) * 1000, rate: "6.8", start: opened, months: 60 };
    case "small_saving":
      return { scheme: random.pick(["NSC", "KVP", "SCSS", "POMIS"]), principal: amount, rate: "7.7", start: opened };
    case "ppf":
    case "epf":
    case "nps":
    case "ssy":
      return { balance: amount * 4, as_of: addDays(today, -random.int(5, 300)), contributed: amount * 2 };
    case "savings":
      return { balance: amount, as_of: addDays(today, -random.int(0, 60)) };
    case "bond":
      return {
        face_value: 1000,
        units: random.int(10, 200),
        coupon: "7.5",
        coupon_freq: "half-yearly",
        issue_date: opened,
        maturity: addMonths(opened, 120),
      };
    case "gold":
      return { form: "Jewellery", grams: random.int(10, 200), karat: "22", invested: amount };
    case "sgb":
      return { grams: random.int(5, 50), issue_price: random.int(3000, 6000), issue_date: opened };
    case "annuity":
      return { purchase_price: amount * 4, purchase_date: opened, pension: 5000, start: addMonths(opened, 1), frequency: "monthly" };
    case "apy":
      return { contribution: 500, start: opened, pension: 5000, pension_from: "2045-01-01" };
    case "term":
      return { sum_assured: 10_000_000, premium: 15_000, frequency: "yearly", next_due: addDays(today, random.int(1, 360)), start: opened };
    case "health":
      return { sum_insured: 1_000_000, premium: 25_000, next_due: addDays(today, random.int(1, 360)), covered: "Self, spouse" };
    case "life":
      return {
        sum_assured: 2_000_000,
        premium: 40_000,
        frequency: "yearly",
        next_due: addDays(today, random.int(1, 360)),
        current_value: amount,
        premiums_paid: amount / 2,
        maturity: addMonths(opened, 180),
      };
    default:
      return { current_value: amount, invested: amount / 2, valued_on: addDays(today, -random.int(0, 100)) };
  }
}

/** INSERT statements for every row, a table at a time, in batches the native side takes in one transaction. */
export function insertStatements(ledger: SyntheticLedger, batchSize = 5000): Stmt[][] {
  const order = [
    ...["members", "mf_schemes", "instruments", "prices", "transactions", "folios", "assets"],
    ...["fx_rates", "history", "snapshots", "documents", "notes", "imports", "settings"],
  ];
  const batches: Stmt[][] = [];
  for (const table of order) {
    const rows = ledger.tables[table] ?? [];
    for (let i = 0; i < rows.length; i += batchSize) {
      batches.push(
        rows.slice(i, i + batchSize).map((row) => {
          const columns = Object.keys(row);
          const sql = `INSERT INTO ${table}(${columns.join(", ")}) VALUES (${columns.map(() => "?").join(",")})`;
          return { sql, params: columns.map((column) => row[column]) };
        }),
      );
    }
  }
  return batches;
}
