import { formatYearlyReturn, MINUS } from "../format";
import { joinClasses } from "./joinClasses";

/** A yearly return in the loss colour when it is one; a gain keeps the ink around it. */
export function YearlyReturn({ rate, className }: { rate: number | null | undefined; className?: string }) {
  const text = formatYearlyReturn(rate);
  return <span className={joinClasses("num", text.startsWith(MINUS) && "text-loss", className)}>{text}</span>;
}
