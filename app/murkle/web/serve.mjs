// Serves the browser build's folder over HTTP, read-only, with the types browsers want for
// WebAssembly, compressed (gzip) for browsers that take it. `node serve.mjs FOLDER [PORT] [HOST]` serves until stopped (scripts/web --serve);
// the browser test imports serve() and listens on a free local port.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".sav": "application/octet-stream",
};

// Each file compressed once, until it changes.
const packed = new Map();
async function gzipped(file, body) {
  const { mtimeMs, size } = await stat(file);
  const key = `${mtimeMs}:${size}`;
  const hit = packed.get(file);
  if (hit && hit.key === key) return hit.body;
  const result = gzipSync(body, { level: 9 });
  packed.set(file, { key, body: result });
  return result;
}

// Only files inside folder are served; anything else is 403 or 404.
export async function serve(folder, port = 0, host = "127.0.0.1") {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      const headers = { "Content-Type": Types[extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-cache", "Vary": "Accept-Encoding" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && extname(file) !== ".png") {
        headers["X-Decoded-Length"] = body.length;  // the loading screen's progress
        body = await gzipped(file, body);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done, fail) => server.once("error", fail).listen(port, host, done));
  const shown = host === "0.0.0.0" ? "localhost" : host;
  return { server, url: `http://${shown}:${server.address().port}/` };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = "8080", host = "0.0.0.0"] = process.argv.slice(2);
  const { url } = await serve(folder, Number(port), host);
  console.log(`Serving ${folder} at ${url} (and on this machine's network address, port ${port})`);
}
