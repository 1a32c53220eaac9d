// The open modals, oldest first. Only the newest one answers Escape: with a
// confirm dialog over an edit dialog, one Escape must close the confirm and
// keep what was typed in the dialog below.
const openModals: symbol[] = [];

/** Marks a modal open; gives back the function that marks it closed. */
export function pushModal(token: symbol): () => void {
  openModals.push(token);
  return () => {
    const at = openModals.lastIndexOf(token);
    if (at >= 0) openModals.splice(at, 1);
  };
}

export function isTopModal(token: symbol): boolean {
  return openModals[openModals.length - 1] === token;
}
