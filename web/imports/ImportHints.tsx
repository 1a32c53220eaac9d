// Where each kind of statement comes from, in the order the page was opened for.
import type { ReactNode } from "react";
import { Card } from "../ui";
import { type HintKey, hintOrder, type ImportFor } from "./importTexts";

function hint(key: HintKey, importFor: ImportFor): { title: string; body: ReactNode } {
  switch (key) {
    case "fd":
      return {
        title: "Fixed deposits (any bank)",
        body:
          "Net banking → Deposits → your fixed deposit summary → download as Excel or CSV" +
          (importFor === "fd" ? " (HDFC's PDF works too)" : "") +
          ". It needs one row per FD with the amount, rate, opening date and maturity date; you can pick the columns if they aren't recognised.",
      };
    case "nps":
      return {
        title: "NPS (Protean CRA)",
        body: "npscra.nsdl.co.in → log in with your PRAN → Transaction Statement. Pick a financial year and download the PDF or CSV. Import one per year to build up the history.",
      };
    case "cas":
      return {
        title: "CAMS / KFintech (recommended)",
        body: (
          <>
            camsonline.com → Investor Services → CAS - CAMS+KFintech. Choose <i>Detailed</i>, period <i>Specific period</i> from your first investment, and set a
            password.
          </>
        ),
      };
    case "depository":
      return {
        title: "NSDL / CDSL",
        body: "Arrives monthly by email. Password is your PAN in capitals. Includes demat shares and ETFs; holdings come in as of the statement date.",
      };
  }
}

export function ImportHints({ importFor }: { importFor: ImportFor }) {
  return (
    <Card title="Where to get it">
      <ul className="flex flex-col divide-y divide-line">
        {hintOrder(importFor).map((key) => {
          const { title, body } = hint(key, importFor);
          return (
            <li key={key} className="px-4 py-3">
              <div className="text-[13.5px] font-semibold text-ink">{title}</div>
              <div className="mt-0.5 text-[12.5px] leading-relaxed text-ink-2">{body}</div>
            </li>
          );
        })}
      </ul>
    </Card>
  );
}
