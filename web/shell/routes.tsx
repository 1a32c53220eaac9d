// The route table of the unlocked app: each path of PAGE_ROUTES and its page.
// Each page area exports its pages from its folder's index.ts. Paths match
// case and all: "/Settings" is not a path of the app, so it goes to "/" like
// any other unknown path.
import type { ReactElement } from "react";
import { Navigate, Route, Routes } from "react-router";
import { AssetDetailPage, CategoryPage, FixedIncomePage } from "../assetPages";
import { DashboardPage } from "../dashboard";
import { DocumentsPage, MembersPage } from "../family";
import { ImportPage } from "../imports";
import { HoldingPage, InvestmentsPage } from "../investments";
import { CashFlowPage, GrowthReportPage, TaxPage } from "../reports";
import { SettingsPage } from "../settings";
import { NpsRedirect } from "./NpsRedirect";
import { PAGE_ROUTES, type PagePath } from "./pageRoutes";

const PAGES: Record<PagePath, ReactElement> = {
  "/": <DashboardPage />,
  "/investments": <InvestmentsPage />,
  "/investments/:key": <HoldingPage />,
  "/fixed": <FixedIncomePage />,
  "/fixed/:id": <AssetDetailPage />,
  "/fixed/nps/:id": <NpsRedirect />,
  "/tax": <TaxPage />,
  "/reports": <GrowthReportPage />,
  "/cashflow": <CashFlowPage />,
  "/property": <CategoryPage key="property" category="property" />,
  "/property/:id": <AssetDetailPage />,
  "/insurance": <CategoryPage key="insurance" category="insurance" />,
  "/insurance/:id": <AssetDetailPage />,
  "/loans": <CategoryPage key="loan" category="loan" />,
  "/loans/:id": <AssetDetailPage />,
  "/members": <MembersPage />,
  "/vault": <DocumentsPage />,
  "/import": <ImportPage />,
  "/settings": <SettingsPage />,
};

export function AppRoutes() {
  return (
    <Routes>
      {PAGE_ROUTES.map(({ path }) => (
        <Route key={path} caseSensitive path={path} element={PAGES[path]} />
      ))}
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
