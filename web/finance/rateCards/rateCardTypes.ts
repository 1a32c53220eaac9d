// The shapes of bank deposit rate cards: the built-in histories in fdRates/
// and the cards the user enters (setting `fd_rate_cards`) share them.

/** `domestic` covers resident and NRO deposits. */
export type RateScheme = "domestic" | "nre";

/** One row of a card: a range of tenors and its yearly rate in percent. */
export type RateSlab = {
  /** Tenor text where the row begins (inclusive). */
  from: string;
  /** Tenor text where it ends: inclusive unless `to_exclusive`. */
  to: string;
  to_exclusive?: boolean;
  rate: number;
  /** A named scheme with a single tenor ("Amrit Kalash" at 400 days). */
  special?: string;
};

export type RateCard = {
  scheme: RateScheme;
  /** The date from which the card applies. */
  effective: string;
  /** `stated` for built-in cards, `user` for the user's; the editor also knows `snapshot`. */
  effective_basis: string;
  /** Where the card was read; shown, never fetched. */
  source?: string;
  /** The last date the card was seen in force. */
  seen_until?: string;
  note?: string;
  /** Empty for a revision whose rates are unknown. */
  slabs: RateSlab[];
  /** Set on cards merged in from the user's setting. */
  user?: boolean;
};

/** How a bank counts the days of deposit interest. */
export type InterestMethod = { day_count: string; source?: string; note?: string };

export type Bank = {
  /** Lower-case key. */
  bank: string;
  name: string;
  /** Lower-case names the bank also goes by. */
  aliases: string[];
  cards: RateCard[];
  interest_method?: InterestMethod;
};

/** An element of the JSON list in setting `fd_rate_cards`. */
export type UserRateCard = {
  /** An existing bank's key, or a new one. */
  bank: string;
  /** The name of a new bank. */
  bank_name?: string;
  scheme: RateScheme;
  effective: string;
  effective_basis: string;
  slabs: RateSlab[];
  source?: string;
  note?: string;
};
