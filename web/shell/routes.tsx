// The route table of the unlocked app. Each page area exports its pages from
// its folder's index.ts; a page not built yet stands as a NotBuiltPage line.
import { Navigate, Route, Routes } from "react-router";
import { DashboardPage } from "../dashboard";
import { DocumentsPage, MembersPage } from "../family";
import { NotBuiltPage } from "./NotBuiltPage";
import { NpsRedirect } from "./NpsRedirect";

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<DashboardPage />} />
      <Route path="/investments" element={<NotBuiltPage title="Investments" />} />
      <Route path="/investments/:key" element={<NotBuiltPage title="Holding" />} />
      <Route path="/fixed" element={<NotBuiltPage title="Fixed income" />} />
      <Route path="/fixed/:id" element={<NotBuiltPage title="Fixed income asset" />} />
      <Route path="/fixed/nps/:id" element={<NpsRedirect />} />
      <Route path="/tax" element={<NotBuiltPage title="Tax planner" />} />
      <Route path="/reports" element={<NotBuiltPage title="Wealth growth" />} />
      <Route path="/cashflow" element={<NotBuiltPage title="Cash flow" />} />
      <Route path="/property" element={<NotBuiltPage title="Property & gold" />} />
      <Route path="/property/:id" element={<NotBuiltPage title="Property or gold asset" />} />
      <Route path="/insurance" element={<NotBuiltPage title="Insurance" />} />
      <Route path="/insurance/:id" element={<NotBuiltPage title="Insurance policy" />} />
      <Route path="/loans" element={<NotBuiltPage title="Loans" />} />
      <Route path="/loans/:id" element={<NotBuiltPage title="Loan" />} />
      <Route path="/members" element={<MembersPage />} />
      <Route path="/vault" element={<DocumentsPage />} />
      <Route path="/import" element={<NotBuiltPage title="Import statements" />} />
      <Route path="/settings" element={<NotBuiltPage title="Settings" />} />
      <Route path="*" element={<Navigate to="/" replace />} />
    </Routes>
  );
}
