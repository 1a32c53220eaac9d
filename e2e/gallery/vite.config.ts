// The kit gallery: a page of its own for the browser test, never part of the
// app's bundle. Built by e2e/ui.test.ts into a temporary folder.
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";

export default defineConfig({
  root: fileURLToPath(new URL(".", import.meta.url)),
  base: "/",
  logLevel: "warn",
  plugins: [react(), tailwindcss()],
  build: { emptyOutDir: true, assetsInlineLimit: 0, modulePreload: false, sourcemap: false, chunkSizeWarningLimit: 4096 },
});
