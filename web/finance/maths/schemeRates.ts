/** Built-in yearly rates (fractions), used when neither the asset nor the settings give one. */
export const defaultSchemeRates = {
  ppf: 0.071,
  epf: 0.0825,
  ssy: 0.082,
  nsc: 0.077,
  scss: 0.082,
  kvp: 0.075,
  nps: 0.1,
  pomis: 0.074,
  frsb: 0.0805,
  ec54: 0.0525,
  sgb_coupon: 0.025,
} as const;
