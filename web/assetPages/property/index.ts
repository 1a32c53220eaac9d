// The property page and the pieces of it other asset pages reuse.
export { PropertyDetailPage } from "./PropertyDetailPage";
export { PropertyDocuments, type PropertyDocumentsProps } from "./PropertyDocuments";
export { useAssetDocuments } from "./useAssetDocuments";
