import type { Bank, RateScheme, RenewalAdvice } from "../../finance";
import { today } from "../../format";
import { joinClasses } from "../../ui";
import { renewalOptionsText } from "./renewalOptionsText";

export type RenewalOptionsProps = { advice: RenewalAdvice; bank: Bank; scheme: RateScheme; matured: boolean };

/** Every length the bank's card offers at the renewal, the best one first in words. */
export function RenewalOptions({ advice, bank, scheme, matured }: RenewalOptionsProps) {
  const text = renewalOptionsText(advice, bank, scheme, matured, today());
  return (
    <div className="flex flex-col gap-2 text-[13px] text-ink-2">
      <h3 className="text-[13px] font-semibold text-ink">{text.heading}</h3>
      {text.best ? (
        <p>
          <strong className="font-semibold text-ink">{text.best.lead}</strong>
          {text.best.text}
        </p>
      ) : (
        <p>The card has no rates for a year or longer.</p>
      )}
      {text.cardNote && <p className={joinClasses(text.cardNote.warning && "text-warning")}>{text.cardNote.text}</p>}
      {text.byLength.length > 0 && (
        <p className="num">
          {bank.name} by length:{" "}
          {text.byLength.map((option, i) => (
            <span key={option.text}>
              {i > 0 && " · "}
              {option.best ? <strong className="font-semibold text-ink">{option.text}</strong> : option.text}
            </span>
          ))}
        </p>
      )}
      {text.otherBanks && <p className="num">{text.otherBanks}</p>}
    </div>
  );
}
