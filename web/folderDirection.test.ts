// The page's folders import one another in one direction only: the frame on
// top, the pages below it, the kit, the engine and the data layer at the
// bottom. A folder that imports a folder above it ties the two together, so
// that neither can be read, tested or changed alone; this check names the
// arrows of any such loop. Type imports and tests count: they tie folders as
// surely as code does.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import ts from "typescript";
import { describe, expect, test } from "vitest";

/** from folder → to folder → one import that makes the arrow ("file: specifier"). */
type FolderGraph = Map<string, Map<string, string>>;

const webRoot = dirname(fileURLToPath(import.meta.url));

function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** The file a relative specifier names, as the bundler finds it; null for a non-source file or one outside `web/`. */
function resolveImport(from: string, specifier: string): string | null {
  const base = resolve(dirname(from), specifier);
  const candidates = [base, `${base}.ts`, `${base}.tsx`, join(base, "index.ts"), join(base, "index.tsx")];
  const found = candidates.find((path) => existsSync(path) && statSync(path).isFile() && /\.tsx?$/.test(path));
  return found && found.startsWith(webRoot + sep) ? found : null;
}

/**
 * The graph of the folders right under `root` (a file directly in `root` is a
 * node of its own). Only imports between two different folders under `root`
 * are arrows.
 */
function folderGraph(root: string): FolderGraph {
  const folderOf = (file: string): string | null => {
    const parts = relative(root, file).split(sep);
    if (parts[0] === "..") return null;
    return parts.length === 1 ? parts[0] : `${parts[0]}/`;
  };
  const graph: FolderGraph = new Map();
  for (const file of sourceFiles(root)) {
    const from = folderOf(file)!; // every file walked is under root
    for (const { fileName } of ts.preProcessFile(readFileSync(file, "utf8"), true, true).importedFiles) {
      if (!fileName.startsWith(".")) continue;
      const target = resolveImport(file, fileName);
      const to = target && folderOf(target);
      if (!to || to === from) continue;
      const arrows = graph.get(from) ?? new Map<string, string>();
      graph.set(from, arrows);
      if (!arrows.has(to)) arrows.set(to, `${relative(webRoot, file)}: ${fileName}`);
    }
  }
  return graph;
}

/**
 * Every loop of folders, each once, as its arrows ("a → b (file: specifier)").
 * A loop is found from each strongly connected group of folders: the
 * shortest way back to its first folder.
 */
function folderLoops(graph: FolderGraph): string[][] {
  const next = (folder: string) => [...(graph.get(folder)?.keys() ?? [])].sort();
  const folders = [...new Set([...graph.keys(), ...[...graph.values()].flatMap((arrows) => [...arrows.keys()])])].sort();
  const reaches = (from: string, to: string): boolean => {
    const seen = new Set([from]);
    const queue = [from];
    while (queue.length > 0) {
      for (const folder of next(queue.shift()!)) {
        if (folder === to) return true;
        if (!seen.has(folder)) {
          seen.add(folder);
          queue.push(folder);
        }
      }
    }
    return false;
  };
  const placed = new Set<string>();
  const loops: string[][] = [];
  for (const start of folders) {
    if (placed.has(start) || !reaches(start, start)) continue;
    const group = folders.filter((folder) => folder === start || (reaches(start, folder) && reaches(folder, start)));
    group.forEach((folder) => placed.add(folder));
    // Breadth first from the group's first folder back to it: the shortest loop.
    const cameFrom = new Map<string, string>();
    const queue = [start];
    let last: string | null = null;
    while (queue.length > 0 && last === null) {
      const folder = queue.shift()!;
      for (const to of next(folder).filter((candidate) => group.includes(candidate))) {
        if (to === start) {
          last = folder;
          break;
        }
        if (!cameFrom.has(to)) {
          cameFrom.set(to, folder);
          queue.push(to);
        }
      }
    }
    const path = [start];
    for (let folder = last!; folder !== start; folder = cameFrom.get(folder)!) path.splice(1, 0, folder);
    loops.push(path.map((from, i) => {
      const to = path[(i + 1) % path.length];
      return `${from} → ${to} (${graph.get(from)!.get(to)})`;
    }));
  }
  return loops;
}

describe("the loop finder", () => {
  const graphOf = (arrows: string[]): FolderGraph => {
    const graph: FolderGraph = new Map();
    for (const arrow of arrows) {
      const [from, to] = arrow.split(">");
      graph.set(from, (graph.get(from) ?? new Map()).set(to, `${from}.ts: ./${to}`));
    }
    return graph;
  };
  test.each([
    { name: "a chain", arrows: ["a>b", "b>c", "a>c"], loops: [] },
    { name: "two folders that import each other", arrows: ["a>b", "b>a"], loops: [["a → b (a.ts: ./b)", "b → a (b.ts: ./a)"]] },
    {
      name: "a loop through a third folder, beside a chain",
      arrows: ["x>a", "a>b", "b>c", "c>a", "c>d"],
      loops: [["a → b (a.ts: ./b)", "b → c (b.ts: ./c)", "c → a (c.ts: ./a)"]],
    },
    {
      name: "two separate loops",
      arrows: ["a>b", "b>a", "c>d", "d>c", "b>c"],
      loops: [
        ["a → b (a.ts: ./b)", "b → a (b.ts: ./a)"],
        ["c → d (c.ts: ./d)", "d → c (d.ts: ./c)"],
      ],
    },
  ])("$name", ({ arrows, loops }) => {
    expect(folderLoops(graphOf(arrows))).toEqual(loops);
  });
});

describe("the page's folders", () => {
  test.each([
    { graph: "web/'s top-level folders", root: webRoot },
    { graph: "the finance engine's concept folders", root: join(webRoot, "finance") },
  ])("$graph import one another in one direction", ({ root }) => {
    const graph = folderGraph(root);
    // A graph with no arrows would pass for the wrong reason (a changed layout, a broken resolver).
    expect(graph.size).toBeGreaterThan(3);
    expect(folderLoops(graph)).toEqual([]);
  });

  test("the engine and the ground stay below the pages", () => {
    const graph = folderGraph(webRoot);
    const below = ["format/", "data/", "finance/", "ui/", "charts/"];
    const above = ["market/", "app/", "vault/", "family/", "imports/", "investments/", "assetPages/", "dashboard/", "reports/", "settings/", "shell/", "demo/"];
    const upward = below.flatMap((from) =>
      above.filter((to) => graph.get(from)?.has(to)).map((to) => `${from} → ${to} (${graph.get(from)!.get(to)})`),
    );
    expect(upward).toEqual([]);
  });
});
