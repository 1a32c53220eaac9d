// The route table of the unlocked app. Each page area exports its pages from
// its folder's index.ts.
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
      <Route path="/" element={<DashboardPage />} />
      <Route path="/investments" element={<InvestmentsPage />} />
      <Route path="/investments/:key" element={<HoldingPage />} />
      <Route path="/fixed" element={<FixedIncomePage />} />
      <Route path="/fixed/:id" element={<AssetDetailPage />} />
      <Route path="/fixed/nps/:id" element={<NpsRedirect />} />
      <Route path="/tax" element={<TaxPage />} />
      <Route path="/reports" element={<GrowthReportPage />} />
      <Route path="/cashflow" element={<CashFlowPage />} />
      <Route path="/property" element={<CategoryPage key="property" category="property" />} />
      <Route path="/property/:id" element={<AssetDetailPage />} />
      <Route path="/insurance" element={<CategoryPage key="insurance" category="insurance" />} />
      <Route path="/insurance/:id" element={<AssetDetailPage />} />
      <Route path="/loans" element={<CategoryPage key="loan" category="loan" />} />
      <Route path="/loans/:id" element={<AssetDetailPage />} />
      <Route path="/members" element={<MembersPage />} />
      <Route path="/vault" element={<DocumentsPage />} />
      <Route path="/import" element={<ImportPage />} />
      <Route path="/settings" element={<SettingsPage />} />
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
