// Prices as the engine reads them: a holding's price on a date, and the
// currency and scale its quotes come in.
export { GOLD_SYMBOL } from "./goldSymbol";
export { priceOnDate, type PriceOnDate } from "./priceOnDate";
export { quoteCurrency, quoteCurrencyOf, subunitCurrencies, type QuoteCurrency } from "./quoteCurrency";
export { quoteScaleKey, quoteScaleOf } from "./quoteScale";
