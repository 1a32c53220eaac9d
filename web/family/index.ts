// The family area: the members page, the documents vault and the emergency sheet.
export { DOCUMENT_CATEGORIES } from "./documentCategories";
