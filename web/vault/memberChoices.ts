// Shared with the family members page: the colours handed to new members and
// the relations a member can have.

export const MEMBER_COLOURS = ["#102A23", "#087F5B", "#3B6FC4", "#8064B5", "#B78122", "#64748B"] as const;

/** What each colour is called where it is offered: a screen reader says the name, not the code. */
export const MEMBER_COLOUR_NAMES: Record<(typeof MEMBER_COLOURS)[number], string> = {
  "#102A23": "Forest",
  "#087F5B": "Green",
  "#3B6FC4": "Blue",
  "#8064B5": "Violet",
  "#B78122": "Amber",
  "#64748B": "Slate",
};

/** The colour of the member at `position` (from 0). */
export function memberColour(position: number): string {
  return MEMBER_COLOURS[((position % MEMBER_COLOURS.length) + MEMBER_COLOURS.length) % MEMBER_COLOURS.length];
}

export const RELATIONS = [
  "Self",
  "Spouse",
  "Father",
  "Mother",
  "Son",
  "Daughter",
  "Brother",
  "Sister",
  "Grandparent",
  "Other",
] as const;

export type Relation = (typeof RELATIONS)[number];
