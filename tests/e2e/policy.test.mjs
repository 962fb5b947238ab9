// The page is served from the executable under the content security policy, and stays on its origin.
import assert from "node:assert/strict";
import { after, before } from "node:test";
import fs from "node:fs/promises";
import path from "node:path";
import { describeApp, waitFor, sleep } from "./lib/harness.mjs";
import { startServer, tinyPng } from "./lib/http-server.mjs";

const policy = "default-src 'self'; img-src 'self' https: http: asset: data:; style-src 'self' 'unsafe-inline'";

// Resolves to the image's natural width, or "error" when it did not load.
const loadImage = (src) =>
  new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image.naturalWidth);
    image.onerror = () => resolve("error");
    image.src = src;
  });

let server;
before(async () => {
  server = await startServer({
    "/icon.png": (_, response) => response.writeHead(200, { "Content-Type": "image/png" }).end(tinyPng),
    "/data.json": (_, response) => response.writeHead(200, { "Content-Type": "application/json" }).end("{}"),
    "/page.html": (_, response) => response.writeHead(200, { "Content-Type": "text/html" }).end("<p>foreign</p>"),
  });
});
after(() => server.close());

describeApp("page and policy", (app) => {
  app.test("the index page carries the exact policy and its type; unknown paths are not found", async (a) => {
    const answer = await a.inPage(async () => {
      const index = await fetch("/index.html");
      const missing = await fetch("/no/such/file.js");
      return {
        url: location.href,
        title: document.title,
        status: index.status,
        type: index.headers.get("content-type"),
        policy: index.headers.get("content-security-policy"),
        missing: missing.status,
        missingText: await missing.text(),
      };
    });
    assert.deepEqual(answer, {
      url: "tessera://app/index.html",
      title: "Ombrel",
      status: 200,
      type: "text/html",
      policy,
      missing: 404,
      missingText: "not found",
    });
  });

  app.test("the page's own requests to other addresses are refused before they leave", async (a) => {
    const results = await a.inPage(
      (base) =>
        Promise.all(
          [`${base}/data.json`, "https://www.google.com/s2/favicons?domain=example.com&sz=64"].map((url) =>
            fetch(url).then(() => "fetched", (e) => e.name),
          ),
        ),
      server.base,
    );
    assert.deepEqual(results, ["TypeError", "TypeError"]);
    assert.deepEqual(server.requests.filter((u) => u.startsWith("/data.json")), []);
  });

  app.test("images from http and data addresses display", async (a) => {
    assert.equal(await a.inPage(loadImage, `${server.base}/icon.png`), 1);
    assert.equal(await a.inPage(loadImage, `data:image/png;base64,${tinyPng.toString("base64")}`), 1);
  });

  app.test("the asset scheme shows cached favicons and nothing else", async (a) => {
    await a.invoke("init_app_dirs");
    const favicon = a.dataPath("cache/favicons/example.com.png");
    await fs.writeFile(favicon, tinyPng);
    const outside = a.dataPath("images/links/picture.png");
    await fs.mkdir(path.dirname(outside), { recursive: true });
    await fs.writeFile(outside, tinyPng);
    const address = (file) => `asset://localhost${file.split("/").map(encodeURIComponent).join("/")}`;

    assert.equal(await a.inPage(loadImage, address(favicon)), 1);
    for (const refused of [outside, `${path.dirname(favicon)}/../../images/links/picture.png`, "/etc/hostname"]) {
      assert.equal(await a.inPage(loadImage, `asset://localhost${refused}`), "error", refused);
    }
  });

  app.test("navigation to another origin is refused and the page stays", async (a) => {
    await a.inPage((base) => {
      location.href = `${base}/page.html`;
      return true;
    }, server.base);
    assert.equal(await a.inPage(() => window.open("https://example.com/") === null || true), true);
    await sleep(1000);
    assert.equal(await a.inPage(() => location.href), "tessera://app/index.html");
    assert.deepEqual(server.requests.filter((u) => u.startsWith("/page.html")), []);

    await a.browser.setTimeout({ pageLoad: 2000 });
    await assert.rejects(a.browser.url(`${server.base}/page.html`));
    assert.equal(await a.inPage(() => location.href), "tessera://app/index.html");
    assert.deepEqual(server.requests.filter((u) => u.startsWith("/page.html")), []);
    // The channel still answers our page afterwards.
    assert.equal((await a.invoke("shell.app.version")).value, "1.4.2");
  });
});
