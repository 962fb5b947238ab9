// Helpers for the page's end-to-end tests: restarting the app in the same world, and
// finding controls by their visible text.
import assert from "node:assert/strict";
import path from "node:path";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { appBinary, clickWhereSeen, descendants, endProcessTree, repoRoot, sleep, waitFor } from "./lib/harness.mjs";

async function loadWebdriverio() {
  const packageDir = path.join(repoRoot, "ui/node_modules/webdriverio");
  const manifest = JSON.parse(readFileSync(path.join(packageDir, "package.json"), "utf8"));
  return import(pathToFileURL(path.join(packageDir, manifest.exports["."].import)).href);
}

// Generous waits: the suite shares a small machine with builds.
const PATIENCE = 30000;

// Ends the running app and starts the binary again in a new session on the same data folder,
// keyring and bus; answers the moment the new session was asked for. `patienceMs` widens the
// session's waits for a start that reads a very large workspace.
export async function startNewSession(app, { patienceMs } = {}) {
  try {
    await Promise.race([app.browser.deleteSession(), sleep(5000)]);
  } catch {}
  await endProcessTree(app.pid);
  const { remote } = await loadWebdriverio();
  const startedAt = Date.now();
  app.browser = await remote({
    hostname: "127.0.0.1",
    port: app.driverInfo.port,
    path: "/",
    logLevel: "error",
    connectionRetryCount: 0,
    ...(patienceMs ? { connectionRetryTimeout: patienceMs } : {}),
    capabilities: {
      browserName: "tessera",
      "wdio:enforceWebDriverClassic": true,
      "webkitgtk:browserOptions": { binary: appBinary, args: ["--automation"] },
    },
  });
  app.pid = descendants(app.driverInfo.driver.pid).find((pid) => {
    try {
      return readFileSync(`/proc/${pid}/comm`, "utf8").trim() === "tessera";
    } catch {
      return false;
    }
  });
  if (patienceMs) await app.browser.setTimeout({ script: patienceMs });
  return startedAt;
}

// Restarts the app (see startNewSession) and waits for its page.
export async function restartApp(app) {
  await startNewSession(app);
  await waitFor(() => app.browser.execute(() => document.readyState === "complete" && location.protocol === "tessera:"), {
    message: "the page to load after the restart",
  });
  // The first frames of a new window take a moment to reach the screen under Xvfb.
  await sleep(2500);
}

export async function waitForText(app, text, { timeout = PATIENCE } = {}) {
  await waitFor(() => app.browser.execute((t) => document.body.textContent.includes(t), text), {
    timeout,
    message: `the text "${text}"`,
  });
}

export async function clickButton(app, label) {
  const button = await app.browser.$(`button*=${label}`);
  await button.waitForEnabled({ timeout: PATIENCE });
  await clickWhereSeen(app.browser, button);
}

export async function clickWithin(app, container, label) {
  const box = await app.browser.$(container);
  await box.waitForExist({ timeout: PATIENCE });
  const button = await box.$(`button*=${label}`);
  await button.waitForEnabled({ timeout: PATIENCE });
  await clickWhereSeen(app.browser, button);
}

export async function typeInto(app, selector, text) {
  const field = await app.browser.$(selector);
  await field.waitForDisplayed({ timeout: PATIENCE });
  await field.setValue(text);
}

export function currentTheme(app) {
  return app.browser.execute(() => document.documentElement.getAttribute("data-theme"));
}

// Onboarding without a password, through the real screens, ending in the workspace.
export async function onboardWithoutPassword(app, name) {
  await clickButton(app, "Get Started");
  await typeInto(app, 'input[placeholder="Enter your name"]', name);
  await clickButton(app, "Continue");
  await clickButton(app, "Finish Setup");
  await waitFor(() => app.dataFileExists("data/secrets.json"), { message: "the documents on disk" });
  // The set-up itself moves to the workspace 800 ms after its welcome toast.
  await waitForText(app, "Welcome to Tessera!");
  await sleep(1200);
}

// The loopback release server of the updater's tests may offer an update meanwhile.
export async function dismissUpdateOffer(app) {
  const later = await app.browser.$("button=Later");
  if (await later.isExisting()) await clickWhereSeen(app.browser, later);
}

export async function openSettings(app) {
  await dismissUpdateOffer(app);
  const button = await app.browser.$('button[title="Settings (Ctrl/Cmd + ,)"]');
  await button.waitForEnabled({ timeout: PATIENCE });
  await clickWhereSeen(app.browser, button);
  await waitForText(app, "Back to home");
}

export async function openSection(app, label) {
  await clickWithin(app, "nav", label);
  await waitFor(() => app.browser.execute((l) => document.querySelector(".settings-header-title")?.textContent === l, label), {
    message: `the ${label} section`,
  });
}

// Lets animations settle before a picture is taken.
// The first capture after a change can show the frame before it; a throwaway capture first.
export async function settledScreenshot(app, name, { wait = 900 } = {}) {
  await sleep(wait);
  await Promise.race([app.browser.takeScreenshot(), sleep(10000)]).catch(() => {});
  await sleep(300);
  return app.screenshot(name);
}

// Writes the documents through the host, reloads the page onto them and shows final animation
// frames: CSS animations do not advance in this automated virtual display, which would leave
// every newly shown element at its first frame (transparent) in screenshots.
export async function seedDocuments(app, appData, secrets = null) {
  assert.equal((await app.invoke("write_app_data", { jsonStr: JSON.stringify(appData, null, 2) })).ok, true);
  if (secrets) assert.equal((await app.invoke("write_secrets_data", { jsonStr: JSON.stringify(secrets, null, 2) })).ok, true);
  await app.browser.refresh();
  await waitFor(() => app.browser.execute(() => Boolean(document.querySelector(".workspace, .unlock-screen, [class*=unlock]"))), {
    message: "a screen after the reload",
  });
  await app.inPage(() => {
    const style = document.createElement("style");
    style.textContent = "*, *::before, *::after { animation: none !important; }";
    document.head.appendChild(style);
  });
}
