import { readLocal, writeLocal } from "./localStore";

export const MEMBER_KEY = "corvane.member";
// Written by the former edition; read only, never written.
const FORMER_MEMBER_KEY = "nolt.member";

/**
 * The selected member from local storage, or null for the whole family.
 * The former key counts only while `corvane.member` is absent: an empty
 * `corvane.member` is a stored choice of the whole family.
 */
export function storedMemberId(): number | null {
  const text = readLocal(MEMBER_KEY) ?? readLocal(FORMER_MEMBER_KEY);
  if (!text) return null;
  const id = Number(text);
  return Number.isFinite(id) && id !== 0 ? id : null;
}

export function storeMemberId(memberId: number | null): void {
  writeLocal(MEMBER_KEY, memberId === null ? "" : String(memberId));
}
