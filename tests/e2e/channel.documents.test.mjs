// Documents carried as bytes through the page's own scheme, and host work off the window's
// thread: through the real binary.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { describeApp, sleep, waitFor } from "./lib/harness.mjs";
import { seedDocuments } from "./page.support.mjs";
import { seededWorkspace } from "../../bench/scale/seed.mjs";
import { installZstdDecoder } from "./lib/pageZstd.mjs";

// Gives the page `window.__doc(cmd, method, body)`: one document request in plain text →
// { status, body }; and `window.__docPacked(cmd, textForm)`: a read asking for zstd (and the text
// form, if given) → { status, type, text (the answer's text form), ascii (every byte), bytes (as
// carried), body (decoded by its type) }.
async function installDocumentFetch(a) {
  await installZstdDecoder(a);
  return a.inPage(() => {
    window.__doc = (cmd, method, body) =>
      fetch(`/~host/${cmd}`, { method, body, cache: "no-store" }).then(async (response) => ({
        status: response.status,
        body: await response.text(),
      }));
    window.__docPacked = async (cmd, textForm) => {
      const headers = { Accept: "application/zstd", ...(textForm ? { "Tessera-Text": textForm } : {}) };
      const response = await fetch(`/~host/${cmd}`, { cache: "no-store", headers });
      const type = response.headers.get("Content-Type");
      const carried = await response.arrayBuffer();
      const bytes = new Uint8Array(carried);
      const unpacked = type === "application/zstd" ? window.fzstd.decompress(bytes) : bytes;
      const body = new TextDecoder().decode(unpacked);
      const ascii = unpacked.every((byte) => byte < 0x80);
      return { status: response.status, type, text: response.headers.get("Tessera-Text"), ascii, bytes: carried.byteLength, body };
    };
  });
}

describeApp("documents through the page scheme", (app) => {
  app.test("a written document reaches the disk byte for byte and reads back the same", async (a) => {
    assert.deepEqual(await a.invoke("init_app_dirs"), { ok: true, value: a.dataDir });
    // Non-ASCII, an escaped newline and a few megabytes: nothing may be re-encoded on the way.
    await installDocumentFetch(a);
    const answers = await a.inPage(async () => {
      const fetchDocument = window.__doc;
      const links = Array.from({ length: 20000 }, (_, i) => ({ id: `l${i}`, name: `Zoë 🧭 ${i}`, note: "a\nb\\" }));
      const document = JSON.stringify({ profile: { name: "Zoë" }, links }, null, 2);
      const absent = await fetchDocument("read_secrets_data", "GET");
      const written = await fetchDocument("write_app_data", "POST", document);
      const read = await fetchDocument("read_app_data", "GET");
      return { document, absent, written, readStatus: read.status, same: read.body === document };
    });
    assert.deepEqual(answers.absent, { status: 204, body: "" });
    assert.deepEqual(answers.written, { status: 204, body: "" });
    assert.equal(answers.readStatus, 200);
    assert.equal(answers.same, true);
    assert.equal(await a.readDataFile("data/app.json"), answers.document);
  });

  app.test("a read asked for as zstd decodes to the same text; absence and failures stay plain text", async (a) => {
    await a.invoke("init_app_dirs");
    await installDocumentFetch(a);
    const answers = await a.inPage(async () => {
      // Non-BMP characters, U+FFFD itself, escapes: the decoded text must be the written one.
      const links = Array.from({ length: 20000 }, (_, i) => ({ id: `l${i}`, name: `Zoë 🧭 \uFFFD ${i}`, note: "a\nb\\" }));
      const document = JSON.stringify({ profile: { name: "Zoë" }, links }, null, 2);
      const absent = await window.__docPacked("read_secrets_data");
      await window.__doc("write_app_data", "POST", document);
      const read = await window.__docPacked("read_app_data");
      return { absent, read: { ...read, body: undefined }, same: read.body === document, characters: document.length };
    });
    assert.deepEqual(answers.absent, { status: 204, type: "text/plain; charset=utf-8", text: null, ascii: true, bytes: 0, body: "" });
    assert.equal(answers.read.status, 200);
    assert.equal(answers.read.type, "application/zstd");
    assert.ok(answers.read.bytes < answers.characters / 4, `${answers.read.bytes} bytes carried`);
    assert.equal(answers.same, true);

    // A document that cannot be read is a failure, in plain text, whatever form was asked for.
    await fs.writeFile(a.dataPath("data/app.json"), Buffer.from([0x7b, 0x22, 0xff, 0x22, 0x7d]));
    const failed = await a.inPage(() => window.__docPacked("read_app_data"));
    assert.equal(failed.status, 500);
    assert.equal(failed.type, "text/plain; charset=utf-8");
    assert.match(failed.body, /^Failed to read .*app\.json: stream did not contain valid UTF-8 \(invalid byte at offset 2\)$/);
    const viaMessage = await a.invoke("read_app_data");
    assert.deepEqual(viaMessage, { ok: false, failure: failed.body });
  });

  app.test("failures carry the same texts as the message channel", async (a) => {
    const cases = [
      ["write_app_data", "not json"],
      ["write_secrets_data", "{\"a\": "],
      ["write_app_data", ""],
    ];
    for (const [cmd, text] of cases) {
      const viaMessage = await a.invoke(cmd, { jsonStr: text });
      assert.equal(viaMessage.ok, false, `${cmd} ${text}`);
      const viaScheme = await a.inPage((cmd, text) => window.__doc(cmd, "POST", text), cmd, text);
      assert.deepEqual(viaScheme, { status: 500, body: viaMessage.failure }, `${cmd} ${JSON.stringify(text)}`);
    }
    const refusals = await a.inPage(async () => {
      const fetchDocument = window.__doc;
      return [
        await fetchDocument("generate_uuid", "GET"),
        await fetchDocument("read_app_data", "POST", "{}"),
        await fetchDocument("write_app_data", "GET"),
      ];
    });
    assert.deepEqual(refusals, [
      { status: 500, body: "command generate_uuid not found" },
      { status: 500, body: "request refused: read_app_data is sent with GET, not POST" },
      { status: 500, body: "request refused: write_app_data is sent with POST, not GET" },
    ]);
  });

  app.test("a document in pieces is written whole once its last piece is in, or not at all", async (a) => {
    await a.invoke("init_app_dirs");
    const before = JSON.stringify({ links: ["before"] });
    await a.invoke("write_app_data", { jsonStr: before });
    const send = (piece, body) =>
      a.inPage(
        (piece, body) =>
          fetch("/~host/write_app_data", { method: "POST", body: new TextEncoder().encode(body), headers: { "Tessera-Piece": piece } }).then(
            async (response) => ({ status: response.status, body: await response.text() }),
          ),
        piece,
        body,
      );
    const done = { status: 204, body: "" };
    assert.deepEqual(await send("up1 0", '{"links": ["Zo'), done);
    assert.deepEqual(await send("up1 1", 'ë 🧭", '), done);
    assert.equal(await a.readDataFile("data/app.json"), before, "nothing is written before the last piece");
    assert.deepEqual(await send("up1 2 last", '"after"]}'), done);
    assert.equal(await a.readDataFile("data/app.json"), '{"links": ["Zoë 🧭", "after"]}');

    // A gap, a misnamed piece, and a whole that is not JSON leave the disk as it was.
    const missing = { status: 500, body: "request refused: a piece of the document is missing; nothing was written" };
    assert.deepEqual(await send("up2 0", '{"links": ['), done);
    assert.deepEqual(await send("up2 2 last", "]}"), missing);
    assert.deepEqual(await send("up2 1 last", "]}"), missing, "the upload was dropped at the gap");
    assert.deepEqual(await send("up3 0 first", "{}"), { status: 500, body: "request refused: a document piece is misnamed" });
    const invalid = await send("up4 0 last", '{"links": [');
    assert.equal(invalid.status, 500);
    assert.match(invalid.body, /^Invalid JSON: /);
    assert.equal(await a.readDataFile("data/app.json"), '{"links": ["Zoë 🧭", "after"]}');
  });

  app.test("the page's bridge reads a document whole, in order, with the scheme's statuses and failure texts", async (a) => {
    await a.invoke("init_app_dirs");
    await installDocumentFetch(a);
    const answers = await a.inPage(async () => {
      const bridged = (cmd) =>
        new Promise((resolve) =>
          window.tesseraReadDocument(cmd, (status, ascii, body) => {
            const bytes = body instanceof Uint8Array;
            const text = bytes ? new TextDecoder(ascii ? "windows-1252" : "utf-8").decode(body) : body;
            resolve({ status, ascii, bytes, text });
          }),
        );
      const links = Array.from({ length: 20000 }, (_, i) => ({ id: `l${i}`, name: `Zoë 🧭 ${i}`, note: "a\nb\\" }));
      const document = JSON.stringify({ links }, null, 2);
      // Not awaited: the read must still come after the write.
      const written = window.__doc("write_app_data", "POST", document);
      const read = await bridged("read_app_data");
      await written;
      return {
        installed: typeof window.tesseraReadDocument,
        read: { status: read.status, ascii: read.ascii, bytes: read.bytes, same: JSON.stringify(JSON.parse(read.text)) === JSON.stringify(JSON.parse(document)) },
        absent: await bridged("read_secrets_data"),
        unknown: await bridged("read_other"),
        write: await bridged("write_app_data"),
      };
    });
    assert.equal(answers.installed, "function");
    assert.deepEqual(answers.read, { status: 200, ascii: true, bytes: true, same: true });
    assert.deepEqual(answers.absent, { status: 204, ascii: false, bytes: false, text: "" });
    assert.deepEqual(answers.unknown, { status: 500, ascii: false, bytes: false, text: "command read_other not found" });
    assert.deepEqual(answers.write, {
      status: 500,
      ascii: false,
      bytes: false,
      text: "request refused: write_app_data is sent with POST, not GET",
    });
  });

  app.test("the page's bridge writes a document given in pieces whole once its last piece is in, or not at all", async (a) => {
    await a.invoke("init_app_dirs");
    const before = JSON.stringify({ links: ["before"] });
    await a.invoke("write_app_data", { jsonStr: before });
    const send = (cmd, upload, piece, last) =>
      a.inPage(
        (cmd, upload, piece, last) => new Promise((resolve) => window.tesseraWriteDocument(cmd, upload, piece, last, (status, ascii, body) => resolve({ status, body }))),
        cmd,
        upload,
        piece,
        last,
      );
    const done = { status: 204, body: "" };
    assert.deepEqual(await send("write_app_data", "up1", '{"links": ["Zo', false), done);
    assert.deepEqual(await send("write_app_data", "up1", 'ë 🧭", ', false), done);
    assert.equal(await a.readDataFile("data/app.json"), before, "nothing is written before the last piece");
    assert.deepEqual(await send("write_app_data", "up1", '"after"]}', true), done);
    assert.equal(await a.readDataFile("data/app.json"), '{"links": ["Zoë 🧭", "after"]}');

    // A new upload drops one that never got its last piece; a whole that is not JSON, and a
    // name that is not a write, leave the disk as it was, with the scheme's failure texts.
    assert.deepEqual(await send("write_app_data", "up2", '{"links": [', false), done);
    const invalid = await send("write_app_data", "up3", '"stray"]}', true);
    assert.equal(invalid.status, 500);
    assert.match(invalid.body, /^Invalid JSON: /);
    assert.deepEqual(await send("read_app_data", "up4", "{}", true), {
      status: 500,
      body: "request refused: read_app_data is sent with GET, not POST",
    });
    // Each piece reaches the host as it comes: a failure the host gives a piece before the last
    // answers the page's next piece, with the host's own text, so the page stops making them.
    assert.deepEqual(await send("write_app_data", "up.5", '{"links": [', false), done);
    await sleep(300);
    const misnamed = { status: 500, body: "request refused: a document piece is misnamed" };
    assert.deepEqual(await send("write_app_data", "up.5", '"more", ', false), misnamed);
    assert.deepEqual(await send("write_app_data", "up.5", "]}", true), misnamed);
    assert.equal(await a.readDataFile("data/app.json"), '{"links": ["Zoë 🧭", "after"]}');
  });

  app.test("requests keep the order they were sent in, across both carriages", async (a) => {
    // A write's body still being read must not let a later read or write overtake it.
    const result = await a.inPage(async () => {
      const fetchDocument = window.__doc;
      const post = (cmd, args) => window.webkit.messageHandlers.tessera.postMessage({ cmd, args });
      const big = (n) => JSON.stringify({ n, pad: "x".repeat(2_000_000) });
      const sent = [];
      for (let n = 0; n < 12; n++) {
        sent.push(n % 2 ? post("write_app_data", { jsonStr: big(n) }) : fetchDocument("write_app_data", "POST", big(n)));
        sent.push(post("read_app_data", {}).then((text) => JSON.parse(text).n));
      }
      const answers = await Promise.all(sent);
      return answers.filter((_, i) => i % 2 === 1);
    });
    assert.deepEqual(result, Array.from({ length: 12 }, (_, n) => n));
    assert.equal(JSON.parse(await a.readDataFile("data/app.json")).n, 11);
  });
});

// Its own window: it reloads the page, which drops the helpers the tests above share.
describeApp("a workspace beyond ASCII", (app) => {
  app.test("a read asked for as ASCII JSON text reads as the same document, and the page shows and saves it as it is", async (a) => {
    await a.invoke("init_app_dirs");
    await installDocumentFetch(a);
    const names = ["Zoë — café", "🧭 Wegweiser", "中文 \u2028 \uFFFD", 'a\\é "quoted"'];
    // Few enough links that all show on the first page.
    const workspace = seededWorkspace(6);
    workspace.links.slice(0, names.length).forEach((link, i) => (link.name = names[i]));
    const text = JSON.stringify(workspace, null, 2);
    await fs.writeFile(a.dataPath("data/app.json"), text);
    const read = await a.inPage(() => window.__docPacked("read_app_data", "ascii-json"));
    assert.equal(read.status, 200);
    assert.equal(read.text, "ascii-json");
    assert.equal(read.ascii, true);
    assert.deepEqual(JSON.parse(read.body), workspace);
    // Asked for as it is, the text is the file's.
    assert.equal((await a.inPage(() => window.__docPacked("read_app_data"))).body, text);

    // The page reads it the same way: every name shows as written, and a save writes the
    // characters themselves.
    await a.browser.refresh();
    await waitFor(() => a.browser.execute(() => document.querySelectorAll(".link-card").length > 0), { message: "the cards" });
    const shown = await a.browser.execute(() => [...document.querySelectorAll(".link-card")].map((card) => card.getAttribute("aria-label")));
    for (const name of names) assert.ok(shown.includes(name), `${name} among ${shown.slice(0, 8).join(" | ")}`);
    const card = await a.browser.$(`.link-card[aria-label="${names[0]}"]`);
    await a.browser.execute((c) => c.querySelector('button[aria-label="Link options"]').click(), card);
    await waitFor(
      () =>
        a.browser.execute(() => {
          const item = [...document.querySelectorAll("[role=menuitem]")].find((m) => /^(Pin|Unpin)$/.test(m.textContent.trim()));
          item?.click();
          return Boolean(item);
        }),
      { message: "Pin in the link menu" },
    );
    const saved = await waitFor(
      async () => {
        const now = await a.readDataFile("data/app.json");
        return now !== text ? now : null;
      },
      { timeout: 30000, message: "the save" },
    );
    for (const name of names) assert.ok(saved.includes(JSON.stringify(name)), `${name} written as it is`);
    const savedLinks = JSON.parse(saved).links.map(({ pinned, updatedAt, ...rest }) => rest);
    assert.deepEqual(savedLinks, workspace.links.map(({ pinned, updatedAt, ...rest }) => rest));
  });
});

// Unpins the first pinned card of the seeded `workspace` and checks the document on disk once
// the unpin is there: every record as it was, one pin fewer.
async function unpinFirstAndCheck(a, workspace) {
  // Pinned links come first.
  const first = await a.browser.$(".link-card.is-pinned");
  await first.waitForExist({ timeout: 60000 });
  const name = await first.getAttribute("aria-label");
  await a.browser.execute((card) => card.querySelector('button[aria-label="Link options"]').click(), first);
  const clickUnpin = () =>
    a.browser.execute(() => {
      const item = [...document.querySelectorAll("[role=menuitem]")].find((m) => m.textContent.trim() === "Unpin");
      item?.click();
      return Boolean(item);
    });
  await waitFor(clickUnpin, { message: "Unpin in the link menu" });
  const unpinned = workspace.links.find((link) => link.name === name);
  const saved = await waitFor(
    async () => {
      const document = JSON.parse(await a.readDataFile("data/app.json"));
      return document.links.find((link) => link.id === unpinned.id)?.pinned === false ? document : null;
    },
    { timeout: 60000, message: "the unpin on disk" },
  );
  const withoutPins = (links) => links.map(({ updatedAt, pinned, ...rest }) => rest);
  assert.deepEqual(withoutPins(saved.links), withoutPins(workspace.links));
  const pinnedIds = (links) => links.filter((link) => link.pinned).map((link) => link.id);
  assert.deepEqual(pinnedIds(saved.links), pinnedIds(workspace.links).filter((id) => id !== unpinned.id));
  assert.deepEqual(saved.categories, workspace.categories);
}

// Counts the document writes that leave as pieces from the upload worker and those the page
// fetches itself.
const countSchemeWrites = (a) =>
  a.inPage(() => {
    window.__workerPieces = [];
    window.__pageFetches = 0;
    const post = Worker.prototype.postMessage;
    Worker.prototype.postMessage = function (message, ...rest) {
      const piece = message?.init?.headers?.["Tessera-Piece"];
      if (piece) window.__workerPieces.push(piece);
      return post.call(this, message, ...rest);
    };
    const send = window.fetch;
    window.fetch = (url, init) => {
      if (String(url).includes("write_app_data")) window.__pageFetches += 1;
      return send(url, init);
    };
  });

describeApp("a large workspace saved by the page", (app) => {
  app.test("an unpin in a workspace of several slices reaches the disk whole, sent in pieces through the page's bridge", async (a) => {
    await a.invoke("init_app_dirs");
    const workspace = seededWorkspace(9000);
    // Text beyond ASCII in some slices, not others: a piece takes more bytes than characters.
    for (let i = 500; i < workspace.links.length; i += 2000) workspace.links[i].name = `Zoë — 🧭 日本語 ${i}`;
    await seedDocuments(a, workspace);
    // The pieces go into the bridge as they are made; none leaves through the scheme.
    await countSchemeWrites(a);
    await a.inPage(() => {
      window.__pieces = [];
      const write = window.tesseraWriteDocument;
      window.tesseraWriteDocument = (cmd, upload, piece, last, done) => {
        window.__pieces.push({ upload, last });
        return write(cmd, upload, piece, last, done);
      };
    });
    await unpinFirstAndCheck(a, workspace);
    const pieces = await a.inPage(() => window.__pieces);
    assert.ok(pieces.length > 3, `${pieces.length} pieces`);
    assert.deepEqual(pieces.map((piece) => piece.last), [...Array(pieces.length - 1).fill(false), true]);
    assert.equal(new Set(pieces.map((piece) => piece.upload)).size, 1);
    assert.deepEqual(await a.inPage(() => [window.__workerPieces.length, window.__pageFetches]), [0, 0]);
  });

  app.test("without the bridge, the same unpin reaches the disk whole, sent in pieces from a worker", async (a) => {
    await a.invoke("init_app_dirs");
    const workspace = seededWorkspace(9000);
    await seedDocuments(a, workspace);
    // As in a web process that could not load the bridge.
    await a.inPage(() => {
      delete window.tesseraReadDocument;
      delete window.tesseraWriteDocument;
    });
    await countSchemeWrites(a);
    await unpinFirstAndCheck(a, workspace);
    const pieces = await a.inPage(() => window.__workerPieces);
    assert.ok(pieces.length > 3, `${pieces.length} pieces`);
    assert.match(pieces.at(-1), / last$/);
    assert.equal(await a.inPage(() => window.__pageFetches), 0);
  });
});

describeApp("the window while the host waits", (app) => {
  app.test("a request waiting on the keyring leaves the window answering", async (a) => {
    const key = await a.invoke("init_encryption_key");
    assert.equal(key.ok, true);
    a.pauseKeyring();
    try {
      await a.inPage((keyId) => {
        const probe = { waiting: true, answers: [], windowAnswersWhileWaiting: 0 };
        window.__probe = probe;
        const post = (cmd, args) => window.webkit.messageHandlers.tessera.postMessage({ cmd, args });
        post("get_encryption_key", { keyId })
          .then(
            (value) => probe.answers.push({ ok: true, value }),
            (reason) => probe.answers.push({ ok: false, failure: reason.message }),
          )
          .finally(() => (probe.waiting = false));
        // Window requests are answered on the window's thread, which the keyring must not hold;
        // one after the other, so each proves the thread came back.
        const ask = () =>
          post("shell.app.version", {}).then(() => {
            if (!probe.waiting) return;
            probe.windowAnswersWhileWaiting++;
            if (probe.windowAnswersWhileWaiting < 5) ask();
          });
        ask();
      }, key.value.key_id);
      await waitFor(() => a.inPage(() => window.__probe.windowAnswersWhileWaiting >= 5 || !window.__probe.waiting), {
        timeout: 30000,
        message: "the window's answers",
      });
    } finally {
      a.resumeKeyring();
    }
    await waitFor(() => a.inPage(() => !window.__probe.waiting), { timeout: 30000, message: "the keyring request's answer" });
    const probe = await a.inPage(() => window.__probe);
    assert.equal(probe.windowAnswersWhileWaiting, 5);
    // Answered once: the key, or, when the machine was too slow to resume the keyring within
    // the host's deadline, its deadline failure.
    assert.equal(probe.answers.length, 1);
    const [answer] = probe.answers;
    if (answer.ok) assert.equal(answer.value, key.value.key);
    else assert.match(answer.failure, /^Failed to get key from keychain: the Secret Service did not answer within \d+ seconds$/);
  });
});
