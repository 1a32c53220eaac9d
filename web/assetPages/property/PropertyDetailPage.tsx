import { ArrowLeft } from "lucide-react";
import { Link } from "react-router";
import { usePropertyDetail } from "../../finance";
import { errorMessage } from "../../data";
import { Loading } from "../../ui";
import type { AssetPageContext } from "../assetPageContext";
import { PropertyDetail } from "./PropertyDetail";

/** `/property/<id>` for real estate: the property with its entries, loans, rents and documents. */
export function PropertyDetailPage({ holding }: AssetPageContext) {
  const detail = usePropertyDetail(holding.asset.id);
  if (detail.isPending) return <Loading />;
  if (detail.error) return <p className="text-[13px] text-loss">{errorMessage(detail.error)}</p>;
  if (!detail.data || detail.data.asset.type !== "real_estate") {
    return (
      <div className="flex flex-col items-start gap-3">
        <Link to="/property" className="inline-flex items-center gap-1 text-[13px] text-primary hover:underline">
          <ArrowLeft size={14} /> Property &amp; gold
        </Link>
        <p className="text-[15px] text-ink">This property isn't in your ledger any more.</p>
      </div>
    );
  }
  return <PropertyDetail {...detail.data} />;
}
