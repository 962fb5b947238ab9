// Scale benchmark: the real window (the test build under WebKitWebDriver) at seeded workspaces
// of realistic links, printing each figure with its floor, measured in the same run, and the
// ratio. Run it through run.sh (it provides the display and builds what is missing):
//   bench/scale/run.sh [BUILD_DIR=build/test] [COUNTS=1000,10000,100000]
//   node bench/scale/scale.mjs FLOOR_WINDOW COUNTS [--shots DIR]
// With --shots it only saves screenshots of the workspace, an open menu and an open dialog at the
// first count in both themes.
import { statSync, openSync, writeSync, fsyncSync, closeSync, readFileSync, mkdirSync, rmSync } from "node:fs";
import fs from "node:fs/promises";
import path from "node:path";
import { descendants, sleep, startApp, waitFor } from "../../tests/e2e/lib/harness.mjs";
import { installZstdDecoder } from "../../tests/e2e/lib/pageZstd.mjs";
import { startNewSession } from "../../tests/e2e/page.support.mjs";
import { bareInputKeyTimes, clickInto, keyTimesScript, median, typeInto } from "../startup/bareInput.mjs";
import { seededWorkspace } from "./seed.mjs";

const [floorWindow, countsText = "1000,10000,100000", ...rest] = process.argv.slice(2);
const counts = countsText.split(",").map(Number);
const shotsDir = rest[0] === "--shots" ? rest[1] : null;
const QUERY = "garden s"; // typed one key at a time: every key after the first refines the search
const ROUNDS = 3;
// A save's time on disk moves by a third between saves of one start: each of its figures and
// floors is the median of this many.
const SAVE_ROUNDS = 3;
const DIALOG_TEXT = "example.org/garden";

// Ends the running app and starts it again on the same world; answers the start's wall time.
const restart = (app) => startNewSession(app, { patienceMs: 600000 });

// Wall-clock time of a User Timing mark the page sets once painted.
async function markTime(app, name) {
  return waitFor(
    () =>
      app.browser.execute((n) => {
        const entry = performance.getEntriesByName(n)[0];
        return entry ? performance.timeOrigin + entry.startTime : null;
      }, name),
    { timeout: 600000, interval: 50, message: `the mark ${name}` },
  );
}

function pssMB(pid) {
  let pss = 0;
  for (const p of [pid, ...descendants(pid)]) {
    try {
      pss += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${p}/smaps_rollup`, "utf8"))[1]);
    } catch {}
  }
  return pss / 1024;
}

async function writeWorkspace(app, document) {
  const text = JSON.stringify(document, null, 2);
  await fs.mkdir(app.dataPath("data"), { recursive: true });
  await fs.writeFile(app.dataPath("data/app.json"), text);
  return text;
}

// Write and fsync of `bytes` in the data folder: the floor of a save on disk.
function writeFloorMs(app, text) {
  const file = app.dataPath("data/floor.tmp");
  const started = process.hrtime.bigint();
  const fd = openSync(file, "w");
  writeSync(fd, text);
  fsyncSync(fd);
  closeSync(fd);
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  rmSync(file);
  return ms;
}

// In the page: the document read as the page reads it (ASCII JSON text through the page's bridge
// in the web process, or without it a Zstandard frame of it through the page's scheme, decoded
// as the page decodes it) and JSON.parse / JSON.stringify of it; keeps the names for the floor
// of a keystroke.
const documentWork = async (app) => {
  await installZstdDecoder(app);
  return app.browser.execute(async (rounds) => {
    const decoded = (ascii, bytes) => new TextDecoder(ascii ? "windows-1252" : "utf-8").decode(bytes);
    const throughBridge = () =>
      new Promise((resolve) => window.tesseraReadDocument("read_app_data", (status, ascii, body) => resolve(decoded(ascii, body))));
    const throughScheme = async () => {
      const answer = await fetch("/~host/read_app_data", {
        cache: "no-store",
        headers: { Accept: "application/zstd", "Tessera-Text": "ascii-json" },
      });
      const ascii = answer.headers.get("Tessera-Text") === "ascii-json";
      return decoded(ascii, window.fzstd.decompress(new Uint8Array(await answer.arrayBuffer())));
    };
    const t0 = performance.now();
    const text = await (window.tesseraReadDocument ? throughBridge() : throughScheme());
    const t1 = performance.now();
    const document = JSON.parse(text);
    const t2 = performance.now();
    const stringifyMs = [];
    for (let i = 0; i < rounds; i++) {
      const t = performance.now();
      JSON.stringify(document, null, 2);
      stringifyMs.push(performance.now() - t);
    }
    window.__names = document.links.map((link) => link.name);
    return { readMs: t1 - t0, parseMs: t2 - t1, stringifyMs: stringifyMs.sort((a, b) => a - b)[rounds >> 1] };
  }, SAVE_ROUNDS);
};

// A bare loop over the names for each prefix of the query, timed in the page (repeated, as
// the page's clock counts whole milliseconds).
const nameLoopMs = (app) =>
  app.browser.execute((query) => {
    const times = [];
    for (let n = 1; n <= query.length; n++) {
      const needle = query.slice(0, n);
      const repeats = Math.max(1, Math.ceil(200000 / window.__names.length));
      const t = performance.now();
      for (let r = 0; r < repeats; r++) window.__names.filter((name) => name.toLowerCase().includes(needle));
      times.push((performance.now() - t) / repeats);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }, QUERY);

// In the page: from each input event to the commit of the search it starts, and from each chosen
// click to the task after it and to the painted frame after it.
async function installProbes(app, keyTimes) {
  // The page's policy forbids eval: the script goes in as a function, run by the automation.
  await app.browser.execute(keyTimes);
  await app.browser.execute(() => {
    if (window.__commits) return;
    window.__commits = [];
    window.__searchWork = [];
    window.__searchInKeyTask = [];
    window.__clicks = [];
    const afterTask = (fn) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = fn;
      channel.port2.postMessage(0);
    };
    // The page marks where a search starts and where its results are committed: in the key's
    // own task when the search fits in its frame, otherwise in a timer set in the callback of
    // the frame that shows the key (after this probe's own callback, whose timers come later).
    const markSince = (name, t) => performance.getEntriesByName(name).filter((mark) => mark.startTime >= t).at(-1)?.startTime;
    addEventListener("input", () => {
      const t = performance.now();
      requestAnimationFrame((frameAt) =>
        setTimeout(() => setTimeout(() => afterTask(() => {
          const now = performance.now();
          const started = markSince("search-started", t) ?? now;
          const committed = markSince("results-committed", t) ?? now;
          window.__commits.push(committed - t);
          window.__searchWork.push(committed - started);
          window.__searchInKeyTask.push(started < frameAt);
        }), 0), 0),
      );
    }, true);
    addEventListener("click", (event) => {
      if (!event.target.closest?.("[data-bench-click]")) return;
      const t = performance.now();
      const record = { at: performance.timeOrigin + t };
      window.__clicks.push(record);
      afterTask(() => (record.commitMs = performance.now() - t));
      requestAnimationFrame(() => setTimeout(() => (record.paintMs = performance.now() - t), 0));
    }, true);
  });
}

const pageList = (app, name) => app.browser.execute((n) => window[n].slice(), name);

// Types the query into the search field with real keys, then clears it; answers the commit
// times, the searches' own work, whether each ran in its key's task, and the key → painted times
// of the typed keys.
async function typeRounds(app, rounds) {
  const commits = [];
  const work = [];
  const inKeyTask = [];
  const painted = [];
  const search = await app.browser.$('input[placeholder^="Search links"]');
  for (let r = 0; r < rounds; r++) {
    await app.browser.execute((el) => el.focus(), search);
    const before = (await pageList(app, "__commits")).length;
    const beforeKeys = (await pageList(app, "__keyTimes")).length;
    await typeInto(app.pid, QUERY, { env: app.env });
    await waitFor(async () => (await pageList(app, "__commits")).length >= before + QUERY.length, {
      timeout: 600000,
      message: "the typed keys",
    });
    await waitFor(async () => (await pageList(app, "__keyTimes")).length >= beforeKeys + QUERY.length, {
      timeout: 600000,
      message: "the painted keys",
    });
    commits.push(...(await pageList(app, "__commits")).slice(before, before + QUERY.length));
    work.push(...(await pageList(app, "__searchWork")).slice(before, before + QUERY.length));
    inKeyTask.push(...(await pageList(app, "__searchInKeyTask")).slice(before, before + QUERY.length));
    painted.push(...(await pageList(app, "__keyTimes")).slice(beforeKeys, beforeKeys + QUERY.length));
    await app.browser.execute((el) => {
      el.select();
    }, search);
    const cleared = (await pageList(app, "__commits")).length;
    await app.pressKeys("BackSpace");
    await waitFor(async () => (await pageList(app, "__commits")).length > cleared, { timeout: 600000, message: "the cleared search" });
    await sleep(500);
  }
  return { commits, work, inKeyTask, painted };
}

// Clicks `selector` (marked for the click probe) inside the page and waits for its figures.
async function probedClick(app, selector) {
  const count = (await pageList(app, "__clicks")).length;
  const centre = await app.browser.execute((s) => {
    const element = document.querySelector(s);
    element.setAttribute("data-bench-click", "");
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }, selector);
  await clickInto(app.pid, centre.x, centre.y, { env: app.env });
  return waitFor(
    async () => {
      const record = (await pageList(app, "__clicks"))[count];
      return record && record.paintMs !== undefined && record.commitMs !== undefined ? record : null;
    },
    { timeout: 600000, message: "the click's frame" },
  );
}

// Opens Add Link and types into its address field with real keys; answers key → painted times
// and the open's click → next frame.
async function typeInDialog(app) {
  const field = 'input[placeholder="e.g. example.com"]';
  await app.browser.execute(() => {
    const t = performance.now();
    [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Add Link").click();
    requestAnimationFrame(() => setTimeout(() => (window.__dialogOpenMs = performance.now() - t), 0));
  });
  await waitFor(() => app.browser.execute((s) => Boolean(document.querySelector(s)), field), { message: "the Add Link dialog" });
  const openMs = await waitFor(() => app.browser.execute(() => window.__dialogOpenMs ?? null), { message: "the dialog's first frame" });
  await sleep(1000); // past its entrance
  const centre = await app.browser.execute((s) => {
    const box = document.querySelector(s).getBoundingClientRect();
    return { x: box.left + 20, y: box.top + box.height / 2 };
  }, field);
  await clickInto(app.pid, centre.x, centre.y, { env: app.env });
  await sleep(300);
  const before = (await pageList(app, "__keyTimes")).length;
  await typeInto(app.pid, DIALOG_TEXT, { env: app.env });
  await waitFor(async () => (await pageList(app, "__keyTimes")).length >= before + DIALOG_TEXT.length, {
    timeout: 600000,
    message: "the keys typed in the dialog",
  });
  const painted = (await pageList(app, "__keyTimes")).slice(before, before + DIALOG_TEXT.length);
  await app.pressKeys("Escape");
  await waitFor(() => app.browser.execute(() => !document.querySelector(".modal-backdrop")), { message: "the dialog closed" });
  return { painted, openMs };
}

// A menu item is clicked once the menu's entrance has played, as a person sees it before
// choosing: a click during the entrance measured its frames (up to 100 ms) with the click.
const MENU_ENTRANCE_MS = 500;

async function openSortMenuAndPick(app, label) {
  await app.browser.execute(() => document.querySelector('button[title^="Sort:"]').click());
  await waitFor(() => app.browser.execute((l) => [...document.querySelectorAll("[role=menuitem]")].some((m) => m.textContent.trim() === l), label), {
    message: "the sort menu",
  });
  await sleep(MENU_ENTRANCE_MS);
  await app.browser.execute((l) => {
    const item = [...document.querySelectorAll("[role=menuitem]")].find((m) => m.textContent.trim() === l);
    item.id = "bench-sort-item";
  }, label);
  return probedClick(app, "#bench-sort-item");
}

async function pinFirstCard(app) {
  await app.browser.execute(() => document.querySelector('.link-card button[aria-label="Link options"]').click());
  await waitFor(() => app.browser.execute(() => [...document.querySelectorAll("[role=menuitem]")].some((m) => m.textContent.trim() === "Pin" || m.textContent.trim() === "Unpin")), {
    message: "the link menu",
  });
  await sleep(MENU_ENTRANCE_MS);
  await app.browser.execute(() => {
    const item = [...document.querySelectorAll("[role=menuitem]")].find((m) => ["Pin", "Unpin"].includes(m.textContent.trim()));
    item.id = "bench-pin-item";
  });
  const before = statSync(app.dataPath("data/app.json")).ino;
  const click = await probedClick(app, "#bench-pin-item");
  // A save replaces the file by a rename, which sets the new file's change time: the moment it
  // was replaced, however late this looks (the click's own figures take a while to come back).
  const replacedAt = await waitFor(
    () => {
      try {
        const stat = statSync(app.dataPath("data/app.json"));
        return stat.ino !== before ? stat.ctimeMs : null;
      } catch {
        return null;
      }
    },
    { timeout: 600000, interval: 10, message: "app.json replaced" },
  );
  return { ...click, diskMs: replacedAt - click.at };
}

// Deletes the first card: the menu's "Delete", then the confirmation's "Delete", clicked for the
// probe. The dialog stays until the save is answered.
async function deleteFirstCard(app) {
  await app.browser.execute(() => document.querySelector('.link-card button[aria-label="Link options"]').click());
  await waitFor(() => app.browser.execute(() => [...document.querySelectorAll("[role=menuitem]")].some((m) => m.textContent.trim() === "Delete")), {
    message: "the link menu",
  });
  await sleep(MENU_ENTRANCE_MS);
  await app.browser.execute(() => [...document.querySelectorAll("[role=menuitem]")].find((m) => m.textContent.trim() === "Delete").click());
  await waitFor(() => app.browser.execute(() => Boolean([...document.querySelectorAll(".modal button")].find((b) => b.textContent.trim() === "Delete"))), {
    message: "the Delete Link dialog",
  });
  await sleep(1000); // past its entrance
  await app.browser.execute(() => {
    [...document.querySelectorAll(".modal button")].find((b) => b.textContent.trim() === "Delete").id = "bench-delete-item";
  });
  const click = await probedClick(app, "#bench-delete-item");
  await waitFor(() => app.browser.execute(() => !document.querySelector(".modal-backdrop")), { timeout: 600000, message: "the dialog closed" });
  return click;
}

const rows = [];
const row = (count, goal, what, figure, floor, floorWhat) =>
  rows.push({ count, goal, what, figure, floor, floorWhat, ratio: floor && figure !== null ? figure / floor : null });

const HEADER = "links    goal  what                                        figure      floor       ratio  (floor)";

// Prints the rows gathered since the last call, so a long run shows each size as it ends.
function printRows() {
  for (const r of rows.splice(0)) {
    const ms = (v) => (v === null || v === undefined ? "" : `${v.toFixed(1)} ${r.what.includes("PSS") ? "MB" : "ms"}`);
    console.log(
      `${String(r.count).padEnd(8)} ${r.goal.padEnd(5)} ${r.what.padEnd(43)} ${ms(r.figure).padStart(10)} ${ms(r.floor).padStart(10)} ` +
        `${r.ratio === null ? "" : `${r.ratio.toFixed(2)}x`.padStart(8)}  ${r.floorWhat ?? ""}`,
    );
  }
}

async function screenshots(app) {
  mkdirSync(shotsDir, { recursive: true });
  const document = seededWorkspace(counts[0]);
  for (const theme of ["dark", "light"]) {
    await writeWorkspace(app, { ...document, settings: { ...document.settings, theme } });
    await restart(app);
    await waitFor(() => app.browser.execute(() => Boolean(document.querySelector(".link-card"))), {
      timeout: 120000,
      message: "the first card",
    });
    await app.browser.execute(() => {
      const style = document.createElement("style");
      style.textContent = "*, *::before, *::after { animation: none !important; transition: none !important; }";
      document.head.appendChild(style);
    });
    await sleep(3000);
    await app.browser.saveScreenshot(path.join(shotsDir, `workspace-${theme}.png`));
    await app.browser.execute(() => document.querySelector('button[aria-label="Link options"]').click());
    await sleep(1500);
    await app.browser.saveScreenshot(path.join(shotsDir, `menu-${theme}.png`));
    await app.pressKeys("Escape");
    await app.browser.execute(() => [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Add Link").click());
    await sleep(1500);
    await app.browser.saveScreenshot(path.join(shotsDir, `dialog-${theme}.png`));
  }
}

// The bare field is measured before Tessera starts: a second window at work would slow it.
const bare = shotsDir ? null : await bareInputKeyTimes(floorWindow);
const app = await startApp();
try {
  if (shotsDir) {
    await screenshots(app);
  } else {
    const keyTimes = new Function(readFileSync(keyTimesScript, "utf8"));

    // The empty workspace: the floor of the start and of the memory.
    await writeWorkspace(app, seededWorkspace(0));
    let startedAt = await restart(app);
    const emptyStartMs = (await markTime(app, "workspace-painted")) - startedAt;
    await sleep(3000);
    const emptyPss = pssMB(app.pid);
    console.log(`empty workspace: start → workspace painted ${emptyStartMs.toFixed(0)} ms, PSS ${emptyPss.toFixed(0)} MB`);
    console.log(HEADER);

    for (const count of counts) {
      const text = await writeWorkspace(app, seededWorkspace(count));
      startedAt = await restart(app);
      const startMs = (await markTime(app, "first-card-painted")) - startedAt;
      const startReadMs = await app.browser.execute(() => performance.getEntriesByName("app-data-read").at(-1)?.duration ?? null);
      await sleep(3000);
      const pss = pssMB(app.pid);
      const work = await documentWork(app);
      const floorKeyMs = await nameLoopMs(app);
      await installProbes(app, keyTimes);

      const manual = await typeRounds(app, ROUNDS);
      const sortClick = await openSortMenuAndPick(app, "A–Z");
      const az = await typeRounds(app, ROUNDS);
      const saves = [];
      for (let i = 0; i < SAVE_ROUNDS; i++) {
        saves.push(await pinFirstCard(app));
        await sleep(1000);
      }
      const save = Object.fromEntries(["commitMs", "paintMs", "diskMs"].map((key) => [key, median(saves.map((one) => one[key]))]));
      const deletion = await deleteFirstCard(app);
      const dialogKeys = await typeInDialog(app);
      const writeMs = median(Array.from({ length: SAVE_ROUNDS }, () => writeFloorMs(app, text)));

      console.log(
        `${count} links: document ${text.length} characters; read as the page reads it ${work.readMs.toFixed(0)} ms, ` +
          `JSON.parse ${work.parseMs.toFixed(0)} ms, JSON.stringify ${work.stringifyMs.toFixed(0)} ms`,
      );
      const inKeyTask = (typed) => `${typed.inKeyTask.filter(Boolean).length} of ${typed.inKeyTask.length}`;
      console.log(`${count} links: searches run in their key's own task ${inKeyTask(manual)}, sorted A–Z ${inKeyTask(az)}`);
      row(count, "1", "read as the page reads it (a later read)", work.readMs, work.parseMs, "JSON.parse");
      row(count, "1", "the page's own read as it starts", startReadMs, work.parseMs, "JSON.parse");
      row(count, "2", "search key → results committed (median)", median(manual.commits), floorKeyMs, "names-only loop");
      row(count, "2", "search key → results committed (worst)", Math.max(...manual.commits), floorKeyMs, "names-only loop");
      row(count, "2", "search's own work (its start → commit)", median(manual.work), floorKeyMs, "names-only loop");
      row(count, "2", "first keystroke after load", manual.commits[0], floorKeyMs, "names-only loop");
      row(count, "2", "A–Z: search key → committed (median)", median(az.commits), floorKeyMs, "names-only loop");
      row(count, "2", "switch the sort to A–Z → committed", sortClick.commitMs, null);
      row(count, "3", "start → first card painted", startMs, 1.5 * (work.readMs + work.parseMs) + emptyStartMs,
        "1.5×(read+parse) + empty start");
      row(count, "3", "start, page's own part (minus read+parse)", startMs - work.readMs - work.parseMs, emptyStartMs, "empty start");
      row(count, "4", "pin click → state committed", save.commitMs, 50, "the 50 ms budget");
      row(count, "4", "pin click → next frame painted", save.paintMs, 50, "the 50 ms budget");
      row(count, "4", "pin click → app.json replaced", save.diskMs, work.stringifyMs + writeMs, "stringify + write/fsync");
      row(count, "4", "delete click → state committed", deletion.commitMs, 50, "the 50 ms budget");
      row(count, "4", "delete click → next frame painted", deletion.paintMs, 50, "the 50 ms budget");
      row(count, "5", "PSS of the process tree", pss, emptyPss + (4 * text.length) / 1048576, "empty + 4× document");
      row(count, "6", "key → character painted (search field)", median(manual.painted), bare.median, "bare WebKitGTK input");
      row(count, "6", "key → character painted (Add Link dialog)", median(dialogKeys.painted), bare.median, "bare WebKitGTK input");
      row(count, "–", "Add Link click → dialog's first frame", dialogKeys.openMs, null);
      printRows();
    }
  }
} finally {
  await app.stop();
}
// The WebDriver client's open connections would keep Node running.
process.exit(0);
