// What a running process holds in memory, read as a debugger would: every
// readable and writable mapping of /proc/<pid>/mem (the heap, anonymous
// mappings, the stacks), where anything the process was handed or made lives.
// Text is looked for as UTF-8 (which JavaScriptCore's 8-bit strings share for
// ASCII) and as UTF-16, JavaScriptCore's other string form.
import { type FileHandle, open, readFile, readdir, readlink } from "node:fs/promises";

const CHUNK = 16 * 1024 * 1024;

/** The processes started, directly or not, by `pid`. */
export async function descendants(pid: number): Promise<number[]> {
  const parents = new Map<number, number>();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, "utf8").catch(() => "");
    // The name in parentheses may hold spaces; the parent follows the state after it.
    const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
    if (parent) parents.set(Number(entry), parent);
  }
  const found: number[] = [];
  const walk = (of: number) => {
    for (const [child, parent] of parents) {
      if (parent === of) {
        found.push(child);
        walk(child);
      }
    }
  };
  walk(pid);
  return found;
}

/** The descendant of this test's process that runs `program` (a path), or one whose name is `name`. */
export async function descendantRunning(match: { program?: string; name?: string }, under = process.pid): Promise<number> {
  for (const pid of await descendants(under)) {
    if (match.program && (await readlink(`/proc/${pid}/exe`).catch(() => "")) === match.program) return pid;
    if (match.name && (await readFile(`/proc/${pid}/comm`, "utf8").catch(() => "")).trim() === match.name) return pid;
  }
  throw new Error(`no process ${match.program ?? match.name} under ${under}`);
}

function encodings(text: string): Buffer[] {
  return [Buffer.from(text, "utf8"), Buffer.from(text, "utf16le")];
}

function countIn(haystack: Buffer, needle: Buffer): number {
  let count = 0;
  for (let at = haystack.indexOf(needle); at !== -1; at = haystack.indexOf(needle, at + 1)) count++;
  return count;
}

const PAGE = 4096;
const PAGEMAP_ENTRIES = 64 * 1024;

// The runs of pages of [start, end) that hold something (resident or
// swapped), from /proc/<pid>/pagemap: JavaScriptCore and its allocator
// reserve tens of gigabytes they never touch, which read as zeros, slowly.
async function* usedRuns(pagemap: FileHandle, start: number, end: number): AsyncGenerator<[number, number]> {
  let runStart: number | undefined;
  const entries = Buffer.alloc(PAGEMAP_ENTRIES * 8);
  for (let page = start / PAGE; page < end / PAGE; page += PAGEMAP_ENTRIES) {
    const count = Math.min(PAGEMAP_ENTRIES, end / PAGE - page);
    const { bytesRead } = await pagemap.read(entries, 0, count * 8, page * 8).catch(() => ({ bytesRead: 0 }));
    for (let i = 0; i < count; i++) {
      // Bit 63: present; bit 62: swapped.
      const used = i * 8 < bytesRead && (entries.readUInt32LE(i * 8 + 4) & 0xc0000000) !== 0;
      const address = (page + i) * PAGE;
      if (used && runStart === undefined) runStart = address;
      if (!used && runStart !== undefined) {
        yield [runStart, address];
        runStart = undefined;
      }
    }
  }
  if (runStart !== undefined) yield [runStart, end];
}

// The writable memory of `pid` in chunks of at most CHUNK bytes, each
// starting `overlap` bytes before the end of the one before it in the same
// run of pages, so a text of up to overlap + 1 bytes is whole in one of them.
// Mappings that vanish or refuse a read while being read are skipped: the
// process keeps running.
async function* writableChunks(pid: number, overlap: number): AsyncGenerator<{ bytes: Buffer; repeated: number }> {
  const maps = await readFile(`/proc/${pid}/maps`, "utf8");
  const memory = await open(`/proc/${pid}/mem`, "r");
  const pagemap = await open(`/proc/${pid}/pagemap`, "r");
  try {
    for (const line of maps.split("\n")) {
      const [range, perms] = line.split(" ");
      if (!perms?.startsWith("rw")) continue;
      // Addresses stay below 2^47, where a number is exact (a bigint position fails the read).
      const [mapStart, mapEnd] = range.split("-").map((hex) => Number.parseInt(hex, 16));
      for await (const [start, end] of usedRuns(pagemap, mapStart, mapEnd)) {
        for (let at = start; at < end; at += CHUNK - overlap) {
          const length = Math.min(CHUNK, end - at);
          const bytes = Buffer.alloc(length);
          const { bytesRead } = await memory.read(bytes, 0, length, at).catch(() => ({ bytesRead: 0 }));
          yield { bytes: bytes.subarray(0, bytesRead), repeated: at === start ? 0 : overlap };
          if (at + length >= end) break;
        }
      }
    }
  } finally {
    await memory.close();
    await pagemap.close();
  }
}

/** How many times each text occurs in the writable memory of `pid`, keyed by the text. */
export async function occurrencesInMemory(pid: number, texts: string[]): Promise<Record<string, number>> {
  const needles = texts.map((text) => ({ text, forms: encodings(text) }));
  const overlap = Math.max(1, ...needles.flatMap(({ forms }) => forms.map((form) => form.length))) - 1;
  const counts: Record<string, number> = Object.fromEntries(texts.map((text) => [text, 0]));
  for await (const { bytes, repeated } of writableChunks(pid, overlap)) {
    // A text that straddles two chunks is counted in the second only.
    for (const { text, forms } of needles) {
      for (const form of forms) counts[text] += countIn(bytes, form) - countIn(bytes.subarray(0, repeated), form);
    }
  }
  return counts;
}

/** The distinct texts of `pattern` (a global expression over single bytes) in the writable memory of `pid`. */
export async function matchesInMemory(pid: number, pattern: RegExp, longest: number): Promise<string[]> {
  const found = new Set<string>();
  for await (const { bytes } of writableChunks(pid, longest - 1)) {
    for (const match of bytes.toString("latin1").matchAll(pattern)) found.add(match[0]);
  }
  return [...found];
}
