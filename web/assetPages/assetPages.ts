// The asset types whose page is their own rather than the generic asset
// view. Each entry is the page component for that type's `/<category>/<id>`
// path; the property, loan and pension pages register themselves here.
import type { AssetPage } from "./assetPageContext";

export const assetPages: Readonly<Partial<Record<string, AssetPage>>> = {};
