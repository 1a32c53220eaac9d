// What a property's entries can be: its capital cost, its running cost, or its sale.
export type PropertyCostGroup = "capital" | "running" | "exit";

export const propertyCostKinds: { value: string; label: string; group: PropertyCostGroup; hint?: string }[] = [
  { value: "purchase", label: "Purchase price", group: "capital" },
  { value: "stamp_registration", label: "Stamp duty & registration", group: "capital" },
  { value: "brokerage_legal", label: "Brokerage & legal", group: "capital" },
  { value: "construction", label: "Construction", group: "capital", hint: "Each stage: foundation, structure, finishing…" },
  { value: "improvement", label: "Renovation / improvement", group: "capital", hint: "Adds to the cost for capital gains" },
  { value: "maintenance", label: "Maintenance / society", group: "running" },
  { value: "property_tax", label: "Property tax", group: "running" },
  { value: "repair", label: "Repairs", group: "running" },
  { value: "other_cost", label: "Other cost", group: "running" },
  { value: "sale", label: "Sale price", group: "exit" },
  { value: "sale_cost", label: "Selling costs", group: "exit", hint: "Brokerage, legal" },
];

export const propertyCostKindLabels: Record<string, string> = Object.fromEntries(
  propertyCostKinds.map((kind) => [kind.value, kind.label]),
);

const groupOf = new Map(propertyCostKinds.map((kind) => [kind.value, kind.group]));

export function isCapitalCostKind(kind: string): boolean {
  return groupOf.get(kind) === "capital";
}

export function isRunningCostKind(kind: string): boolean {
  return groupOf.get(kind) === "running";
}

export function isExitKind(kind: string): boolean {
  return groupOf.get(kind) === "exit";
}

export const propertyUses = [
  { value: "let_out", label: "Let out" },
  { value: "self_occupied", label: "Self-occupied" },
  { value: "vacant", label: "Vacant / held for investment" },
  { value: "under_construction", label: "Under construction" },
];

/** How a property is used, in words ("Let out" for `let_out`); a use the list does not know reads as stored. */
export function propertyUseLabel(use: string): string {
  return propertyUses.find((option) => option.value === use)?.label ?? use;
}
