// Importing a browser's bookmark file in the real window: a generated Firefox-shaped file
// (folders of 100 bookmarks nested two deep, a description on every fourth bookmark, an icon on
// every tenth, a "javascript:" bookmark every 97th, 500 addresses already saved) is chosen in
// Settings → Data → Import Browser Bookmarks and imported. Timed inside the page:
//   preview  the file chosen → the summary line shown (reading, parsing, working out the plan)
//   import   "Import Bookmarks" clicked → the dialog closed (plan again, icons cached through
//            the host, the one save of app.json, the toast)
// next to a floor measured in the same page: the web view's DOMParser reading the same text and
// each bookmark's address, the work no import of this file can avoid.
//   node bench/bookmarks/bookmarks.mjs [BOOKMARKS] [ROUNDS]   (through bench/bookmarks/run.sh)
import fs from "node:fs/promises";
import path from "node:path";
import { startApp, waitFor } from "../../tests/e2e/lib/harness.mjs";

const count = Number(process.argv[2]) || 10000;
const rounds = Number(process.argv[3]) || 5;
const ICON =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAEklEQVR42mNk+M9Qz0AEYBxVSF8AAP+5D/Fx4vf4AAAAAElFTkSuQmCC";
const T = "2026-01-01T00:00:00.000Z";

function bookmarkFile() {
  const lines = ["<!DOCTYPE NETSCAPE-Bookmark-file-1>", '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">', "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks Menu</H1>", "<DL><p>"];
  for (let i = 0; i < count; i++) {
    if (i % 100 === 0) {
      if (i > 0) lines.push("        </DL><p>", "    </DL><p>");
      lines.push(`    <DT><H3 ADD_DATE="1700000000">Folder ${Math.floor(i / 1000)}.${i / 100}</H3>`, "    <DL><p>", `        <DT><H3>Sub ${i / 100}</H3>`, "        <DL><p>");
    }
    const address = i % 97 === 0 ? "javascript:void(0)" : `https://site${i % 3000}.example/page/${i}`;
    const icon = i % 10 === 0 ? ` ICON="${ICON}"` : "";
    lines.push(`            <DT><A HREF="${address}" ADD_DATE="${1700000000 + i}" LAST_VISIT="${1710000000 + i}"${icon}>Page ${i} &amp; more</A>`);
    if (i % 4 === 0) lines.push(`            <DD>Notes about page ${i}`);
  }
  lines.push("        </DL><p>", "    </DL><p>", "</DL><p>");
  return lines.join("\n");
}

function workspace() {
  const saved = Array.from({ length: 500 }, (_, i) => ({
    id: `0000000${i}`.slice(-8) + "-0000-4000-8000-000000000000", categoryId: "gen", name: `Saved ${i}`,
    url: `https://site${(i * 20) % 3000}.example/page/${i * 20}`, description: "", faviconLocalPath: "", faviconRemoteUrl: "",
    customImageLocalPath: "", position: i, pinned: false, visitCount: 0, lastOpenedAt: "", createdAt: T, updatedAt: T, extraFields: [],
  }));
  return {
    profile: { displayName: "Bench", avatarLocalPath: "", onboardingCompleted: true },
    settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
    categories: [{ id: "gen", name: "General", position: 0, isLocked: false, createdAt: T, updatedAt: T }],
    links: saved,
  };
}

const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];

async function press(app, selector) {
  const element = await app.browser.$(selector);
  await element.waitForExist({ timeout: 30000 });
  await app.browser.execute((el) => el.click(), element);
}

function installTimers() {
  const marks = (window.__bench = {});
  const dialogOpen = () => document.querySelector('[data-testid="bookmark-file-input"]') !== null;
  document.addEventListener("change", (event) => {
    if (event.target.matches?.('[data-testid="bookmark-file-input"]')) marks.chosen = performance.now();
  }, true);
  document.addEventListener("click", (event) => {
    const button = event.target.closest?.('[role="dialog"] button');
    if (button && button.textContent.trim() === "Import Bookmarks") marks.start = performance.now();
  }, true);
  new MutationObserver(() => {
    if (marks.summary === undefined && document.querySelector('[data-testid="bookmark-summary"]')) marks.summary = performance.now();
    if (marks.start !== undefined && marks.done === undefined && !dialogOpen()) marks.done = performance.now();
  }).observe(document.body, { childList: true, subtree: true });
}

function floor(text) {
  const start = performance.now();
  const document = new DOMParser().parseFromString(text, "text/html");
  let addresses = 0;
  for (const anchor of document.querySelectorAll("a")) if (anchor.getAttribute("href")) addresses++;
  return { ms: performance.now() - start, addresses };
}

// The share of the import's one save: the same document, as the page's store sends it, alone.
async function timeSave() {
  const channel = window.webkit.messageHandlers.tessera;
  const document = JSON.parse(await channel.postMessage({ cmd: "read_app_data", args: {} }));
  const start = performance.now();
  await channel.postMessage({ cmd: "write_app_data", args: { jsonStr: JSON.stringify(document, null, 2) } });
  return performance.now() - start;
}

const text = bookmarkFile();
const app = await startApp();
const samples = { preview: [], import: [], total: [], floor: [], save: [] };
let summary = "";
try {
  const file = path.join(app.home, "bookmarks.html");
  await fs.writeFile(file, text);
  for (let round = 0; round < rounds; round++) {
    await app.invoke("init_app_dirs");
    await app.invoke("write_app_data", { jsonStr: JSON.stringify(workspace(), null, 2) });
    await app.browser.refresh();
    await (await app.browser.$('//button[@title="Settings (Ctrl/Cmd + ,)"]')).waitForExist({ timeout: 30000 });
    samples.floor.push((await app.inPage(floor, text)).ms);
    await press(app, '//button[@title="Settings (Ctrl/Cmd + ,)"]');
    await press(app, '//nav[@aria-label="Settings sections"]//button[.//span[normalize-space(.)="Data"]]');
    await press(app, '//div[contains(@class,"data-row")]//button[normalize-space()="Import Bookmarks"]');
    await app.inPage(installTimers);
    await (await app.browser.$('[data-testid="bookmark-file-input"]')).addValue(file);
    await waitFor(() => app.inPage(() => window.__bench.summary !== undefined), { timeout: 120000, message: "the summary" });
    summary = await app.inPage(() => document.querySelector('[data-testid="bookmark-summary"]').textContent);
    await press(app, '//div[@role="dialog"]//button[normalize-space()="Import Bookmarks"]');
    await waitFor(() => app.inPage(() => window.__bench.done !== undefined), { timeout: 120000, interval: 250, message: "the import" });
    const marks = await app.inPage(() => window.__bench);
    samples.preview.push(marks.summary - marks.chosen);
    samples.import.push(marks.done - marks.start);
    samples.total.push(marks.summary - marks.chosen + (marks.done - marks.start));
    samples.save.push(await app.inPage(timeSave));
  }
} finally {
  await app.stop();
}

const total = median(samples.total);
const floorMs = median(samples.floor);
const row = (label, ms) => console.log(`  ${label.padEnd(46)} ${ms.toFixed(1).padStart(8)} ms`);
console.log(`bookmark import in the window: ${count} bookmarks, ${(text.length / 1e6).toFixed(2)} MB file, median of ${rounds} rounds`);
console.log(`  ${summary}`);
row("preview (read, parse, plan, summary shown)", median(samples.preview));
row("import (plan, icons, one save, dialog closed)", median(samples.import));
row("whole import", total);
row("  of which the one save of app.json (sent alone)", median(samples.save));
row("floor (DOMParser + reading each address)", floorMs);
console.log(`  whole import / floor: ${(total / floorMs).toFixed(2)}x`);
