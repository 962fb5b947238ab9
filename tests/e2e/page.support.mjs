// Helpers for the page's end-to-end tests: restarting the app in the same world, and
// finding controls by their visible text.
import path from "node:path";
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { appBinary, descendants, endProcessTree, repoRoot, sleep, waitFor } from "./lib/harness.mjs";

async function loadWebdriverio() {
  const packageDir = path.join(repoRoot, "ui/node_modules/webdriverio");
  const manifest = JSON.parse(readFileSync(path.join(packageDir, "package.json"), "utf8"));
  return import(pathToFileURL(path.join(packageDir, manifest.exports["."].import)).href);
}

// Ends the running app and starts the binary again on the same data folder, keyring and bus.
export async function restartApp(app) {
  try {
    await Promise.race([app.browser.deleteSession(), sleep(5000)]);
  } catch {}
  await endProcessTree(app.pid);
  const { remote } = await loadWebdriverio();
  app.browser = await remote({
    hostname: "127.0.0.1",
    port: app.driverInfo.port,
    path: "/",
    logLevel: "error",
    connectionRetryCount: 0,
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
  await waitFor(() => app.browser.execute(() => document.readyState === "complete" && location.protocol === "tessera:"), {
    message: "the page to load after the restart",
  });
}

export async function waitForText(app, text, { timeout = 15000 } = {}) {
  await waitFor(() => app.browser.execute((t) => document.body.innerText.includes(t), text), {
    timeout,
    message: `the text "${text}"`,
  });
}

export async function clickButton(app, label) {
  const button = await app.browser.$(`button*=${label}`);
  await button.waitForClickable({ timeout: 10000 });
  await button.click();
}

export async function typeInto(app, selector, text) {
  const field = await app.browser.$(selector);
  await field.waitForDisplayed({ timeout: 10000 });
  await field.setValue(text);
}

export async function setTheme(app, theme) {
  return app.browser.execute((t) => document.documentElement.getAttribute("data-theme") === t, theme);
}

// Lets animations settle before a picture is taken.
export async function settledScreenshot(app, name) {
  await sleep(450);
  return app.screenshot(name);
}
