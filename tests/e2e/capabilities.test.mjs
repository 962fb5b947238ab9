// The shell's built-in capabilities, through the page's channel, against the real system parts.
import assert from "node:assert/strict";
import { after, before } from "node:test";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { describeApp, waitFor, sleep } from "./lib/harness.mjs";
import { startServer, tinyPng } from "./lib/http-server.mjs";
import { visibleWindows } from "./lib/x11.mjs";

let server;
before(async () => {
  server = await startServer({
    "/favicon.ico": (_, response) => response.writeHead(200, { "Content-Type": "image/x-icon" }).end(tinyPng),
    "/missing.png": (_, response) => response.writeHead(404, { "Content-Type": "text/plain" }).end("gone"),
    "/announced-large.png": (_, response) =>
      response.writeHead(200, { "Content-Type": "image/png", "Content-Length": "600000" }).end(Buffer.alloc(600000)),
    "/streamed-large.png": (_, response) => {
      response.writeHead(200, { "Content-Type": "image/png" }); // chunked: no announced length
      for (let i = 0; i < 10; i++) response.write(Buffer.alloc(64 * 1024));
      response.end();
    },
  });
});
after(() => server.close());

describeApp("capabilities", (app) => {
  app.test("clipboard text from another program, non-ASCII included, and back", async (a) => {
    const text = "Grüße – 日本語 🙂 https://exämple.com/ü";
    await a.setClipboard(text);
    assert.deepEqual(await a.invoke("shell.clipboard.readText"), { ok: true, value: text });

    const written = "Zoë's link — ✓";
    assert.deepEqual(await a.invoke("shell.clipboard.writeText", { text: written }), { ok: true, value: null });
    assert.equal(await a.readClipboard(), written);
  });

  app.test("open with the system reaches the default handler only for allowed addresses", async (a) => {
    for (const url of ["https://example.com/path?q=1", "mailto:someone@example.com", "tel:123456"]) {
      assert.deepEqual(await a.invoke("shell.opener.open", { url }), { ok: true, value: null }, url);
    }
    for (const url of ["file:///etc/passwd", "tel:1", "https://a", "javascript:alert(1)"]) {
      assert.deepEqual(
        await a.invoke("shell.opener.open", { url }),
        { ok: false, failure: `Refused to open ${url}: the address is not allowed` },
        url,
      );
    }
    const opened = await waitFor(async () => {
      const all = await a.openedAddresses();
      return all.length >= 3 ? all : null;
    }, { message: "the recording handler" });
    await sleep(300);
    assert.deepEqual((await a.openedAddresses()).sort(), ["https://example.com/path?q=1", "mailto:someone@example.com", "tel:123456"]);
    assert.equal(opened.length, 3);
  });

  app.test("text files are written inside the home folder only, after normalising the path", async (a) => {
    const inside = path.join(a.home, "Documents", "export.json");
    await fs.mkdir(path.dirname(inside), { recursive: true });
    assert.deepEqual(await a.invoke("shell.fs.writeTextFile", { path: inside, contents: "{\n  \"ü\": 1\n}" }), {
      ok: true,
      value: null,
    });
    assert.equal(await fs.readFile(inside, "utf8"), "{\n  \"ü\": 1\n}");

    const outsideFolder = await fs.mkdtemp(path.join(os.tmpdir(), "tessera-outside-"));
    try {
      for (const target of [path.join(outsideFolder, "x.json"), `${a.home}/../${path.basename(outsideFolder)}/x.json`, "relative.json"]) {
        const answer = await a.invoke("shell.fs.writeTextFile", { path: target, contents: "x" });
        assert.equal(answer.ok, false, target);
        assert.ok(answer.failure.startsWith(`Failed to write ${target}: `), answer.failure);
      }
      assert.deepEqual(await fs.readdir(outsideFolder), []);
    } finally {
      await fs.rm(outsideFolder, { recursive: true, force: true });
    }
  });

  app.test("HTTP GET within the scope, with the size limit honoured", async (a) => {
    const icon = await a.invoke("shell.http.get", { url: `${server.base}/favicon.ico`, maxBytes: 524288 });
    assert.deepEqual(icon, {
      ok: true,
      value: { status: 200, contentType: "image/x-icon", bodyBase64: tinyPng.toString("base64") },
    });
    const missing = await a.invoke("shell.http.get", { url: `${server.base}/missing.png`, maxBytes: 524288 });
    assert.equal(missing.value.status, 404);

    for (const name of ["announced-large.png", "streamed-large.png"]) {
      const url = `${server.base}/${name}`;
      assert.deepEqual(await a.invoke("shell.http.get", { url, maxBytes: 524288 }), {
        ok: false,
        failure: `HTTP response from ${url} exceeds 524288 bytes`,
      });
    }
    const before = server.requests.length;
    const outside = `${server.base}/data.json`;
    assert.deepEqual(await a.invoke("shell.http.get", { url: outside, maxBytes: 1000 }), {
      ok: false,
      failure: `HTTP request to ${outside} refused: the address is outside the allowed scope`,
    });
    assert.equal(server.requests.length, before);
  });

  app.test("the save dialog returns the picked path, which may then be written once", async (a) => {
    const folder = await fs.mkdtemp(path.join(os.tmpdir(), "tessera-save-"));
    try {
      const pending = a.inPage(
        (folder) =>
          window.webkit.messageHandlers.tessera.postMessage({
            cmd: "shell.dialog.save",
            args: { defaultPath: `${folder}/tessera-export.json`, filters: [{ name: "JSON", extensions: ["json"] }] },
          }),
        folder,
      );
      // GTK's own dialog (no portal on the private bus) opens with the suggested name: accept it.
      await waitFor(async () => (await visibleWindows(a.env, a.pid)).length > 1, { message: "the save dialog" });
      await sleep(300);
      await a.pressKeys("Return");
      const picked = await pending;
      assert.equal(picked, path.join(folder, "tessera-export.json"));

      assert.deepEqual(await a.invoke("shell.fs.writeTextFile", { path: picked, contents: "{}" }), { ok: true, value: null });
      assert.equal(await fs.readFile(picked, "utf8"), "{}");
      // The grant is used up by that write.
      assert.equal((await a.invoke("shell.fs.writeTextFile", { path: picked, contents: "again" })).ok, false);
    } finally {
      await fs.rm(folder, { recursive: true, force: true });
    }
  });
});
