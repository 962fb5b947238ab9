// Filter + sort + page of generated links, as one keystroke in the search field costs.
//   node bench/browsing.mjs
// Prints the median time per keystroke for 1 000, 10 000 and 100 000 links, cold (the first
// search after a change of the documents: it builds the sort order and the search text) and
// warm (the keys after it, each extending the query), for each sort mode, next to a floor: a
// bare lower-cased substring test of the names alone over the same array.
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { createRequire } from "node:module";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(path.join(root, "ui/package.json"));
const esbuild = require("esbuild");

async function loadBrowsing() {
  const entry = `
    export { visibleList } from "./workspace/browsing/visibleLinks";
    export { pageWindow, autoPageSize } from "./workspace/browsing/paging";`;
  const result = await esbuild.build({
    stdin: { contents: entry, resolveDir: path.join(root, "ui"), loader: "ts" },
    bundle: true,
    format: "esm",
    platform: "node",
    write: false,
  });
  return import(`data:text/javascript;base64,${Buffer.from(result.outputFiles[0].text).toString("base64")}`);
}

const words = ["git", "docs", "mail", "bank", "cloud", "rust", "news", "shop", "music", "travel", "wiki", "notes", "design", "api"];
function generate(count) {
  const categories = Array.from({ length: 20 }, (_, i) => ({ id: `c${i}`, isLocked: i % 5 === 4 }));
  const links = [];
  for (let i = 0; i < count; i++) {
    const word = words[i % words.length];
    const stamp = new Date(Date.UTC(2024, 0, 1) + i * 60000).toISOString();
    links.push({
      id: `l${i}`,
      categoryId: `c${i % 20}`,
      name: `${word[0].toUpperCase()}${word.slice(1)} page ${i}`,
      url: `https://${word}${i % 97}.example/path/${i}`,
      description: i % 3 ? `Notes about ${word} number ${i}` : "",
      extraFields: i % 4 ? [] : [{ label: "User", value: `user${i}`, isSensitive: false }, { label: "Password", value: "", isSensitive: true }],
      pinned: i % 50 === 0,
      position: i % 37,
      createdAt: stamp,
      lastOpenedAt: i % 7 ? stamp : "",
      visitCount: i % 13,
    });
  }
  return { categories, links };
}

function median(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const keystrokes = ["d", "do", "doc", "docs", "docs ", "docs p", "docs pa"];
const { visibleList, pageWindow } = await loadBrowsing();

function keystroke(links, categories, query, sortMode) {
  const visible = visibleList(links, {
    categories,
    selectedCategoryId: null,
    unlockedCategoryIds: new Set(),
    searchQuery: query,
    searchSensitiveEnabled: false,
    sortMode,
  });
  const page = pageWindow(visible.total, 12, 1);
  return visible.page(page.start, page.end);
}

function floor(links, query) {
  const needle = query.toLowerCase();
  return links.filter((l) => l.name.toLowerCase().includes(needle)).slice(0, 12);
}

const time = (fn) => {
  const start = process.hrtime.bigint();
  fn();
  return Number(process.hrtime.bigint() - start) / 1e6;
};

console.log("browsing: filter + sort + page per keystroke (median ms; floor = names-only substring filter)");
console.log("links     mode             cold     warm     floor    warm/floor");
for (const count of [1000, 10000, 100000]) {
  const rounds = count >= 100000 ? 5 : 20;
  for (const mode of ["manual", "a-z", "recently-opened", "most-opened"]) {
    const cold = [];
    const warm = [];
    const floors = [];
    for (let r = 0; r < rounds; r++) {
      // Fresh records, as after a change of the documents: nothing cached for them yet.
      const { categories, links } = generate(count);
      cold.push(time(() => keystroke(links, categories, keystrokes[0], mode)));
      for (const query of keystrokes.slice(1)) {
        warm.push(time(() => keystroke(links, categories, query, mode)));
        floors.push(time(() => floor(links, query)));
      }
    }
    const w = median(warm);
    const f = median(floors);
    console.log(
      `${String(count).padEnd(9)} ${mode.padEnd(16)} ${median(cold).toFixed(2).padStart(7)}  ${w.toFixed(2).padStart(7)}  ${f
        .toFixed(2)
        .padStart(7)}  ${(w / f).toFixed(1).padStart(8)}`,
    );
  }
}
