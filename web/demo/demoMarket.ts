// Teaches a fake market (web/testing/fakeMarket.ts) everything the demo
// family's price refresh asks for: the AMFI list and NAV histories of its
// funds, the chart service's closes and dividends of its shares and ETF,
// gold, the dollar, the market strip's indices and the exchange's list. A
// refresh against it prices every holding and fails no source. The gold ETF
// the what-if comparisons replay into is taught too.
import type { FakeMarket } from "../testing/fakeMarket";
import { DEMO_TODAY, demoDividends, demoInstruments, goldCurve, indexCurves, type PriceCurve, priceOn, priceSeries, usdCurve } from "./demoPrices";

/** Rupees a unit of the gold ETF the comparisons use ("GOLDBEES.NS"). */
const goldBeesCurve: PriceCurve = { from: "2015-12-31", startPrice: 24.5, growth: 0.13, swing: 0.05, decimals: 2 };

export function fakeMarketForDemo(market: FakeMarket): void {
  const funds = demoInstruments.filter((instrument) => instrument.kind === "mf");
  market.setAmfiSchemes(
    // The AMFI file groups schemes under their category lines.
    [...funds]
      .sort((a, b) => a.category!.localeCompare(b.category!))
      .map((fund) => ({
        code: fund.amfiCode!,
        name: fund.name,
        isinGrowth: fund.isin,
        nav: priceOn(fund, DEMO_TODAY),
        date: DEMO_TODAY,
        category: fund.category,
      })),
  );
  for (const fund of funds) {
    market.setNavHistory(
      fund.amfiCode!,
      priceSeries(fund).map(({ date, close }) => ({ date, nav: close })),
    );
  }

  const listed = demoInstruments.filter((instrument) => instrument.symbol);
  for (const instrument of listed) {
    const dividends = demoDividends
      .filter((dividend) => dividend.instrument === instrument.key)
      .map(({ exDate, perShare }) => ({ date: exDate, amount: perShare }));
    market.setChart(instrument.symbol!, { days: priceSeries(instrument), dividends });
  }
  market.setNseEquities(
    listed
      .filter((instrument) => instrument.kind === "stock")
      .map((instrument) => ({ symbol: instrument.symbol!.replace(/\.NS$/, ""), name: instrument.name, isin: instrument.isin })),
  );

  market.setChart("GC=F", { days: priceSeries(goldCurve), currency: "USD" });
  market.setChart("GOLDBEES.NS", { days: priceSeries(goldBeesCurve) });
  for (const [code, curve] of Object.entries(indexCurves)) {
    const inDollars = code === "^GSPC" || code === "^IXIC";
    market.setChart(code, { days: priceSeries(curve), currency: inDollars ? "USD" : "INR" });
  }
  market.setFx(
    "USD",
    priceSeries(usdCurve).map(({ date, close }) => ({ date, rate: close })),
  );
}
