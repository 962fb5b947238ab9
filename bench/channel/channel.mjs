// Channel benchmark, through the real window (test build under WebDriver):
//  - a large workspace document written and read through the page's scheme, against
//    JSON.stringify / JSON.parse of the same document in the page (same run, ratios), and the
//    script-message channel it replaced, once, for reference;
//  - the longest gap between two painted frames while a request waits on a frozen keyring,
//    and while the host writes the document, against the page left idle.
//   bench/channel/run.sh [BUILD_DIR=build/test] [LINKS=100000] [ROUNDS=3]
import { startApp, sleep, waitFor } from "../../tests/e2e/lib/harness.mjs";

const links = Number(process.argv[2] ?? 100000);
const rounds = Number(process.argv[3] ?? 3);
const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1).padStart(9)} ms`;

const app = await startApp();
try {
  await app.browser.setTimeout({ script: 900000 });
  await app.invoke("init_app_dirs");

  // A realistic document: ~20 categories, links with extra fields, built in the page.
  const size = await app.inPage((count) => {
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
    return window.__benchText.length;
  }, links);

  const figures = { stringify: [], parse: [], write: [], read: [] };
  for (let round = 0; round < rounds; round++) {
    const times = await app.inPage(async () => {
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
      const back = await window.__benchFetch("read_app_data", "GET");
      const read = at() - t;
      if (back.length !== text.length) throw new Error("the document read back differs");
      return { stringify, parse, write, read };
    });
    for (const [name, value] of Object.entries(times)) figures[name].push(value);
  }
  const messages = await app.inPage(async () => {
    const post = (cmd, args) => window.webkit.messageHandlers.tessera.postMessage({ cmd, args });
    let t = performance.now();
    await post("write_app_data", { jsonStr: window.__benchText });
    const write = performance.now() - t;
    t = performance.now();
    await post("read_app_data", {});
    return { write, read: performance.now() - t };
  });

  const m = Object.fromEntries(Object.entries(figures).map(([name, values]) => [name, median(values)]));
  console.log(`document: ${links} links, ${size} characters; median of ${rounds} rounds`);
  console.log(`write through the page scheme    ${ms(m.write)}  ${(m.write / m.stringify).toFixed(2)}x JSON.stringify (${ms(m.stringify).trim()})`);
  console.log(`read through the page scheme     ${ms(m.read)}  ${(m.read / m.parse).toFixed(2)}x JSON.parse (${ms(m.parse).trim()})`);
  console.log(`message channel, once: write ${ms(messages.write).trim()}, read ${ms(messages.read).trim()}`);

  // Longest gap between frames: idle, waiting on a frozen keyring, and during a document write.
  await app.inPage(() => {
    window.__gaps = { recording: false, last: 0, longest: 0, frames: 0 };
    const tick = (now) => {
      const g = window.__gaps;
      if (g.recording) {
        if (g.last) g.longest = Math.max(g.longest, now - g.last);
        g.last = now;
        g.frames++;
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    window.__gapsStart = () => Object.assign(window.__gaps, { recording: true, last: 0, longest: 0, frames: 0 });
    window.__gapsStop = () => {
      window.__gaps.recording = false;
      return { longest: window.__gaps.longest, frames: window.__gaps.frames };
    };
  });
  const windowMs = 3000;
  await app.inPage(() => window.__gapsStart());
  await sleep(windowMs);
  const idle = await app.inPage(() => window.__gapsStop());

  const key = await app.invoke("init_encryption_key");
  app.pauseKeyring();
  let waiting;
  try {
    await app.inPage((keyId) => {
      window.__keyAnswered = false;
      window.__gapsStart();
      window.webkit.messageHandlers.tessera
        .postMessage({ cmd: "get_encryption_key", args: { keyId } })
        .finally(() => (window.__keyAnswered = true));
    }, key.value.key_id);
    await sleep(windowMs);
    waiting = await app.inPage(() => ({ ...window.__gapsStop(), answered: window.__keyAnswered }));
  } finally {
    app.resumeKeyring();
  }
  await waitFor(() => app.inPage(() => window.__keyAnswered), { timeout: 30000 });

  const writing = await app.inPage(async () => {
    const body = window.__benchText;
    window.__gapsStart();
    const t = performance.now();
    await window.__benchFetch("write_app_data", "POST", body);
    const took = performance.now() - t;
    return { ...window.__gapsStop(), took };
  });

  console.log(`longest gap between painted frames (${windowMs / 1000} s windows)`);
  console.log(`page idle (floor)                ${ms(idle.longest)}  ${idle.frames} frames`);
  console.log(
    `request waiting on the keyring   ${ms(waiting.longest)}  ${waiting.frames} frames, ` +
      `${(waiting.longest / idle.longest).toFixed(2)}x the floor${waiting.answered ? " (answered within the window)" : ""}`,
  );
  console.log(
    `document write (${(writing.took / 1000).toFixed(1)} s)         ${ms(writing.longest)}  ${writing.frames} frames, ` +
      `${(writing.longest / idle.longest).toFixed(2)}x the floor (the page's own encoding of the body included)`,
  );
} finally {
  await app.stop();
}
