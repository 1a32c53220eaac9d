import { type RefObject, useEffect } from "react";
import { focusPageHeading } from "../ui";
import type { VaultStep } from "./setupSteps";

/**
 * Where focus goes on the vault screens, whose buttons turn busy (and so
 * drop focus) while a command runs: a step that opens without a field of its
 * own taking focus puts it on the step's heading; an error goes to the field
 * it marks as wrong, for mending, or to the heading when it marks none and
 * focus was lost. The error itself is heard through its alert.
 */
export function useVaultFocus(card: RefObject<HTMLElement | null>, step: VaultStep, error: string | null): void {
  useEffect(() => {
    if (!card.current?.contains(document.activeElement)) focusPageHeading();
  }, [card, step]);

  useEffect(() => {
    const box = card.current;
    if (!error || !box) return;
    const wrong = box.querySelector<HTMLElement>('[aria-invalid="true"]');
    if (wrong) wrong.focus();
    else if (!box.contains(document.activeElement)) focusPageHeading();
  }, [card, error]);
}
