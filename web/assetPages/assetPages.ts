// The asset types whose page is their own rather than the generic asset
// view. Each entry is the page component for that type's `/<category>/<id>`
// path; the property and loan pages register themselves here beside the
// pension account's.
import type { AssetPage } from "./assetPageContext";
import { LoanPage } from "./loans";
import { DepositPage } from "./deposits";
import { NpsAccountPage } from "./NpsAccountPage";
import { PropertyDetailPage } from "./property";

export const assetPages: Readonly<Partial<Record<string, AssetPage>>> = {
  fd: DepositPage,
  small_saving: DepositPage,
  loan: LoanPage,
  nps: NpsAccountPage,
  real_estate: PropertyDetailPage,
};
