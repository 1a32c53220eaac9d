import { ArrowLeft } from "lucide-react";
import { Link, useParams } from "react-router";
import { assetTypeOf } from "../finance";
import { usePortfolio } from "../app";
import { errorMessage } from "../data";
import { Loading } from "../ui";
import { assetPageContext, findHolding } from "./assetPageContext";
import { AssetDetailView } from "./AssetDetailView";
import { assetPages } from "./assetPages";

/** `/fixed|property|insurance|loans/<id>`: finds the asset and hands it to its type's page. */
export function AssetDetailPage() {
  const { id } = useParams();
  // The asset is looked up in the whole family's holdings, whoever is selected.
  const portfolio = usePortfolio(null);
  if (!portfolio.data) {
    return portfolio.error ? <p className="text-[13px] text-loss">{errorMessage(portfolio.error)}</p> : <Loading />;
  }
  const holding = /^\d+$/.test(id ?? "") ? findHolding(portfolio.data, Number(id)) : null;
  const type = holding ? assetTypeOf(holding.asset.type) : null;
  if (!holding || !type) {
    return (
      <div className="flex flex-col items-start gap-3">
        <Link to="/" className="inline-flex items-center gap-1 text-[13px] text-primary hover:underline">
          <ArrowLeft size={14} /> Dashboard
        </Link>
        <p className="text-[15px] text-ink">This holding isn't in your ledger any more.</p>
      </div>
    );
  }
  const Page = assetPages[type.type] ?? AssetDetailView;
  // Keyed by id: moving from one asset to another starts its page afresh.
  return <Page key={holding.asset.id} {...assetPageContext(holding, portfolio.data)} />;
}
