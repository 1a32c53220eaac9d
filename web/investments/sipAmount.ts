// The amount of each SIP instalment, as both SIP forms read it.
import { amountRule } from "../ui";

export const SIP_AMOUNT_REQUIRED = "Enter the SIP amount";
export const SIP_START_REQUIRED = "Enter the first instalment's date";

/** Above ₹0 and within the money bound; "0" is told the same as an empty field. */
export const sipAmountRule = amountRule({ tooLow: SIP_AMOUNT_REQUIRED });

/** Why the typed amount cannot be a SIP's, or null. */
export function sipAmountRefusal(text: string): string | null {
  return text.trim() === "" ? SIP_AMOUNT_REQUIRED : sipAmountRule.check(text);
}
