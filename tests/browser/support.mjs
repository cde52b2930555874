// What the browser test needs around the browser: the bundle's server, Debian's chromium found
// on PATH, and a reader for the PNG screenshots it takes.
import { existsSync, mkdirSync } from "node:fs";
import { delimiter, join, resolve } from "node:path";
import { inflateSync } from "node:zlib";

export { serve } from "../../app/murkle/web/serve.mjs";

// A phone: 390 x 844 points, touch only, two pixels a point (as phones have at least: taps and
// pictures must agree across the scale).
export const Phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true,
                       deviceScaleFactor: 2 };
// The headless browser on a closed network: no background traffic, software WebGL.
export const BrowserArgs = ["--disable-background-networking", "--disable-component-update",
                            "--disable-sync", "--no-first-run", "--disable-quic",
                            "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];

// A browser test's arguments: DIST SAVE_TOOL [--shots DIR] (the folder made when given).
export function testArguments(argv = process.argv.slice(2)) {
  const args = [...argv];
  const shotsAt = args.indexOf("--shots");
  const shots = shotsAt >= 0 ? resolve(args.splice(shotsAt, 2)[1]) : "";
  if (shots) mkdirSync(shots, { recursive: true });
  return { dist: resolve(args[0] || "build/web/dist"),
           saveTool: resolve(args[1] || "build/release/app/murkle_save/murkle-save"), shots };
}

// The chromium to drive: $MURKLE_CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.MURKLE_CHROMIUM) return process.env.MURKLE_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (scripts/setup installs Debian's chromium)");
}

// A screenshot at one pixel per point. A page still making its first frames can refuse a
// capture on a busy machine ("Unable to capture screenshot"): it is asked again every half
// second, for up to five seconds.
export async function capture(page) {
  for (let attempt = 1; ; ++attempt) {
    try {
      return await page.screenshot({ scale: "css" });
    } catch (e) {
      if (attempt >= 10 || !/Unable to capture screenshot/.test(e.message)) throw e;
      await page.waitForTimeout(500);
    }
  }
}

// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what chromium's screenshots are) into
// { width, height, rgba }.
export function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`unsupported PNG: depth ${depth}, colour ${colour}, interlace ${interlace}`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[i - channels] : 0;
      const upLeft = i >= channels ? up[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up[i];
      else if (filter === 3) predicted = (left + up[i]) >> 1;
      else if (filter === 4) {
        const p = left + up[i] - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up[i]), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up[i] : upLeft;
      }
      out[i] = (line[i] + predicted) & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    rgba[p * 4] = rows[p * channels];
    rgba[p * 4 + 1] = rows[p * channels + 1];
    rgba[p * 4 + 2] = rows[p * channels + 2];
    rgba[p * 4 + 3] = channels === 4 ? rows[p * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// Colour statistics of a rectangle of a decoded picture: how many distinct colours (in steps
// of 8 per channel) and how many pixels are not near-black.
export function regionStats(picture, x0, y0, x1, y1) {
  const colours = new Set();
  let lit = 0, count = 0;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(picture.height, y1); ++y) {
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(picture.width, x1); ++x) {
      const i = (y * picture.width + x) * 4;
      const r = picture.rgba[i], g = picture.rgba[i + 1], b = picture.rgba[i + 2];
      colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
      if (r + g + b > 60) ++lit;
      ++count;
    }
  }
  return { colours: colours.size, lit: count ? lit / count : 0, count };
}

// The share of pixels of a rectangle that differ clearly between two pictures.
export function changedShare(a, b, x0, y0, x1, y1) {
  let changed = 0, count = 0;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(a.height, y1); ++y) {
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(a.width, x1); ++x) {
      const i = (y * a.width + x) * 4;
      const d = Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
      if (d > 48) ++changed;
      ++count;
    }
  }
  return count ? changed / count : 0;
}
