import { createHash } from "node:crypto";
import { readFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig, type Plugin } from "vite";

const require = createRequire(import.meta.url);

// The PDF reader starts PDF.js's worker from this URL; it ships beside the
// bundle as a file of its own.
const PDF_WORKER_FILE = "assets/pdf.worker.min.mjs";

function pdfWorker(): Plugin {
  return {
    name: "corvane-pdf-worker",
    apply: "build",
    generateBundle() {
      this.emitFile({
        type: "asset",
        fileName: PDF_WORKER_FILE,
        source: readFileSync(require.resolve("pdfjs-dist/build/pdf.worker.min.mjs")),
      });
    },
  };
}

// What this build of the page was made from: its sources and the locked
// dependencies. The dashboard's stored view is drawn only by the build that
// stored it; another build may compute or shape it otherwise, and the
// version number is not raised for every build.
function pageSourceDigest(): string {
  const root = fileURLToPath(new URL(".", import.meta.url));
  const files = readdirSync(join(root, "web"), { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => join(entry.parentPath, entry.name))
    .sort();
  const digest = createHash("sha256");
  for (const file of [...files, join(root, "package-lock.json")]) digest.update(file.slice(root.length)).update("\0").update(readFileSync(file)).update("\0");
  return digest.digest("hex").slice(0, 16);
}

// The native build embeds dist/ file by file under fixed names, so the output
// is one script, one stylesheet and the assets, none of them renamed by hash
// or inlined.
export default defineConfig({
  plugins: [react(), tailwindcss(), pdfWorker()],
  define: { __PAGE_BUILD__: JSON.stringify(pageSourceDigest()) },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: false,
    sourcemap: false,
    // One script by design (see above), read from the executable's memory
    // once, while the unlock step is still being drawn: the bundler's limit
    // is for pages fetched over a network. Set above today's 2.2 MB so that
    // a large new dependency still shows.
    chunkSizeWarningLimit: 3_000,
    rolldownOptions: {
      output: {
        codeSplitting: false,
        entryFileNames: "assets/index.js",
        // The stylesheet would otherwise be named after the bundler's default.
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith(".css")) ? "assets/index.css" : "assets/[name][extname]",
      },
    },
  },
});
