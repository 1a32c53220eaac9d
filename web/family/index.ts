// The family area: the members page, the documents vault and the emergency sheet.
export { DOCUMENT_CATEGORIES } from "./documentCategories";
export { DocumentDialog, type DocumentDialogProps } from "./DocumentDialog";
export { type DocumentForm, documentFormForStored, documentFormOf } from "./documentForm";
export { DocumentsPage } from "./DocumentsPage";
export { DocumentsTab } from "./DocumentsTab";
export { EmergencySheetPrint } from "./EmergencySheetPrint";
export { EmergencySheetTab } from "./EmergencySheetTab";
export { MemberDialog, type MemberDialogProps } from "./MemberDialog";
export { MembersPage } from "./MembersPage";
export { pickAndStoreDocument } from "./pickAndStoreDocument";
export { useDocuments } from "./useDocuments";
