// A loopback stand-in for Google's sign-in, token, revoke and Drive services,
// as far as the development host uses them. The test plays the browser: it
// reads the consent address the host asked to open, and requests the host's
// loopback redirect with a code granted here.
import { createHash, randomUUID } from "node:crypto";
import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";

export type DriveFile = { id: string; name: string; createdTime: string; computer: string; content: Buffer };

export type FakeGoogle = {
  url: string;
  /** Base URLs by endpoint name, for the host's `--endpoint` options. */
  endpoints: Record<string, string>;
  /** Files in the app's Drive folder; add some to list and restore them. */
  files: DriveFile[];
  /** Every request as "<METHOD> <path>", in order. */
  requests: string[];
  /**
   * Plays the user's consent: grants a code for the consent address and
   * answers the redirect the browser would have followed.
   */
  consent(consentUrl: string): Promise<void>;
  close(): Promise<void>;
};

function s256(verifier: string): string {
  return createHash("sha256").update(verifier).digest("base64url");
}

function readBody(request: IncomingMessage): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    request.on("data", (chunk: Buffer) => chunks.push(chunk));
    request.on("end", () => resolve(Buffer.concat(chunks)));
    request.on("error", reject);
  });
}

function answerJson(response: ServerResponse, status: number, body: unknown): void {
  response.writeHead(status, { "Content-Type": "application/json; charset=UTF-8" });
  response.end(JSON.stringify(body));
}

type Grant = { clientId: string; redirectUri: string; challenge: string };
type Upload = { name: string; computer: string; received: Buffer };

export async function startFakeGoogle(account = "asha.rao@example.com"): Promise<FakeGoogle> {
  const files: DriveFile[] = [];
  const requests: string[] = [];
  const grants = new Map<string, Grant>();
  const refreshTokens = new Set<string>();
  const accessTokens = new Set<string>();
  const uploads = new Map<string, Upload>();
  let base = "";

  const issueAccess = (response: ServerResponse, extra: Record<string, string> = {}) => {
    const access = `ya29.access-${randomUUID()}`;
    accessTokens.add(access);
    answerJson(response, 200, { access_token: access, expires_in: 3600, token_type: "Bearer", ...extra });
  };

  const token = (form: URLSearchParams, response: ServerResponse) => {
    const grantType = form.get("grant_type");
    if (grantType === "authorization_code") {
      const grant = grants.get(form.get("code") ?? "");
      grants.delete(form.get("code") ?? "");
      const matches =
        grant &&
        grant.clientId === form.get("client_id") &&
        grant.redirectUri === form.get("redirect_uri") &&
        grant.challenge === s256(form.get("code_verifier") ?? "");
      if (!matches) return answerJson(response, 400, { error: "invalid_grant", error_description: "Bad Request" });
      const refresh = `1//refresh-${randomUUID()}`;
      refreshTokens.add(refresh);
      return issueAccess(response, { refresh_token: refresh });
    }
    if (grantType === "refresh_token" && refreshTokens.has(form.get("refresh_token") ?? "")) return issueAccess(response);
    answerJson(response, 400, { error: "invalid_grant", error_description: "Bad Request" });
  };

  const authorised = (request: IncomingMessage, response: ServerResponse) => {
    const header = request.headers.authorization ?? "";
    if (header.startsWith("Bearer ") && accessTokens.has(header.slice(7))) return true;
    answerJson(response, 401, {
      error: { code: 401, message: "Request had invalid authentication credentials.", status: "UNAUTHENTICATED" },
    });
    return false;
  };

  const fileJson = (file: DriveFile) => ({
    id: file.id,
    name: file.name,
    size: String(file.content.length),
    createdTime: file.createdTime,
    appProperties: { computer: file.computer },
  });

  const serve = async (request: IncomingMessage, response: ServerResponse) => {
    const url = new URL(request.url ?? "/", base);
    const body = await readBody(request);
    requests.push(`${request.method} ${url.pathname}`);
    const route = `${request.method} ${url.pathname}`;
    if (route === "POST /token") return token(new URLSearchParams(body.toString()), response);
    if (route === "POST /revoke") {
      refreshTokens.delete(new URLSearchParams(body.toString()).get("token") ?? "");
      response.writeHead(200).end();
      return;
    }
    if (!authorised(request, response)) return;
    if (route === "GET /drive/v3/about") return answerJson(response, 200, { user: { emailAddress: account } });
    if (route === "GET /drive/v3/files") {
      const sorted = [...files].sort((a, b) => b.createdTime.localeCompare(a.createdTime));
      return answerJson(response, 200, { files: sorted.map(fileJson) });
    }
    if (route === "POST /upload/drive/v3/files") {
      const metadata = JSON.parse(body.toString() || "{}");
      const session = randomUUID();
      uploads.set(session, { name: metadata.name ?? "", computer: metadata.appProperties?.computer ?? "", received: Buffer.alloc(0) });
      response.writeHead(200, { Location: `${base}/upload/session/${session}` }).end();
      return;
    }
    if (request.method === "PUT" && url.pathname.startsWith("/upload/session/")) {
      const upload = uploads.get(url.pathname.slice("/upload/session/".length));
      const range = /^bytes (\d+)-(\d+)\/(\d+)$/.exec(String(request.headers["content-range"] ?? ""));
      if (!upload || !range) return answerJson(response, 404, { error: { code: 404, message: "No such upload." } });
      upload.received = Buffer.concat([upload.received.subarray(0, Number(range[1])), body]);
      if (upload.received.length < Number(range[3])) {
        response.writeHead(308, { Range: `bytes=0-${upload.received.length - 1}` }).end();
        return;
      }
      const file = { id: `file-${randomUUID()}`, name: upload.name, createdTime: new Date().toISOString(), computer: upload.computer, content: upload.received };
      files.push(file);
      return answerJson(response, 200, fileJson(file));
    }
    const id = url.pathname.startsWith("/drive/v3/files/") ? url.pathname.slice("/drive/v3/files/".length) : null;
    const file = files.find((each) => each.id === id);
    if (id !== null && !file) return answerJson(response, 404, { error: { code: 404, message: `File not found: ${id}.` } });
    if (file && request.method === "DELETE") {
      files.splice(files.indexOf(file), 1);
      response.writeHead(204).end();
      return;
    }
    if (file && request.method === "GET" && url.searchParams.get("alt") === "media") {
      response.writeHead(200, { "Content-Type": "application/zip" }).end(file.content);
      return;
    }
    response.writeHead(404, { "Content-Type": "text/html" }).end("<html>not here</html>");
  };

  const server: Server = createServer((request, response) => {
    serve(request, response).catch((error: unknown) => {
      response.writeHead(500).end(String(error));
    });
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const address = server.address();
  if (typeof address !== "object" || !address) throw new Error("the fake Google has no address");
  base = `http://127.0.0.1:${address.port}`;

  return {
    url: base,
    endpoints: Object.fromEntries(
      ["google_auth", "google_token", "google_revoke", "drive_api", "drive_upload"].map((name) => [name, base]),
    ),
    files,
    requests,
    async consent(consentUrl) {
      const asked = new URL(consentUrl);
      const redirectUri = asked.searchParams.get("redirect_uri") ?? "";
      const code = `4/code-${randomUUID()}`;
      grants.set(code, {
        clientId: asked.searchParams.get("client_id") ?? "",
        redirectUri,
        challenge: asked.searchParams.get("code_challenge") ?? "",
      });
      const redirect = new URL(redirectUri);
      redirect.searchParams.set("code", code);
      redirect.searchParams.set("state", asked.searchParams.get("state") ?? "");
      const answer = await fetch(redirect);
      await answer.arrayBuffer();
    },
    close: () => new Promise<void>((resolve) => server.close(() => resolve())),
  };
}
