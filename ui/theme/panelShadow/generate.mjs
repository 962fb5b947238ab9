// Renders the link cards' resting shadow once per theme, as an image drawn around each card in
// nine pieces (panelShadow.css). A blurred box-shadow is blurred again on every paint that
// touches it, and with software painting the cards' shadows cost most of a keystroke's frame;
// an image is only copied. The shadow is the theme's --shadow-md: an offset, inset rectangle
// blurred with a Gaussian of sigma = blur / 2, which for a rectangle with square corners (the
// inset is larger than the radius) is exact in closed form. It is drawn only outside the card,
// as a box-shadow is.
//   node ui/theme/panelShadow/generate.mjs   (writes the images and panelShadow.css beside it)
import { writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import zlib from "node:zlib";

const SCALE = 2; // image pixels per CSS pixel: sharp on HiDPI screens, scaled down elsewhere
const WIDE = 1000; // a panel wide enough that its shadow's middle is flat

// Each panel's radius and its shortest height (taller ones stretch the middle row). A link
// row (60px) has none: the shadow's inset takes more than half its height, so only the ring
// of --shadow-md shows.
const PANELS = [{ name: "link-card", selector: ".link-card", radius: 22, height: 133 }];

// Same values as --shadow-md in theme.css (a test holds them together).
export const THEMES = {
  dark: { offsetY: 24, blur: 60, spread: -30, rgb: [0, 0, 0], alpha: 0xc7 / 255 },
  light: { offsetY: 28, blur: 70, spread: -34, rgb: [0x22, 0x3f, 0x61], alpha: 0x57 / 255 },
};

// Abramowitz–Stegun 7.1.26: far finer than one step of an 8-bit alpha.
function erf(x) {
  const sign = Math.sign(x);
  const t = 1 / (1 + 0.3275911 * Math.abs(x));
  const y = 1 - ((((1.061405429 * t - 1.453152027) * t + 1.421413741) * t - 0.284496736) * t + 0.254829592) * t * Math.exp(-x * x);
  return sign * y;
}
const phi = (x) => 0.5 * (1 + erf(x / Math.SQRT2));

// Share of the pixel at (x, y) (CSS px, the panel's border box at 0..w, 0..h) inside it.
function panelCover(x, y, w, h, radius, px) {
  const n = 4;
  let inside = 0;
  for (let i = 0; i < n; i++) {
    for (let j = 0; j < n; j++) {
      const sx = x + ((i + 0.5) / n) * px;
      const sy = y + ((j + 0.5) / n) * px;
      if (sx < 0 || sy < 0 || sx > w || sy > h) continue;
      const cx = Math.min(Math.max(sx, radius), w - radius);
      const cy = Math.min(Math.max(sy, radius), h - radius);
      if ((sx - cx) ** 2 + (sy - cy) ** 2 <= radius * radius) inside++;
    }
  }
  return inside / (n * n);
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function png(width, height, rgba) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8-bit RGBA
  const rows = Buffer.alloc(height * (width * 4 + 1));
  for (let y = 0; y < height; y++) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

function render(outDir, panel, theme, { offsetY, blur, spread, rgb, alpha }) {
  const panelHeight = panel.height;
  const sigma = blur / 2;
  const inset = -spread;
  const reach = 2 * sigma; // beyond it the shadow is under 2.3 % of its strength
  // Outsets of the drawn area around the card's border box, and the nine-piece cuts.
  const side = Math.ceil(reach - inset);
  const top = Math.max(0, Math.ceil(reach - inset - offsetY));
  const bottom = Math.ceil(reach + offsetY - inset);
  const corner = Math.ceil(side + inset + 1.5 * sigma); // fits cards of the default size (200 px)
  const topCut = Math.ceil(top + panelHeight / 2);
  const bottomCut = top + panelHeight + bottom - topCut;
  const cssWidth = 2 * corner + 1;
  const cssHeight = topCut + bottomCut + 1;
  const width = cssWidth * SCALE;
  const height = cssHeight * SCALE;
  const px = 1 / SCALE;
  // Image column/row -> position around a WIDE x panelHeight card (the middle pixel repeats).
  const xAt = (col) => {
    const x = col * px - side;
    return x < corner - side ? x : x >= corner - side + 1 ? x - cssWidth + 2 * side + WIDE : (WIDE - px) / 2;
  };
  const yAt = (row) => {
    const y = row * px - top;
    return y < topCut - top ? y : y >= topCut - top + 1 ? y - cssHeight + top + panelHeight + bottom : panelHeight / 2;
  };
  const x0 = inset;
  const x1 = WIDE - inset;
  const y0 = inset + offsetY;
  const y1 = panelHeight - inset + offsetY;
  if (y1 <= y0) throw new Error(`${panel.name}: a panel ${panelHeight}px high casts no blurred shadow`);
  const rgba = Buffer.alloc(width * height * 4);
  for (let row = 0; row < height; row++) {
    const y = yAt(row);
    const cy = y + px / 2;
    const v = phi((cy - y0) / sigma) - phi((cy - y1) / sigma);
    for (let col = 0; col < width; col++) {
      const x = xAt(col);
      const cx = x + px / 2;
      const h = phi((cx - x0) / sigma) - phi((cx - x1) / sigma);
      const a = alpha * h * v * (1 - panelCover(x, y, WIDE, panelHeight, panel.radius, px));
      const at = (row * width + col) * 4;
      rgba.set([...rgb, Math.round(a * 255)], at);
    }
  }
  const file = `${panel.name}-${theme}.png`;
  writeFileSync(path.join(outDir, file), png(width, height, rgba));
  const slice = [topCut, corner, bottomCut, corner].map((v) => v * SCALE).join(" ");
  return { file, outset: [top, side, bottom, side], slice, widths: [topCut, corner, bottomCut, corner] };
}

const px = (values) => values.map((v) => `${v}px`).join(" ");
const rule = (selector, { file, outset, slice, widths }) => `${selector} {
  border-image: url("./${file}") ${slice} / ${px(widths)} / ${px(outset)};
}
`;

// Writes the images and panelShadow.css into `outDir`; answers the names of the files.
export function generate(outDir) {
  const pieces = PANELS.map((panel) => `${panel.selector}::after,\n`).join("").replace(/,\n$/, "");
  const files = ["panelShadow.css"];
  let rules = "";
  for (const panel of PANELS) {
    for (const theme of ["dark", "light"]) {
      const rendered = render(outDir, panel, theme, THEMES[theme]);
      files.push(rendered.file);
      rules += rule(`${theme === "light" ? ':root[data-theme="light"] ' : ""}${panel.selector}::after`, rendered);
    }
  }
  writeFileSync(
    path.join(outDir, "panelShadow.css"),
    `/* Written by generate.mjs beside it; the reasons are there. The image lies over the panel's
   border box and reaches out of it as an outset: that is ink, not content, so it widens no
   scroll area. */
${pieces} {
  content: "";
  position: absolute;
  inset: -1px;
  z-index: -1;
  pointer-events: none;
  border: 0 solid transparent;
  transition: opacity 0.2s ease;
}
/* A card lifted under the pointer takes the larger box-shadow instead. */
.link-card:hover::after { opacity: 0; }
${rules}`,
  );
  return files;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  generate(path.dirname(fileURLToPath(import.meta.url)));
}
