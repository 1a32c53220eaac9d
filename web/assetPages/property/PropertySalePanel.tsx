import { Undo2 } from "lucide-react";
import { DetailSection } from "../../charts";
import { type PropertyCapitalGain, type PropertySale, undoPropertySale } from "../../finance";
import { errorMessage } from "../../data";
import { daysBetween, formatDate, formatNumber } from "../../format";
import { Button, useToast } from "../../ui";
import { PropertyGainPanel } from "./PropertyGainPanel";
import { useLedgerWrite } from "./useLedgerWrite";

export function PropertySalePanel({
  assetId,
  sale,
  gain,
  resident,
}: {
  assetId: number;
  sale: PropertySale;
  gain: PropertyCapitalGain | null;
  resident: boolean;
}) {
  const write = useLedgerWrite();
  const toast = useToast();
  const held = gain ? daysBetween(gain.buyDate, sale.date) / 365.25 : null;
  return (
    <DetailSection
      title="Sale"
      sub={held !== null ? `Sold ${formatDate(sale.date)}, held ${formatNumber(held, 1)} years` : "Sale recorded"}
      action={
        <Button
          size="sm"
          onClick={() => void write(() => undoPropertySale(assetId), "Sale removed").catch((error) => toast(errorMessage(error), "err"))}
        >
          <Undo2 size={14} /> Undo sale
        </Button>
      }
    >
      {gain ? <PropertyGainPanel gain={gain} resident={resident} /> : <p className="text-[13px] text-muted">Add the purchase to work out the gain.</p>}
    </DetailSection>
  );
}
