// Updates through the real binary against a loopback release server: the test build's update
// endpoint is http://127.0.0.1:47831/releases/latest/latest.json and its public key is the one
// in BUILD/update-signing (see updater.test-settings.sh). The app runs from a COPY of the test
// build, so an install replaces the copy and never the build itself.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { after, before } from "node:test";
import { readFileSync, readlinkSync, existsSync, statSync, readdirSync, mkdtempSync, copyFileSync, chmodSync, writeFileSync, rmSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const PORT = 47831;
const builtApp = process.env.TESSERA_APP ?? path.resolve(import.meta.dirname, "../../build/test/src/main/tessera");
const signingDir = path.join(path.resolve(builtApp, "../../.."), "update-signing");
const configured =
  existsSync(path.join(signingDir, "release.key")) && readFileSync(builtApp).includes(`127.0.0.1:${PORT}/releases/latest/latest.json`);

// The copy the app runs from, and the release that replaces it: a stand-in "1.5.0" that only
// records that it was started, which is all a relaunch into the new version has to show. It is
// a real program for this machine, as the updater installs nothing else.
const folder = mkdtempSync(path.join(os.tmpdir(), "tessera-update-e2e-"));
const installedCopy = path.join(folder, "app", "tessera");
const relaunchMarker = path.join(folder, "relaunched.txt");
const release = path.join(folder, "release", "tessera-1.5.0");
const tampered = path.join(folder, "release", "tampered");

function sign(file) {
  execFileSync("minisign", ["-S", "-s", path.join(signingDir, "release.key"), "-m", file, "-x", `${file}.minisig`, "-t", "tessera 1.5.0"], {
    stdio: ["ignore", "ignore", "inherit"],
  });
  return readFileSync(`${file}.minisig`).toString("base64");
}

const sha256 = (file) => createHash("sha256").update(readFileSync(file)).digest("hex");

let signatures = { good: "", bad: "" };
if (configured) {
  execFileSync("mkdir", ["-p", path.dirname(installedCopy), path.dirname(release)]);
  copyFileSync(builtApp, installedCopy);
  chmodSync(installedCopy, 0o755);
  const standIn = path.join(folder, "release", "stand-in.c");
  writeFileSync(
    standIn,
    `#include <stdio.h>\nint main(void) { FILE* f = fopen(${JSON.stringify(relaunchMarker)}, "w"); ` +
      `if (!f) return 1; fputs("1.5.0 started\\n", f); return fclose(f); }\n`,
  );
  execFileSync("cc", ["-O1", "-o", release, standIn]);
  writeFileSync(tampered, Buffer.from(readFileSync(release).toString("latin1").replace("1.5.0 started", "6.6.6 started"), "latin1"));
  // Made with the right key, but over other bytes than the ones served.
  signatures = { good: sign(release), bad: sign(tampered) };
  process.env.TESSERA_APP = installedCopy;
}
const { describeApp, waitFor, sleep } = await import("./lib/harness.mjs");
const { clickButton, typeInto, waitForText } = await import("./page.support.mjs");

// The program file of the process on the other end of a loopback connection: other suites'
// test builds may run at the same time and reach this port too.
function clientProgram(socket) {
  try {
    const line = execFileSync("ss", ["-tnpH", `( sport = :${socket.remotePort} )`], { encoding: "utf8" });
    const pid = /pid=(\d+)/.exec(line)?.[1];
    return pid ? readlinkSync(`/proc/${pid}/exe`) : "";
  } catch {
    return "";
  }
}

const server = {
  signature: "good",
  manifestRequests: 0,
  http: null,
  manifest() {
    return JSON.stringify({
      version: "1.5.0",
      notes: "Faster search\n\n- Fixes",
      pub_date: "2026-12-01T10:00:00Z",
      platforms: {
        "windows-x86_64": { url: `http://127.0.0.1:${PORT}/none.msi`, signature: "x" },
        "linux-x86_64": { url: `http://127.0.0.1:${PORT}/downloads/tessera-1.5.0`, signature: signatures[this.signature] },
      },
    });
  },
  start() {
    this.http = http.createServer((request, response) => {
      // Only our copy gets answers; a foreign test app sees no release at all.
      if (!clientProgram(request.socket).startsWith(installedCopy)) {
        response.writeHead(404).end();
      } else if (request.url === "/releases/latest/latest.json") {
        this.manifestRequests += 1;
        response.writeHead(200, { "Content-Type": "application/json" }).end(this.manifest());
      } else if (request.url === "/downloads/tessera-1.5.0") {
        response.writeHead(200, { "Content-Type": "application/octet-stream" }).end(readFileSync(release));
      } else {
        response.writeHead(404).end();
      }
    });
    return new Promise((resolve, reject) => this.http.once("error", reject).listen(PORT, "127.0.0.1", resolve));
  },
};

const PASSWORD = "update-pass";
const dialog = (a) => a.browser.$('[role="dialog"]');
const dialogText = async (a) => ((await dialog(a).isExisting()) ? dialog(a).getText() : "");

async function reloadAndUnlock(a) {
  const requestsBefore = server.manifestRequests;
  await a.browser.refresh();
  await a.browser.$('input[placeholder="Enter password"]').waitForDisplayed({ timeout: 15000 });
  await sleep(2000);
  assert.equal(server.manifestRequests, requestsBefore, "no check while the unlock screen shows");
  assert.equal(await dialog(a).isExisting(), false);
  await typeInto(a, 'input[placeholder="Enter password"]', PASSWORD);
  await clickButton(a, "Unlock");
  await waitFor(async () => (await dialogText(a)).includes("Version 1.5.0 is ready"), { timeout: 20000, message: "the update dialog" });
  assert.equal(server.manifestRequests, requestsBefore + 1);
}

describeApp("updates", (app) => {
  before(async () => {
    if (configured) await server.start();
  });
  after(() => {
    server.http?.close();
    rmSync(folder, { recursive: true, force: true });
  });
  const test = (name, fn) =>
    app.test(name, async (a, t) => {
      if (!configured) return t.skip("the test build has no loopback update settings (build it with scripts/build.sh test)");
      await fn(a);
    });

  test("no check runs during onboarding; after setup a greater version opens the dialog, and Later dismisses it", async (a) => {
    await waitForText(a, "Get Started");
    await sleep(2500);
    assert.equal(server.manifestRequests, 0);
    assert.equal(await dialog(a).isExisting(), false);

    await clickButton(a, "Get Started");
    await typeInto(a, 'input[placeholder="Enter your name"]', "Ada");
    await clickButton(a, "Continue");
    await (await a.browser.$('button[role="switch"]')).click();
    await clickButton(a, "Set Password");
    await typeInto(a, 'input[placeholder="Enter password (min 4 characters)"]', PASSWORD);
    await typeInto(a, 'input[placeholder="Confirm password"]', PASSWORD);
    await clickButton(a, "Complete Setup");

    await waitFor(async () => (await dialogText(a)).includes("Version 1.5.0 is ready"), { timeout: 20000, message: "the update dialog" });
    const text = await dialogText(a);
    assert.match(text, /Update Available/);
    assert.match(text, /You are currently on 1\.4\.2\./);
    assert.match(text, /Release notes/);
    assert.match(text, /Faster search/);
    assert.doesNotMatch(text, /UAC/);
    assert.equal(server.manifestRequests, 1);

    await clickButton(a, "Later");
    await waitFor(async () => !(await dialog(a).isExisting()), { message: "the dialog to close" });
  });

  test("a badly signed package shows the failure text and leaves the program file untouched", async (a) => {
    server.signature = "bad";
    const before = sha256(installedCopy);
    await reloadAndUnlock(a);

    await clickButton(a, "Install Update");
    await waitFor(async () => (await dialogText(a)).includes("The update could not be installed. Please try again."), {
      timeout: 20000,
      message: "the install failure text",
    });
    assert.match(await dialogText(a), /Update Problem/);
    assert.equal(sha256(installedCopy), before);
    assert.deepEqual(readdirSync(path.dirname(installedCopy)), ["tessera"], "no temporary file is left");
    assert.equal(existsSync(relaunchMarker), false);
  });

  test("a correctly signed package replaces the program file and the page relaunches into it", async (a) => {
    server.signature = "good";
    await reloadAndUnlock(a);

    await clickButton(a, "Install Update");
    await waitFor(() => existsSync(relaunchMarker), { timeout: 30000, message: "the new version to start" });
    assert.equal(readFileSync(relaunchMarker, "utf8").trim(), "1.5.0 started");
    assert.equal(sha256(installedCopy), sha256(release));
    assert.equal(statSync(installedCopy).mode & 0o777, 0o755);
    // The old process ends once the new one has started.
    await waitFor(() => !existsSync(`/proc/${a.pid}`), { timeout: 10000, message: "the old process to end" });
  });
});
