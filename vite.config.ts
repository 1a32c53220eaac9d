import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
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

// The native build embeds dist/ file by file under fixed names, so the output
// is one script, one stylesheet and the assets, none of them renamed by hash
// or inlined.
export default defineConfig({
  plugins: [react(), tailwindcss(), pdfWorker()],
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
