import { useSearchParams } from "react-router";
import { PageHeader, SegmentedControl } from "../ui";
import { DocumentsTab } from "./DocumentsTab";
import { EmergencySheetTab } from "./EmergencySheetTab";

type Tab = "documents" | "emergency";

const TABS = [
  { value: "documents", label: "Documents" },
  { value: "emergency", label: "Emergency sheet" },
] as const;

export function DocumentsPage() {
  const [params, setParams] = useSearchParams();
  const tab: Tab = params.get("tab") === "emergency" ? "emergency" : "documents";

  function choose(next: Tab) {
    setParams((current) => {
      const updated = new URLSearchParams(current);
      if (next === "emergency") updated.set("tab", "emergency");
      else updated.delete("tab");
      return updated;
    });
  }

  return (
    <div className="print-area">
      <PageHeader eyebrow="Whole family" title="Documents vault" actions={<SegmentedControl value={tab} onChange={choose} options={TABS} size="md" />}>
        {tab === "documents"
          ? "Files are encrypted on this device with your master password and decrypted only while open."
          : "What your family needs to know if something happens to you, ready to print."}
      </PageHeader>
      {tab === "documents" ? <DocumentsTab /> : <EmergencySheetTab />}
    </div>
  );
}
