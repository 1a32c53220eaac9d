// How long any wait in the browser and window tests may take before it
// fails. Tests wait for conditions, never for a time, so this bounds only a
// condition that never comes; it is set for a machine running another suite
// beside this one, where a step that takes a second alone takes ten.
export const WAIT_MS = 45_000;
