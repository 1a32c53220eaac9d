// @vitest-environment happy-dom
// A new document's sealed file goes with its dialog unless the row was saved.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { type RecordingBridge, emptyLedger, installRecordingBridge } from "../data/testing/recordingBridge";
import { ToastProvider } from "../ui";
import { DocumentDialog } from "./DocumentDialog";
import { documentFormForStored } from "./documentForm";

const settled = () => new Promise((done) => setTimeout(done, 20));
const BLOB = "0b7f3c2e-5a4d-4e1f-9c3b-2d6e8f1a7b90";
const STORED = { blob_id: BLOB, file_name: "Deed.final.pdf", mime: "application/pdf", size: 48213 };

let bridge: RecordingBridge;
// A dialog still open at the end is taken away by cleanup; its file goes a moment later, and that call
// must land on this test's bridge, not the next one's.
afterEach(async () => {
  cleanup();
  await settled();
  bridge.uninstall();
});

/** The dialog for a freshly stored file, inside a page that a test can take away (as a lock does). */
function openNewDocument(respond = emptyLedger) {
  bridge = installRecordingBridge(respond);
  let takeAway = () => {};
  function Page() {
    const [shown, setShown] = useState(true);
    const [open, setOpen] = useState(true);
    takeAway = () => setShown(false);
    if (!shown) return null;
    return open ? <DocumentDialog initial={documentFormForStored(STORED, "Property")} onClose={() => setOpen(false)} /> : <p>closed</p>;
  }
  render(
    <StrictMode>
      <QueryClientProvider client={new QueryClient()}>
        <ToastProvider>
          <Page />
        </ToastProvider>
      </QueryClientProvider>
    </StrictMode>,
  );
  return () => takeAway();
}

const deletes = () => bridge.calls.filter((call) => call.command === "doc_delete");

describe("a new document's dialog", () => {
  it("keeps its file while it is open, strict mode's second set-up included", async () => {
    openNewDocument();
    await screen.findByRole("dialog", { name: "Add document" });
    await settled();
    expect(deletes()).toEqual([]);
  });

  it.each<[string, (takeAway: () => void) => void]>([
    ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
    ["Escape", () => fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" })],
    ["a lock taking the page away", (takeAway) => takeAway()],
  ])("deletes its file when it ends by %s", async (_, end) => {
    const takeAway = openNewDocument();
    await screen.findByRole("dialog", { name: "Add document" });
    end(takeAway);
    await vi.waitFor(() => expect(deletes()).toEqual([{ command: "doc_delete", args: { blobId: BLOB } }]));
  });

  it("keeps its file once saved", async () => {
    openNewDocument();
    fireEvent.click(await screen.findByRole("button", { name: "Add document" }));
    await screen.findByText("closed");
    await settled();
    expect(bridge.calls.some((call) => call.command === "db_execute" && JSON.stringify(call.args).includes(BLOB))).toBe(true);
    expect(deletes()).toEqual([]);
  });

  it("deletes its file when the save was refused and the dialog then ends", async () => {
    openNewDocument((call) => {
      if (call.command === "db_execute") throw "locked";
      return emptyLedger(call);
    });
    fireEvent.click(await screen.findByRole("button", { name: "Add document" }));
    expect(await screen.findByText("locked")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await vi.waitFor(() => expect(deletes()).toHaveLength(1));
  });
});
