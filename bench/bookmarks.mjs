// Importing a browser's bookmark file of 10 000 bookmarks, as the page does it.
//   node bench/bookmarks.mjs [count]
// Runs the page's own modules in Node, with jsdom's DOMParser in place of the web view's and
// the in-memory host in place of the real one, on a generated Firefox-shaped file (nested
// folders, an icon on every tenth bookmark, some saved and some unsupported addresses). Prints
// the median time of each step next to a floor: jsdom parsing the same text and reading each
// bookmark's address, the work no import of this file can avoid.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "ui/package.json"));
const esbuild = require("esbuild");
const { JSDOM } = require("jsdom");

async function loadImport() {
  const entry = `
    export { parseBookmarkFile } from "./portability/bookmarkFile";
    export { planBookmarkImport } from "./portability/bookmarkImportPlan";
    export { runBookmarkImport } from "./portability/bookmarkImport";
    export { createMemoryHost } from "./store/memoryTransport";
    export { setTransport } from "./store/transport";`;
  const result = await esbuild.build({
    stdin: { contents: entry, resolveDir: path.join(root, "ui"), loader: "ts" },
    bundle: true,
    format: "esm",
    platform: "node",
    write: false,
    logLevel: "error",
  });
  return import(`data:text/javascript;base64,${Buffer.from(result.outputFiles[0].text).toString("base64")}`);
}

const ICON = "data:image/png;base64," + "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAEklEQVR42mNk+M9Qz0AEYBxVSF8AAP+5D/Fx4vf4AAAAAElFTkSuQmCC";

function generateFile(count) {
  const lines = ["<!DOCTYPE NETSCAPE-Bookmark-file-1>", '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">', "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks Menu</H1>", "<DL><p>"];
  const perFolder = 100;
  for (let i = 0; i < count; i++) {
    if (i % perFolder === 0) {
      if (i > 0) lines.push("    </DL><p>", "    </DL><p>");
      lines.push(`    <DT><H3 ADD_DATE="1700000000">Folder ${Math.floor(i / 1000)}</H3>`, "    <DL><p>", `    <DT><H3>Sub ${i / perFolder}</H3>`, "    <DL><p>");
    }
    const address = i % 97 === 0 ? "javascript:void(0)" : `https://site${i % 3000}.example/page/${i}`;
    const icon = i % 10 === 0 ? ` ICON="${ICON}"` : "";
    lines.push(`        <DT><A HREF="${address}" ADD_DATE="${1700000000 + i}" LAST_VISIT="${1710000000 + i}"${icon}>Page ${i} &amp; more</A>`);
    if (i % 4 === 0) lines.push(`        <DD>Notes about page ${i}`);
  }
  lines.push("    </DL><p>", "    </DL><p>", "</DL><p>");
  return lines.join("\n");
}

function workspace() {
  const now = "2026-01-01T00:00:00.000Z";
  const categories = [{ id: "gen", name: "General", position: 0, isLocked: false, createdAt: now, updatedAt: now }];
  // Some of the file's addresses are saved already.
  const links = Array.from({ length: 500 }, (_, i) => ({
    id: `l${i}`, categoryId: "gen", name: `Saved ${i}`, url: `https://site${i * 20}.example/page/${i * 20}`, description: "",
    faviconLocalPath: "", faviconRemoteUrl: "", customImageLocalPath: "", position: i, pinned: false, visitCount: 0,
    lastOpenedAt: "", createdAt: now, updatedAt: now, extraFields: [],
  }));
  return { profile: { displayName: "Bench", avatarLocalPath: "", onboardingCompleted: true }, settings: {}, categories, links };
}

const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];
const ms = (start) => Number(process.hrtime.bigint() - start) / 1e6;

const count = Number(process.argv[2]) || 10000;
const rounds = Number(process.argv[3]) || 7;
const mod = await loadImport();
const { DOMParser } = new JSDOM("").window;
const text = generateFile(count);
const samples = { parse: [], plan: [], write: [], total: [], floor: [] };
let counts;

for (let r = 0; r < rounds; r++) {
  let start = process.hrtime.bigint();
  const document = new DOMParser().parseFromString(text, "text/html");
  let addresses = 0;
  for (const anchor of document.querySelectorAll("a")) addresses += anchor.getAttribute("href").length > 0 ? 1 : 0;
  samples.floor.push(ms(start));

  const host = mod.createMemoryHost("/bench/Ombrel");
  mod.setTransport(host.transport);
  let data = workspace();
  const store = {
    setData: (update) => void (data = update(data)),
    save: () => host.transport("write_app_data", { jsonStr: JSON.stringify(data, null, 2) }).then(() => undefined),
  };
  const began = process.hrtime.bigint();
  start = began;
  const parsed = mod.parseBookmarkFile(text, new DOMParser());
  samples.parse.push(ms(start));
  start = process.hrtime.bigint();
  const plan = mod.planBookmarkImport(data, parsed.bookmarks, new Date().toISOString(), () => crypto.randomUUID());
  samples.plan.push(ms(start));
  start = process.hrtime.bigint();
  await mod.runBookmarkImport(store, plan);
  samples.write.push(ms(start));
  samples.total.push(ms(began));
  counts = { ...plan.counts, icons: plan.icons.length, addresses };
}

const total = median(samples.total);
const floor = median(samples.floor);
console.log(`bookmark import: ${count} bookmarks, ${(text.length / 1e6).toFixed(2)} MB file, median of ${rounds} rounds (jsdom's DOMParser, in-memory host)`);
console.log(`  ${counts.links} links in ${counts.categories} categories, ${counts.duplicates} duplicates and ${counts.unsupported} unsupported skipped; ${counts.icons} icons cached`);
console.log(`  read the file (DOMParser + walk)        ${median(samples.parse).toFixed(1).padStart(8)} ms`);
console.log(`  plan (addresses, duplicates, folders)   ${median(samples.plan).toFixed(1).padStart(8)} ms`);
console.log(`  icons and the one save of app.json      ${median(samples.write).toFixed(1).padStart(8)} ms`);
console.log(`  whole import                            ${total.toFixed(1).padStart(8)} ms   ${(total / floor).toFixed(2)}x the floor (${floor.toFixed(1)} ms: DOMParser + reading each address)`);
