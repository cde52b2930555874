// Serves the browser build's folder over HTTP, read-only, with the types browsers want for
// WebAssembly. `node serve.mjs FOLDER [PORT] [HOST]` serves until stopped (scripts/web --serve);
// the browser test imports serve() and listens on a free local port.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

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
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": Types[extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-cache" });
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
