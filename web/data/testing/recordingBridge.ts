// A bridge for fast page tests: records every command exactly as the native
// side would receive it and answers from a function the test supplies.
import type { ExecResult } from "../sql";
import { dialogQueue, installBridge } from "./installBridge";

export type RecordedCall = { command: string; args: Record<string, unknown> };

/** Gives the answer for a call; throwing (a text, like the native side) rejects it. */
export type Responder = (call: RecordedCall) => unknown;

export type RecordingBridge = {
  calls: RecordedCall[];
  /** Paths answered by the open and save dialogs, in order; cancelled when empty. */
  dialogAnswers: (string | null)[];
  uninstall(): void;
};

const written: ExecResult = { changes: 1, last_insert_id: 1 };

/** No rows for every query, one changed row with id 1 for every write, null for anything else. */
export function emptyLedger({ command, args }: RecordedCall): unknown {
  switch (command) {
    case "db_query":
      return [];
    case "db_execute":
      return written;
    case "db_batch":
      return (args.statements as unknown[]).map(() => written);
    default:
      return null;
  }
}

/**
 * Answers each query by its SQL text (rows not listed: none) and every other
 * call as `emptyLedger` does.
 */
export function rowsBySql(rows: Record<string, unknown[]>): Responder {
  return (call) => (call.command === "db_query" ? (rows[call.args.sql as string] ?? []) : emptyLedger(call));
}

export function installRecordingBridge(respond: Responder = emptyLedger): RecordingBridge {
  const calls: RecordedCall[] = [];
  const dialogs = dialogQueue();
  const uninstall = installBridge({
    async invoke(command, args) {
      // What crosses the real bridge is JSON: undefined disappears, NaN becomes null.
      const call: RecordedCall = { command, args: JSON.parse(JSON.stringify(args)) };
      calls.push(call);
      return respond(call);
    },
    openDialog: dialogs.next,
    saveDialog: dialogs.next,
  });
  return { calls, dialogAnswers: dialogs.answers, uninstall };
}
