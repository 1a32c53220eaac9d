import { useQuery } from "@tanstack/react-query";
import { type DocumentRow, dbQuery } from "../../data";

/** The documents filed with one asset, newest first. */
export function useAssetDocuments(assetId: number) {
  return useQuery({
    queryKey: ["asset-docs", assetId],
    queryFn: () => dbQuery<DocumentRow>("SELECT * FROM documents WHERE asset_id = ? ORDER BY created_at DESC", [assetId]),
  });
}
