// A stand-in for every public market service the native side fetches from,
// on 127.0.0.1 with a port of its own choosing. Start the development host
// with its `endpoints` and set what each service knows; a test then runs the
// page's real jobs through the real native providers without the internet.
//
// The services answer in the shapes the native readers expect: the chart
// service's JSON, the rates service's JSON, the AMFI NAV file, the NAV
// history service's JSON and the exchange's CSV files.
import { createServer, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";

/** The endpoint names of the development host's `--endpoint NAME=URL`. */
export type FakeService = "chart" | "search" | "fx_rates" | "amfi_primary" | "amfi_secondary" | "mf_history" | "nse_archives";

const services: FakeService[] = ["chart", "search", "fx_rates", "amfi_primary", "amfi_secondary", "mf_history", "nse_archives"];

/** One trading day of a code: its close, and its high when it differs. */
export type FakeDay = { date: string; close: number; high?: number };

export type FakeChart = {
  /** Days in date order; the last one is the code's quote, the one before it the previous close. */
  days: FakeDay[];
  currency?: string;
  /** Cash amounts per share by ex-date. */
  dividends?: { date: string; amount: number }[];
  /** Split ratios (2 for 2-for-1) by date. */
  splits?: { date: string; ratio: number }[];
};

export type FakeScheme = {
  code: string;
  name: string;
  isinGrowth?: string;
  isinReinv?: string;
  /** Absent: the file says "N.A.". */
  nav?: number;
  /** YYYY-MM-DD. */
  date: string;
  category?: string;
};

/** One answer of the symbol search, as the service names its fields. */
export type FakeSearchHit = { symbol: string; name: string; exchange: string; quoteType: "ETF" | "EQUITY" | "MUTUALFUND" | "CRYPTOCURRENCY" };

export type FakeListing = { symbol: string; name: string; isin: string; listed?: string };
export type FakeSymbolChange = { name: string; old: string; new: string; date?: string };

export type FakeMarket = {
  /** Base URLs by endpoint name, for `startDevhost({ endpoints })`. */
  endpoints: Record<FakeService, string>;
  /** The chart service's data of one code, as the native side asks for it (normalised). */
  setChart(code: string, chart: FakeChart): void;
  /** Rupees for one unit of a currency, by day in date order; the last day is today's rate. */
  setFx(currency: string, days: { date: string; rate: number }[]): void;
  /** The AMFI NAV file, the same on both AMFI hosts. */
  setAmfiSchemes(schemes: FakeScheme[]): void;
  /** One scheme's NAV history. */
  setNavHistory(code: string, points: { date: string; nav: number }[]): void;
  setNseEquities(listings: FakeListing[]): void;
  setNseSymbolChanges(changes: FakeSymbolChange[]): void;
  /** What the symbol search knows; a query finds the hits whose symbol or name contains it, in any case. */
  setSearchHits(hits: FakeSearchHit[]): void;
  /** A failing service answers 503 with a body that is not JSON, CSV or a NAV file. */
  setFailing(service: FakeService, failing: boolean): void;
  /** The paths with queries asked of a service so far, oldest first. */
  requests(service: FakeService): string[];
  /** Forgets every answer, failure and request. */
  reset(): void;
  stop(): Promise<void>;
};

type State = {
  charts: Map<string, FakeChart>;
  fx: Map<string, { date: string; rate: number }[]>;
  schemes: FakeScheme[];
  navHistories: Map<string, { date: string; nav: number }[]>;
  listings: FakeListing[];
  changes: FakeSymbolChange[];
  searchHits: FakeSearchHit[];
  failing: Set<FakeService>;
  requests: Map<FakeService, string[]>;
};

const emptyState = (): State => ({
  charts: new Map(),
  fx: new Map(),
  schemes: [],
  navHistories: new Map(),
  listings: [],
  changes: [],
  searchHits: [],
  failing: new Set(),
  requests: new Map(),
});

export async function startFakeMarket(): Promise<FakeMarket> {
  let state = emptyState();
  // Each service sits under a path prefix of its own, so one server serves all.
  const server = createServer((request, response) => {
    const [, service, ...rest] = (request.url ?? "/").split("/");
    const path = `/${rest.join("/")}`;
    if (!services.includes(service as FakeService)) return send(response, 404, "text/plain", "unknown service");
    const name = service as FakeService;
    state.requests.set(name, [...(state.requests.get(name) ?? []), path]);
    if (state.failing.has(name)) return send(response, 503, "text/html", "<html>Service Unavailable</html>");
    answer(state, name, new URL(path, "http://fake"), response);
  });
  await new Promise<void>((listening) => server.listen(0, "127.0.0.1", listening));
  const { port } = server.address() as AddressInfo;
  const endpoints = Object.fromEntries(
    services.map((service) => [service, `http://127.0.0.1:${port}/${service}`]),
  ) as Record<FakeService, string>;

  return {
    endpoints,
    setChart: (code, chart) => void state.charts.set(code, chart),
    setFx: (currency, days) => void state.fx.set(currency, days),
    setAmfiSchemes: (schemes) => void (state.schemes = schemes),
    setNavHistory: (code, points) => void state.navHistories.set(code, points),
    setNseEquities: (listings) => void (state.listings = listings),
    setNseSymbolChanges: (changes) => void (state.changes = changes),
    setSearchHits: (hits) => void (state.searchHits = hits),
    setFailing: (service, failing) => void (failing ? state.failing.add(service) : state.failing.delete(service)),
    requests: (service) => [...(state.requests.get(service) ?? [])],
    reset: () => void (state = emptyState()),
    stop: () =>
      new Promise<void>((stopped, failed) => {
        server.closeAllConnections();
        server.close((error) => (error ? failed(error) : stopped()));
      }),
  };
}

function answer(state: State, service: FakeService, url: URL, response: ServerResponse): void {
  const json = (status: number, body: unknown) => send(response, status, "application/json", JSON.stringify(body));
  switch (service) {
    case "chart": {
      const code = decodeURIComponent(url.pathname.replace(/^\/v8\/finance\/chart\//, ""));
      const chart = state.charts.get(code);
      if (!chart) return json(404, { chart: { result: null, error: { code: "Not Found", description: "No data found, symbol may be delisted" } } });
      return json(200, chartAnswer(chart, url.searchParams));
    }
    case "fx_rates":
      return json(200, url.pathname === "/latest" ? latestRates(state, url.searchParams) : rateHistory(state, url));
    case "amfi_primary":
    case "amfi_secondary":
      if (url.pathname !== "/spages/NAVAll.txt") return send(response, 404, "text/plain", "Not Found");
      return send(response, 200, "text/plain", amfiFile(state.schemes));
    case "mf_history": {
      const points = state.navHistories.get(decodeURIComponent(url.pathname.replace(/^\/mf\//, ""))) ?? [];
      // Newest first with day-first dates and NAVs as text, as the service has them.
      const data = [...points].reverse().map((point) => ({ date: dayFirst(point.date, "numeric"), nav: String(point.nav) }));
      return json(200, { meta: {}, data, status: "SUCCESS" });
    }
    case "nse_archives":
      if (url.pathname === "/content/equities/EQUITY_L.csv") return send(response, 200, "text/csv", equityList(state.listings));
      if (url.pathname === "/content/equities/symbolchange.csv") return send(response, 200, "text/csv", changeList(state.changes));
      return send(response, 404, "text/plain", "Not Found");
    case "search": {
      const query = (url.searchParams.get("q") ?? "").toLowerCase();
      const quotes = state.searchHits
        .filter((hit) => query !== "" && `${hit.symbol} ${hit.name}`.toLowerCase().includes(query))
        .map((hit) => ({ symbol: hit.symbol, longname: hit.name, exchDisp: hit.exchange, quoteType: hit.quoteType }));
      return json(200, { quotes });
    }
  }
}

function send(response: ServerResponse, status: number, type: string, body: string): void {
  response.writeHead(status, { "Content-Type": type, "Content-Length": Buffer.byteLength(body) });
  response.end(body);
}

// The market closes around 10:00 UTC; any time inside the UTC day would do.
const secondsOf = (date: string) => Date.UTC(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10)), 10) / 1000;

// A quote asks for the last five days; a price on a date for the days
// between period1 and period2; the longer series (monthly, weekly) get
// every day, which their readers take as they come.
function chartAnswer(chart: FakeChart, query: URLSearchParams): unknown {
  let days = chart.days;
  if (query.has("period1")) {
    const from = Number(query.get("period1"));
    const to = Number(query.get("period2"));
    days = days.filter((day) => secondsOf(day.date) >= from && secondsOf(day.date) < to);
  } else if (query.get("range") === "5d") {
    days = days.slice(-5);
  }
  const last = chart.days.at(-1);
  const events: Record<string, unknown> = {};
  if (chart.dividends) {
    events.dividends = Object.fromEntries(
      chart.dividends.map((event) => [String(secondsOf(event.date)), { amount: event.amount, date: secondsOf(event.date) }]),
    );
  }
  if (chart.splits) {
    events.splits = Object.fromEntries(
      chart.splits.map((event) => [
        String(secondsOf(event.date)),
        { date: secondsOf(event.date), numerator: event.ratio, denominator: 1, splitRatio: `${event.ratio}:1` },
      ]),
    );
  }
  return {
    chart: {
      result: [
        {
          meta: {
            currency: chart.currency ?? "INR",
            regularMarketPrice: last?.close,
            regularMarketTime: last ? secondsOf(last.date) : undefined,
          },
          timestamp: days.map((day) => secondsOf(day.date)),
          events,
          indicators: {
            quote: [{ close: days.map((day) => day.close), high: days.map((day) => day.high ?? day.close) }],
            adjclose: [{ adjclose: days.map((day) => day.close) }],
          },
        },
      ],
      error: null,
    },
  };
}

// Units of each currency per rupee, as the rates service quotes them.
function latestRates(state: State, query: URLSearchParams): unknown {
  const rates: Record<string, number> = {};
  let date = "";
  for (const code of (query.get("to") ?? "").split(",")) {
    const last = state.fx.get(code)?.at(-1);
    if (!last) continue;
    rates[code] = 1 / last.rate;
    if (last.date > date) date = last.date;
  }
  return { amount: 1, base: "INR", date, rates };
}

// "/<start>..?from=<currency>&to=INR": rupees per unit by day since the start.
function rateHistory(state: State, url: URL): unknown {
  const start = decodeURIComponent(url.pathname.slice(1).replace(/\.\.$/, ""));
  const currency = url.searchParams.get("from") ?? "";
  const days = (state.fx.get(currency) ?? []).filter((day) => day.date >= start);
  if (days.length === 0) return { message: "not found" };
  return { amount: 1, base: currency, rates: Object.fromEntries(days.map((day) => [day.date, { INR: day.rate }])) };
}

const monthNames = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

/** 2024-01-05 as "05-Jan-2024" (named) or "05-01-2024" (numeric). */
function dayFirst(iso: string, month: "named" | "numeric"): string {
  const [year, monthNumber, day] = iso.split("-");
  return `${day}-${month === "named" ? monthNames[Number(monthNumber) - 1] : monthNumber}-${year}`;
}

function amfiFile(schemes: FakeScheme[]): string {
  const lines = ["Scheme Code;ISIN Div Payout/ ISIN Growth;ISIN Div Reinvestment;Scheme Name;Net Asset Value;Date", ""];
  let category: string | undefined;
  for (const scheme of schemes) {
    if (scheme.category !== category) {
      category = scheme.category;
      if (category) lines.push(`Open Ended Schemes(${category})`, "", "Some Mutual Fund", "");
    }
    const nav = scheme.nav === undefined ? "N.A." : String(scheme.nav);
    lines.push([scheme.code, scheme.isinGrowth ?? "-", scheme.isinReinv ?? "-", scheme.name, nav, dayFirst(scheme.date, "named")].join(";"));
  }
  return `${lines.join("\r\n")}\r\n`;
}

const csvField = (text: string) => (/[",]/.test(text) ? `"${text.replace(/"/g, "")}"` : text);

function equityList(listings: FakeListing[]): string {
  const header = "SYMBOL,NAME OF COMPANY, SERIES, DATE OF LISTING, PAID UP VALUE, MARKET LOT, ISIN NUMBER, FACE VALUE";
  const rows = listings.map((listing) =>
    [listing.symbol, csvField(listing.name), "EQ", listing.listed ? dayFirst(listing.listed, "named").toUpperCase() : "", "1", "1", listing.isin, "1"].join(","),
  );
  return [header, ...rows].join("\n") + "\n";
}

function changeList(changes: FakeSymbolChange[]): string {
  const header = "NAME OF THE COMPANY,OLD SYMBOL,NEW SYMBOL,EFFECTIVE DATE";
  const rows = changes.map((change) =>
    [csvField(change.name), change.old, change.new, change.date ? dayFirst(change.date, "named").toUpperCase() : ""].join(","),
  );
  return [header, ...rows].join("\n") + "\n";
}
