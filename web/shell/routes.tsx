// The route table of the unlocked app. Each page area exports its pages from
// its folder's index.ts. Paths match case and all: "/Settings" is not a path
// of the app, so it goes to "/" like any other unknown path.
import { Navigate, Route, Routes } from "react-router";
import { AssetDetailPage, CategoryPage, FixedIncomePage } from "../assetPages";
import { DashboardPage } from "../dashboard";
import { DocumentsPage, MembersPage } from "../family";
import { ImportPage } from "../imports";
import { HoldingPage, InvestmentsPage } from "../investments";
import { CashFlowPage, GrowthReportPage, TaxPage } from "../reports";
import { SettingsPage } from "../settings";
import { NpsRedirect } from "./NpsRedirect";

export function AppRoutes() {
  return (
    <Routes>
      <Route caseSensitive path="/" element={<DashboardPage />} />
      <Route caseSensitive path="/investments" element={<InvestmentsPage />} />
      <Route caseSensitive path="/investments/:key" element={<HoldingPage />} />
      <Route caseSensitive path="/fixed" element={<FixedIncomePage />} />
      <Route caseSensitive path="/fixed/:id" element={<AssetDetailPage />} />
      <Route caseSensitive path="/fixed/nps/:id" element={<NpsRedirect />} />
      <Route caseSensitive path="/tax" element={<TaxPage />} />
      <Route caseSensitive path="/reports" element={<GrowthReportPage />} />
      <Route caseSensitive path="/cashflow" element={<CashFlowPage />} />
      <Route caseSensitive path="/property" element={<CategoryPage key="property" category="property" />} />
      <Route caseSensitive path="/property/:id" element={<AssetDetailPage />} />
      <Route caseSensitive path="/insurance" element={<CategoryPage key="insurance" category="insurance" />} />
      <Route caseSensitive path="/insurance/:id" element={<AssetDetailPage />} />
      <Route caseSensitive path="/loans" element={<CategoryPage key="loan" category="loan" />} />
      <Route caseSensitive path="/loans/:id" element={<AssetDetailPage />} />
      <Route caseSensitive path="/members" element={<MembersPage />} />
      <Route caseSensitive path="/vault" element={<DocumentsPage />} />
      <Route caseSensitive path="/import" element={<ImportPage />} />
      <Route caseSensitive path="/settings" element={<SettingsPage />} />
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
