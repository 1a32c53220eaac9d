// Builds the kit gallery into a temporary folder and serves it on loopback
// under the app's own content security policy, read from the shell's header
// so the two cannot drift apart.
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const here = fileURLToPath(new URL(".", import.meta.url));
const repoRoot = resolve(here, "../..");

const contentTypes: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
};

/** The policy string of src/shell/content_security_policy.h: its adjacent literals joined. */
export async function appContentSecurityPolicy(): Promise<string> {
  const header = await readFile(resolve(repoRoot, "src/shell/content_security_policy.h"), "utf8");
  const body = header.slice(header.indexOf("kContentSecurityPolicy"), header.indexOf(";\n", header.indexOf("kContentSecurityPolicy")));
  const literals = [...body.matchAll(/"([^"]*)"/g)].map((match) => match[1]);
  if (literals.length === 0) throw new Error("no content security policy found in content_security_policy.h");
  return literals.join("");
}

export type ServedGallery = { url: string; stop(): Promise<void> };

export async function serveGallery(): Promise<ServedGallery> {
  const outDir = await mkdtemp(join(tmpdir(), "corvane-gallery-"));
  await build({ configFile: resolve(here, "vite.config.ts"), build: { outDir } });
  const policy = await appContentSecurityPolicy();

  const server: Server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url ?? "/", "http://x").pathname));
    const file = resolve(outDir, `.${path === "/" ? "/index.html" : path}`);
    if (!file.startsWith(outDir)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": contentTypes[extname(file)] ?? "application/octet-stream",
        "Content-Security-Policy": policy,
      });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Security-Policy": policy }).end();
    }
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: async () => {
      await new Promise<void>((done) => server.close(() => done()));
      await rm(outDir, { recursive: true, force: true });
    },
  };
}
