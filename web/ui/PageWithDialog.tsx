import type { ReactNode } from "react";

/**
 * A page's content with its open dialog beside it. React keeps a component's
 * state only while it stays at the same place in the tree; a page that shows
 * a loading tree first and its loaded tree later would otherwise hold the
 * dialog at two different places, and the dialog would be mounted afresh, its
 * typed fields emptied, the moment the data arrives. Make `PageWithDialog` the
 * root of every return of the page and pass the same `dialog` each time:
 *
 *   const dialog = editing && <IncomeSourceDialog … />;
 *   if (!data) return <PageWithDialog dialog={dialog}>{header}<Loading /></PageWithDialog>;
 *   return <PageWithDialog dialog={dialog}><div>{header}…</div></PageWithDialog>;
 */
export function PageWithDialog({ dialog, children }: { dialog: ReactNode; children: ReactNode }) {
  return (
    <>
      {children}
      {dialog}
    </>
  );
}
