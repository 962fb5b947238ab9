// Channel benchmark, through the real window (test build under WebDriver):
//  - a large workspace document written and read through the page's scheme (the read as zstd, as
//    the page asks for it without its bridge; the plain read once for reference) and through the
//    page's bridge in the web process, against
//    JSON.stringify / JSON.parse of the same document in the page (same run, ratios), and the
//    script-message channel it replaced, once, for reference (up to 20 000 links);
//  - the longest time the window's thread leaves a request unanswered while another request
//    waits on a frozen keyring, and while the host writes the document, against the page idle.
//   bench/channel/run.sh [BUILD_DIR=build/test] [LINKS=100000] [ROUNDS=3]
import { loadavg } from "node:os";
import { startApp, sleep, waitFor } from "../../tests/e2e/lib/harness.mjs";
import { installZstdDecoder } from "../../tests/e2e/lib/pageZstd.mjs";

const links = Number(process.argv[2] ?? 100000);
const rounds = Number(process.argv[3] ?? 3);
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1).padStart(9)} ms`;

// The figures swing with the machine's other work: the load is printed beside them.
const load = () => loadavg().map((value) => value.toFixed(2)).join(" ");
const loadBefore = load();
const app = await startApp();
// Runs `fn` in the page; a failure names the step (WebDriver only says "unknown error").
const step = async (label, fn, ...args) => {
  try {
    return await app.inPage(fn, ...args);
  } catch (error) {
    throw new Error(`${label}: ${error.message.split("\n")[0]}`);
  }
};
try {
  await app.browser.setTimeout({ script: 900000 });
  await app.invoke("init_app_dirs");
  await installZstdDecoder(app);

  // A realistic document: ~20 categories, links with extra fields, built in the page.
  const size = await step("build the document", (count) => {
    const categories = Array.from({ length: 20 }, (_, i) => ({ id: `c${i}`, name: `Category ${i}`, icon: "folder" }));
    const doc = {
      profile: { name: "Bench" },
      categories,
      links: Array.from({ length: count }, (_, i) => ({
        id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
        name: `Link ${i} — Zoë's reading list`,
        url: `https://example${i % 977}.org/articles/${i}/a-fairly-long-path-segment?ref=tessera`,
        categoryId: `c${i % 20}`,
        favorite: i % 13 === 0,
        openCount: i % 37,
        createdAt: 1765000000000 + i,
        lastOpenedAt: 1765500000000 + i,
        extraFields: [
          { id: `f${i}a`, label: "Notes", value: `Something worth remembering about link ${i}.`, sensitive: false },
          { id: `f${i}b`, label: "Login", value: `user${i}@example.org`, sensitive: false },
        ],
      })),
    };
    window.__benchDoc = doc;
    window.__benchText = JSON.stringify(doc, null, 2);
    window.__benchFetch = (cmd, method, body) =>
      fetch(`/~host/${cmd}`, { method, body, cache: "no-store" }).then(async (r) => {
        const text = await r.text();
        if (!r.ok) throw new Error(text);
        return text;
      });
    // A read as the page's carriage sends it (ui/store/documentCarriage.ts): asked for zstd and
    // ASCII JSON text, decoded as the page decodes it; `plain` reads it the old way, for reference.
    window.__benchRead = (cmd, form = "zstd") =>
      fetch(`/~host/${cmd}`, {
        cache: "no-store",
        headers: form === "zstd" ? { Accept: "application/zstd", "Tessera-Text": "ascii-json" } : {},
      }).then(async (r) => {
        if (!r.ok) throw new Error(await r.text());
        if (r.headers.get("Content-Type") !== "application/zstd") return r.text();
        const ascii = r.headers.get("Tessera-Text") === "ascii-json";
        return new TextDecoder(ascii ? "windows-1252" : "utf-8").decode(window.fzstd.decompress(new Uint8Array(await r.arrayBuffer())));
      });
    // The same through the page's bridge in the web process (ui/store/documentBridge.ts): a whole
    // text written as one piece, a read decoded as the page decodes it.
    const bridged = (ask) =>
      new Promise((resolve, reject) =>
        ask((status, ascii, body) => {
          if (status !== 200 && status !== 204) return reject(new Error(String(body)));
          resolve(typeof body === "string" ? body : new TextDecoder(ascii ? "windows-1252" : "utf-8").decode(body));
        }),
      );
    window.__benchBridgeWrite = (cmd, text) => bridged((done) => window.tesseraWriteDocument(cmd, `bench-${Math.round(performance.now() * 1000)}`, text, true, done));
    window.__benchBridgeRead = (cmd) => bridged((done) => window.tesseraReadDocument(cmd, done));
    // The text as the host answers it asked for ASCII JSON: each UTF-16 unit beyond ASCII escaped.
    window.__benchAscii = window.__benchText.replace(/[^\x00-\x7f]/g, (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, "0")}`);
    return window.__benchText.length;
  }, links);

  const figures = { stringify: [], parse: [], write: [], read: [], bridgeWrite: [], bridgeRead: [] };
  for (let round = 0; round < rounds; round++) {
    const times = await step("round", async () => {
      const at = () => performance.now();
      let t = at();
      const text = JSON.stringify(window.__benchDoc, null, 2);
      const stringify = at() - t;
      t = at();
      JSON.parse(text);
      const parse = at() - t;
      t = at();
      await window.__benchFetch("write_app_data", "POST", text);
      const write = at() - t;
      t = at();
      const back = await window.__benchRead("read_app_data");
      const read = at() - t;
      if (back !== window.__benchAscii) throw new Error("the document read back differs");
      t = at();
      await window.__benchBridgeWrite("write_app_data", text);
      const bridgeWrite = at() - t;
      t = at();
      const bridgedBack = await window.__benchBridgeRead("read_app_data");
      const bridgeRead = at() - t;
      if (bridgedBack !== window.__benchAscii) throw new Error("the document read back through the bridge differs");
      return { stringify, parse, write, read, bridgeWrite, bridgeRead };
    });
    for (const [name, value] of Object.entries(times)) figures[name].push(value);
  }
  // The form the read crossed in, and the plain form it replaced, once.
  const forms = await step("answer forms", async () => {
    const packed = await fetch("/~host/read_app_data", { cache: "no-store", headers: { Accept: "application/zstd" } });
    const bytes = (await packed.arrayBuffer()).byteLength;
    const t = performance.now();
    const plain = await window.__benchRead("read_app_data", "plain");
    const read = performance.now() - t;
    return { type: packed.headers.get("Content-Type"), bytes, plainRead: read, plainBytes: new TextEncoder().encode(plain).length };
  });
  // The script-message channel takes minutes on the largest documents (longer than WebDriver
  // waits for one script), so it is measured only up to 20 000 links.
  const messages = links > 20000 ? null : await step("message channel", async () => {
    const post = (cmd, args) => window.webkit.messageHandlers.tessera.postMessage({ cmd, args });
    let t = performance.now();
    await post("write_app_data", { jsonStr: window.__benchText });
    const write = performance.now() - t;
    t = performance.now();
    await post("read_app_data", {});
    return { write, read: performance.now() - t };
  });

  const m = Object.fromEntries(Object.entries(figures).map(([name, values]) => [name, median(values)]));
  console.log(`load average before: ${loadBefore}, after the rounds: ${load()}`);
  console.log(`document: ${links} links, ${size} characters; median of ${rounds} rounds`);
  console.log(`write through the page scheme    ${ms(m.write)}  ${(m.write / m.stringify).toFixed(2)}x JSON.stringify (${ms(m.stringify).trim()})`);
  console.log(`read through the page scheme     ${ms(m.read)}  ${(m.read / m.parse).toFixed(2)}x JSON.parse (${ms(m.parse).trim()})`);
  console.log(`write through the page's bridge  ${ms(m.bridgeWrite)}  ${(m.bridgeWrite / m.stringify).toFixed(2)}x JSON.stringify`);
  console.log(`read through the page's bridge   ${ms(m.bridgeRead)}  ${(m.bridgeRead / m.parse).toFixed(2)}x JSON.parse`);
  console.log(
    `read answer: ${forms.type}, ${forms.bytes} bytes for ${forms.plainBytes} (${((100 * forms.bytes) / forms.plainBytes).toFixed(1)}%); ` +
      `plain text, once: ${ms(forms.plainRead).trim()}`,
  );
  if (messages) console.log(`message channel, once: write ${ms(messages.write).trim()}, read ${ms(messages.read).trim()}`);

  // The window's thread: how long its requests wait. requestAnimationFrame does not run in a
  // WebDriver-controlled view under Xvfb, so the probe is a stream of window requests
  // (shell.app.version, answered on that thread), one after another; the longest round trip
  // is the longest the window could not paint.
  await step("install the probe", () => {
    window.__probe = { on: false, longest: 0, answers: 0 };
    const post = () => window.webkit.messageHandlers.tessera.postMessage({ cmd: "shell.app.version", args: {} });
    const ask = () => {
      const p = window.__probe;
      if (!p.on) return;
      const t = performance.now();
      post().then(() => {
        p.longest = Math.max(p.longest, performance.now() - t);
        p.answers++;
        setTimeout(ask, 10);
      });
    };
    window.__probeStart = () => {
      Object.assign(window.__probe, { on: true, longest: 0, answers: 0 });
      ask();
    };
    window.__probeStop = () => {
      window.__probe.on = false;
      return { longest: window.__probe.longest, answers: window.__probe.answers };
    };
  });
  const windowMs = 3000;
  await step("probe idle start", () => window.__probeStart());
  await sleep(windowMs);
  const idle = await step("probe idle stop", () => window.__probeStop());
  await sleep(200);

  const key = await app.invoke("init_encryption_key");
  app.pauseKeyring();
  let waiting;
  try {
    await step("keyring wait start", (keyId) => {
      window.__keyAnswered = false;
      window.webkit.messageHandlers.tessera
        .postMessage({ cmd: "get_encryption_key", args: { keyId } })
        .finally(() => (window.__keyAnswered = true));
      window.__probeStart();
    }, key.value.key_id);
    await sleep(windowMs);
    waiting = await step("keyring wait stop", () => ({ ...window.__probeStop(), answered: window.__keyAnswered }));
  } finally {
    app.resumeKeyring();
  }
  await waitFor(() => step("keyring answer", () => window.__keyAnswered), { timeout: 30000 });
  await sleep(200);

  // The page's own encoding of the body holds its thread, not the window's.
  const writing = await step("document write", async () => {
    const body = window.__benchText;
    window.__probeStart();
    const t = performance.now();
    const sent = window.__benchFetch("write_app_data", "POST", body);
    const pageOwn = performance.now() - t;
    await sent;
    const took = performance.now() - t;
    return { ...window.__probeStop(), took, pageOwn };
  });

  const row = (label, p) => `${label.padEnd(38)} ${ms(p.longest)}  ${String(p.answers).padStart(5)} answers  ${(p.longest / idle.longest).toFixed(2)}x the floor`;
  console.log(`longest round trip of a window request (${windowMs / 1000} s windows)`);
  console.log(row("page idle (floor)", idle));
  console.log(row(`request waiting on a frozen keyring`, waiting) + (waiting.answered ? " (keyring answered within the window)" : ""));
  console.log(
    row(`document write (${(writing.took / 1000).toFixed(1)} s)`, writing) +
      ` (the page's own fetch() call held its thread ${writing.pageOwn.toFixed(0)} ms)`,
  );
} finally {
  await app.stop();
}
