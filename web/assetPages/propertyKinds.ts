// The kinds of property offered when adding real estate; each presets the
// property's type and use.
export const propertyKinds = [
  { key: "rented", label: "Flat or house to rent out", short: "Often on a home loan; rent and maintenance come and go", presets: { kind: "Apartment", use: "let_out" } },
  { key: "home", label: "Home you live in", short: "Interest and principal count for tax", presets: { kind: "Apartment", use: "self_occupied" } },
  { key: "plot", label: "Plot for investment", short: "Bought to hold and sell later", presets: { kind: "Plot", use: "vacant" } },
  { key: "build", label: "Plot, then build a home", short: "Plot first, then construction in stages, maybe two loans", presets: { kind: "House", use: "under_construction" } },
] as const;
