// A stand-in for Google's sign-in, token and Drive services on 127.0.0.1, for
// the Drive backup flows: start the development host with its `endpoints`,
// and the native side signs in, uploads, lists, downloads and deletes
// backups here. The files live in memory, or on disk for a body too large
// to hold (streamed as it is served).
//
// Sign-in: the host hands the sign-in address to the system opener, which the
// development host only records (GET /test/opened). `playBrowser(address)`
// then does what the user's browser would: it asks this fake's sign-in page,
// which sends it on to the host's loopback redirect with a code, as Google does
// once the user agrees.
import { createHash } from "node:crypto";
import { createReadStream, statSync } from "node:fs";
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";

/** The endpoint names of the development host's `--endpoint NAME=URL`. */
export type GoogleService = "google_auth" | "google_token" | "google_revoke" | "drive_api" | "drive_upload";
const services: GoogleService[] = ["google_auth", "google_token", "google_revoke", "drive_api", "drive_upload"];

/** A file's body: bytes in memory, or the path of a file on disk. */
export type FakeDriveBody = { bytes: Buffer } | { path: string };
export type FakeDriveEntry = { name: string; createdTime: string; appProperties: Record<string, string> } & FakeDriveBody;
export type FakeDriveFile = { id: string } & FakeDriveEntry;

export type FakeGoogle = {
  endpoints: Record<GoogleService, string>;
  /** The signed-in account's address, as the Drive API's `about` tells it. */
  account: string;
  /** The backups in the app folder, oldest first. */
  files(): FakeDriveFile[];
  /** Puts a file in the app folder, as another computer's backup would be. */
  addFile(file: FakeDriveEntry): string;
  /** Follows a sign-in address as the browser would; resolves with the loopback page's text. */
  playBrowser(signInAddress: string): Promise<string>;
  /** Whether a refresh token was revoked (a disconnect). */
  revoked(): string[];
  /** Every request as "<METHOD> <path>" (the path after the service's prefix), in order. */
  requests(): string[];
  /**
   * Google forgets the grant, as when the user removes the app's access in
   * their account: the refresh token is refused (`invalid_grant`) and so is
   * every access token given before.
   */
  removeGrant(): void;
  /** Downloads wait unanswered until released (or until the caller gives up). */
  holdDownloads(): void;
  releaseDownloads(): void;
  /** How many downloads are waiting now. */
  heldDownloads(): number;
  stop(): Promise<void>;
};

const ACCESS_TOKEN = "fake-access-token";
const REFRESH_TOKEN = "fake-refresh-token";

export async function startFakeGoogle(account = "asha.rao@example.com"): Promise<FakeGoogle> {
  const files: FakeDriveFile[] = [];
  const uploads = new Map<string, { metadata: { name?: string; appProperties?: Record<string, string> }; total: number; received: Buffer[] }>();
  const revoked: string[] = [];
  const requests: string[] = [];
  // A code is good once, and only with the client, redirect and PKCE verifier it was granted for.
  const grants = new Map<string, { clientId: string; redirect: string; challenge: string }>();
  let next = 1;
  let base = "";
  let grantRemoved = false;
  let holding = false;
  const held = new Set<() => void>();
  const releaseHeld = () => {
    for (const release of [...held]) release();
  };

  const addFile = (file: FakeDriveEntry) => {
    const id = `file${next++}`;
    files.push({ id, ...file });
    return id;
  };

  const server = createServer(async (request, response) => {
    const body = await readBody(request);
    const [, service, ...rest] = (request.url ?? "/").split("/");
    const url = new URL(`/${rest.join("/")}`, "http://fake");
    const json = (status: number, value: unknown) => send(response, status, { "Content-Type": "application/json" }, JSON.stringify(value));
    const authorised = !grantRemoved && request.headers.authorization === `Bearer ${ACCESS_TOKEN}`;
    requests.push(`${request.method} ${url.pathname}`);

    switch (service as GoogleService) {
      case "google_auth": {
        const redirect = url.searchParams.get("redirect_uri");
        if (url.pathname !== "/o/oauth2/v2/auth" || !redirect) return json(400, { error: "invalid_request" });
        const code = `fake-code-${next++}`;
        grants.set(code, {
          clientId: url.searchParams.get("client_id") ?? "",
          redirect,
          challenge: url.searchParams.get("code_challenge") ?? "",
        });
        const answer = new URL(redirect);
        answer.searchParams.set("code", code);
        answer.searchParams.set("state", url.searchParams.get("state") ?? "");
        return send(response, 302, { Location: answer.toString() }, "");
      }
      case "google_token": {
        const form = new URLSearchParams(body.toString("utf8"));
        const grant = form.get("grant_type");
        const granted = grants.get(form.get("code") ?? "");
        grants.delete(form.get("code") ?? "");
        const matches =
          granted !== undefined &&
          granted.clientId === form.get("client_id") &&
          granted.redirect === form.get("redirect_uri") &&
          granted.challenge === createHash("sha256").update(form.get("code_verifier") ?? "").digest("base64url");
        if (grant === "authorization_code" && matches) {
          grantRemoved = false;
          return json(200, { access_token: ACCESS_TOKEN, expires_in: 3600, refresh_token: REFRESH_TOKEN, token_type: "Bearer" });
        }
        if (grant === "refresh_token" && form.get("refresh_token") === REFRESH_TOKEN && !grantRemoved) {
          return json(200, { access_token: ACCESS_TOKEN, expires_in: 3600, token_type: "Bearer" });
        }
        return json(400, { error: "invalid_grant", error_description: "Bad Request" });
      }
      case "google_revoke":
        revoked.push(new URLSearchParams(body.toString("utf8")).get("token") ?? "");
        return json(200, {});
      case "drive_api": {
        if (!authorised) return json(401, { error: { code: 401, message: "Invalid Credentials", status: "UNAUTHENTICATED" } });
        if (url.pathname === "/drive/v3/about") return json(200, { user: { emailAddress: account } });
        if (url.pathname === "/drive/v3/files" && request.method === "GET") {
          const newestFirst = [...files].sort((a, b) => b.createdTime.localeCompare(a.createdTime));
          return json(200, {
            files: newestFirst.map((file) => ({
              id: file.id,
              name: file.name,
              size: String(sizeOf(file)),
              createdTime: file.createdTime,
              appProperties: file.appProperties,
            })),
          });
        }
        const id = /^\/drive\/v3\/files\/([^/]+)$/.exec(url.pathname)?.[1];
        const index = files.findIndex((file) => file.id === id);
        if (index < 0) return json(404, { error: { code: 404, message: "File not found", status: "NOT_FOUND" } });
        if (request.method === "DELETE") {
          files.splice(index, 1);
          return send(response, 204, {}, "");
        }
        if (url.searchParams.get("alt") === "media") {
          const file = files[index];
          if (holding) {
            await new Promise<void>((released) => {
              const release = () => {
                held.delete(release);
                released();
              };
              held.add(release);
              response.on("close", release);
            });
          }
          if (response.destroyed || !response.socket || response.socket.destroyed) return;
          return sendBody(response, file);
        }
        return json(200, { id: files[index].id, name: files[index].name, size: String(sizeOf(files[index])) });
      }
      case "drive_upload": {
        if (!authorised) return json(401, { error: { code: 401, message: "Invalid Credentials", status: "UNAUTHENTICATED" } });
        if (request.method === "POST") {
          const uploadId = `upload${next++}`;
          uploads.set(uploadId, {
            metadata: JSON.parse(body.toString("utf8") || "{}"),
            total: Number(request.headers["x-upload-content-length"]),
            received: [],
          });
          return send(response, 200, { Location: `${base}/drive_upload/upload/drive/v3/files?uploadType=resumable&upload_id=${uploadId}` }, "");
        }
        const upload = uploads.get(url.searchParams.get("upload_id") ?? "");
        if (!upload) return json(404, { error: { code: 404, message: "Upload not found" } });
        upload.received.push(body);
        const bytes = Buffer.concat(upload.received);
        if (bytes.length < upload.total) return send(response, 308, { Range: `bytes=0-${bytes.length - 1}` }, "");
        const id = addFile({
          name: upload.metadata.name ?? "",
          createdTime: new Date().toISOString(),
          appProperties: upload.metadata.appProperties ?? {},
          bytes,
        });
        return json(200, { id, name: upload.metadata.name });
      }
      default:
        return send(response, 404, { "Content-Type": "text/plain" }, "unknown service");
    }
  });
  await new Promise<void>((listening) => server.listen(0, "127.0.0.1", listening));
  const { port } = server.address() as AddressInfo;
  base = `http://127.0.0.1:${port}`;

  return {
    endpoints: Object.fromEntries(services.map((service) => [service, `${base}/${service}`])) as Record<GoogleService, string>,
    account,
    files: () => [...files],
    addFile,
    playBrowser: async (signInAddress) => (await fetch(signInAddress)).text(),
    revoked: () => [...revoked],
    requests: () => [...requests],
    removeGrant: () => {
      grantRemoved = true;
    },
    holdDownloads: () => {
      holding = true;
    },
    releaseDownloads: () => {
      holding = false;
      releaseHeld();
    },
    heldDownloads: () => held.size,
    stop: () =>
      new Promise<void>((stopped, failed) => {
        holding = false;
        releaseHeld();
        server.closeAllConnections();
        server.close((error) => (error ? failed(error) : stopped()));
      }),
  };
}

function readBody(request: IncomingMessage): Promise<Buffer> {
  return new Promise((done, fail) => {
    const chunks: Buffer[] = [];
    request.on("data", (chunk: Buffer) => chunks.push(chunk));
    request.on("end", () => done(Buffer.concat(chunks)));
    request.on("error", fail);
  });
}

function sizeOf(body: FakeDriveBody): number {
  return "bytes" in body ? body.bytes.length : statSync(body.path).size;
}

function sendBody(response: ServerResponse, body: FakeDriveBody): void {
  if ("bytes" in body) return send(response, 200, { "Content-Type": "application/zip" }, body.bytes);
  response.writeHead(200, { "Content-Type": "application/zip", "Content-Length": sizeOf(body) });
  createReadStream(body.path).pipe(response);
}

function send(response: ServerResponse, status: number, headers: Record<string, string>, body: string | Buffer): void {
  response.writeHead(status, { ...headers, "Content-Length": Buffer.byteLength(body) });
  response.end(body);
}
