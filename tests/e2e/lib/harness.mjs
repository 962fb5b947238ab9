// End-to-end harness: starts the real test build of Tessera under WebKitWebDriver in a world
// of its own (D-Bus session, unlocked keyring, HOME and XDG folders, a recording default
// handler for http/https/mailto/tel) and gives tests small helpers. See ../README.md.
import { spawn, execFile } from "node:child_process";
import { promisify } from "node:util";
import { describe, it, before, after } from "node:test";
import fs from "node:fs/promises";
import { readFileSync, readdirSync, existsSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, "../../..");

export const appBinary = process.env.TESSERA_APP ?? path.join(repoRoot, "build/test/src/main/tessera");
const artifacts = process.env.TESSERA_E2E_ARTIFACTS ?? path.join(os.tmpdir(), "tessera-e2e-artifacts");

async function loadWebdriverio() {
  const packageDir = path.join(repoRoot, "ui/node_modules/webdriverio");
  const manifest = JSON.parse(readFileSync(path.join(packageDir, "package.json"), "utf8"));
  const entry = manifest.exports["."].import;
  return import(pathToFileURL(path.join(packageDir, entry)).href);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(check, { timeout = 10000, interval = 100, message = "condition" } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${message}`);
    await sleep(interval);
  }
}

// Waits (at most two seconds) for the page's running animations and transitions that end:
// dialogs scale in, screens slide in, and a toast sliding in over the element is not covering it
// yet when looked at but is when the click lands. Spinners never end and are not waited for.
function untilStill(browser) {
  return browser.execute(async () => {
    const moving = document
      .getAnimations()
      .filter((animation) => animation.playState === "running" && animation.effect?.getTiming().iterations !== Infinity)
      .map((animation) => animation.finished.catch(() => undefined));
    const cap = new Promise((resolve) => setTimeout(resolve, 2000));
    await Promise.race([Promise.all(moving), cap]);
  });
}

// A pointer click as a person makes it: once the element stands still where WebDriver will
// scroll it (its bottom edge in view) and nothing lies over its centre, such as a toast. A
// click aimed at a moving or covered element lands beside it without any error.
export async function clickWhereSeen(browser, element, { timeout = 10000 } = {}) {
  await waitFor(
    async () => {
      await untilStill(browser);
      const uncovered = await browser.execute((el) => {
        el.scrollIntoView({ block: "end", inline: "nearest" });
        const box = el.getBoundingClientRect();
        const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return top !== null && el.contains(top);
      }, element);
      if (!uncovered) return false;
      try {
        await element.click();
        return true;
      } catch (error) {
        if (/intercepted|not interactable/i.test(String(error))) return false;
        throw error;
      }
    },
    { timeout, interval: 250, message: "a click on an element nothing covers" },
  );
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

// Every process below `pid` (children first found by walking /proc).
export function descendants(pid) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
    } catch {
      // the process ended meanwhile
    }
  }
  const found = [];
  const queue = [pid];
  while (queue.length) {
    const parent = queue.shift();
    for (const [child, ppid] of parents) {
      if (ppid === parent) {
        found.push(child);
        queue.push(child);
      }
    }
  }
  return found;
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// Ends a process and everything below it, politely first.
export async function endProcessTree(pid) {
  if (!pid) return;
  const all = [pid, ...descendants(pid)];
  for (const p of all) {
    try {
      process.kill(p, "SIGTERM");
    } catch {}
  }
  const end = Date.now() + 3000;
  while (all.some(alive) && Date.now() < end) await sleep(50);
  for (const p of all.filter(alive)) {
    try {
      process.kill(p, "SIGKILL");
    } catch {}
  }
}

function commandName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

function sessionConfig(busDir) {
  // No service directories: nothing can be activated, so a stray prompt fails at once.
  return `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=${busDir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`;
}

function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = "";
    const onData = (chunk) => {
      text += chunk;
      const end = text.indexOf("\n");
      if (end >= 0) {
        stream.off("data", onData);
        resolve(text.slice(0, end).trim());
      }
    };
    stream.on("data", onData);
    stream.on("error", reject);
    stream.on("end", () => reject(new Error("stream ended before a line")));
  });
}

// A private world for one app: folders, session bus, unlocked keyring, default handlers.
async function createWorld() {
  const tmp = await fs.mkdtemp(path.join(os.tmpdir(), "tessera-e2e-"));
  const dirs = {
    tmp,
    home: path.join(tmp, "home"),
    dataHome: path.join(tmp, "data"),
    configHome: path.join(tmp, "config"),
    cacheHome: path.join(tmp, "cache"),
    bus: path.join(tmp, "bus"),
  };
  for (const dir of Object.values(dirs)) await fs.mkdir(dir, { recursive: true });
  const processes = [];

  await fs.writeFile(path.join(tmp, "session.conf"), sessionConfig(dirs.bus));
  const bus = spawn("dbus-daemon", [`--config-file=${path.join(tmp, "session.conf")}`, "--nofork", "--print-address=1"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  processes.push(bus);
  bus.stdout.setEncoding("utf8");
  const busAddress = await firstLine(bus.stdout);

  const env = { ...process.env };
  delete env.XDG_RUNTIME_DIR;
  delete env.GNOME_KEYRING_CONTROL;
  delete env.WAYLAND_DISPLAY;
  Object.assign(env, {
    HOME: dirs.home,
    XDG_DATA_HOME: dirs.dataHome,
    XDG_CONFIG_HOME: dirs.configHome,
    XDG_CACHE_HOME: dirs.cacheHome,
    DBUS_SESSION_BUS_ADDRESS: busAddress,
    NO_AT_BRIDGE: "1",
  });

  // The password guards only this throwaway keyring.
  const keyring = spawn("gnome-keyring-daemon", ["--foreground", "--unlock", "--components=secrets"], {
    env,
    stdio: ["pipe", "ignore", "ignore"],
  });
  processes.push(keyring);
  keyring.stdin.end("e2e-keyring");
  await waitFor(
    async () => {
      try {
        const { stdout } = await run(
          "dbus-send",
          ["--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"],
          { env },
        );
        return stdout.includes("boolean true");
      } catch {
        return false;
      }
    },
    { message: "the Secret Service on the private bus" },
  );

  // The system's default handler for web, mail and phone addresses: records what it gets.
  const openLog = path.join(tmp, "opened.txt");
  const recorder = path.join(tmp, "record-open.sh");
  await fs.writeFile(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openLog}'\n`, { mode: 0o755 });
  await fs.mkdir(path.join(dirs.dataHome, "applications"), { recursive: true });
  await fs.writeFile(
    path.join(dirs.dataHome, "applications", "tessera-e2e-opener.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Address recorder",
      `Exec=${recorder} %u`,
      "NoDisplay=true",
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;x-scheme-handler/tel;",
      "",
    ].join("\n"),
  );
  const schemes = ["http", "https", "mailto", "tel"];
  await fs.writeFile(
    path.join(dirs.configHome, "mimeapps.list"),
    ["[Default Applications]", ...schemes.map((s) => `x-scheme-handler/${s}=tessera-e2e-opener.desktop`), ""].join("\n"),
  );

  return { dirs, env, openLog, processes, keyring };
}

async function destroyWorld(world, { keep = false } = {}) {
  for (const child of world.processes.reverse()) await endProcessTree(child.pid);
  if (!keep) await fs.rm(world.dirs.tmp, { recursive: true, force: true });
}

async function startDriver(env) {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "ignore", "pipe"] });
  let driverLog = "";
  driver.stderr.setEncoding("utf8");
  driver.stderr.on("data", (chunk) => (driverLog += chunk));
  await waitFor(
    async () => {
      try {
        const response = await fetch(`http://127.0.0.1:${port}/status`);
        return response.ok;
      } catch {
        return false;
      }
    },
    { message: "WebKitWebDriver to listen" },
  );
  return { driver, port, log: () => driverLog };
}

export class App {
  constructor(world, driver, browser, pid) {
    this.world = world;
    this.driverInfo = driver;
    this.browser = browser;
    this.pid = pid;
    this.env = world.env;
    this.home = world.dirs.home;
    this.dataHome = world.dirs.dataHome;
    this.dataDir = path.join(world.dirs.dataHome, "Ombrel");
    this.extraProcesses = [];
  }

  // Sends one request through the page's channel, as the page's transport does.
  // Resolves to { ok: true, value } or { ok: false, failure } (the failure text). The page's
  // transport turns the Error the channel rejects with into that text. (A result member named
  // "error" would make the WebDriver client mistake the answer for a protocol error.)
  async invoke(cmd, args = {}) {
    return this.browser.execute(
      (cmd, args) =>
        window.webkit.messageHandlers.tessera.postMessage({ cmd, args }).then(
          (value) => ({ ok: true, value: value === undefined ? null : value }),
          (reason) => ({ ok: false, failure: reason instanceof Error ? reason.message : String(reason) }),
        ),
      cmd,
      args,
    );
  }

  // Freezes the Secret Service (SIGSTOP): calls to it wait, as on a stuck or locked keyring,
  // until `resumeKeyring` or the host's deadline.
  pauseKeyring() {
    process.kill(this.world.keyring.pid, "SIGSTOP");
  }

  resumeKeyring() {
    process.kill(this.world.keyring.pid, "SIGCONT");
  }

  // Runs `fn(...args)` in the page (it may return a promise).
  async inPage(fn, ...args) {
    return this.browser.execute(fn, ...args);
  }

  // Records every host event that reaches the page's bus (window.__tesseraEmit) from now on.
  async recordHostEvents() {
    await this.browser.execute(() => {
      if (window.__e2eEvents) return;
      window.__e2eEvents = [];
      const original = window.__tesseraEmit;
      window.__tesseraEmit = (name, payload) => {
        window.__e2eEvents.push({ name, payload });
        if (original) original(name, payload);
      };
    });
  }

  async hostEvents() {
    return this.browser.execute(() => window.__e2eEvents ?? []);
  }

  dataPath(relative) {
    return path.join(this.dataDir, relative);
  }

  async readDataFile(relative) {
    return fs.readFile(this.dataPath(relative), "utf8");
  }

  async dataFileExists(relative) {
    return existsSync(this.dataPath(relative));
  }

  // Addresses the recording default handler received, in order.
  async openedAddresses() {
    try {
      return (await fs.readFile(this.world.openLog, "utf8")).split("\n").filter(Boolean);
    } catch {
      return [];
    }
  }

  // Puts text on the X CLIPBOARD, owned by another client (xclip) as a user's browser would.
  async setClipboard(text) {
    const owner = spawn("xclip", ["-selection", "clipboard", "-quiet"], { env: this.env, stdio: ["pipe", "ignore", "ignore"] });
    owner.stdin.end(text);
    this.extraProcesses.push(owner);
    await sleep(200);
  }

  // xclip waits for ever on an owner that never answers; the test fails instead of hanging.
  async readClipboard() {
    const { stdout } = await run("xclip", ["-selection", "clipboard", "-o"], { env: this.env, timeout: 10000 });
    return stdout;
  }

  // Presses keys anywhere on the display, e.g. "ctrl+shift+l".
  async pressKeys(combination) {
    await run("xdotool", ["key", "--clearmodifiers", combination], { env: this.env });
  }

  // The X window id of the app's main window.
  async windowId() {
    const { stdout } = await waitFor(
      async () => {
        try {
          return await run("xdotool", ["search", "--onlyvisible", "--pid", String(this.pid), "--name", "^Tessera$"], {
            env: this.env,
          });
        } catch {
          return null;
        }
      },
      { message: "the Tessera window" },
    );
    return stdout.trim().split("\n")[0];
  }

  // Starts another process of the same binary in this world (outside WebDriver).
  spawnSecondInstance() {
    const child = spawn("dbus-run-session", ["--", appBinary], { env: this.env, stdio: ["ignore", "pipe", "pipe"] });
    child.stdoutText = "";
    child.stderrText = "";
    child.stdout.setEncoding("utf8").on("data", (c) => (child.stdoutText += c));
    child.stderr.setEncoding("utf8").on("data", (c) => (child.stderrText += c));
    this.extraProcesses.push(child);
    return child;
  }

  async screenshot(name) {
    await fs.mkdir(artifacts, { recursive: true });
    const file = path.join(artifacts, `${name.replace(/[^\w.-]+/g, "_")}.png`);
    try {
      await Promise.race([this.browser.saveScreenshot(file), sleep(10000).then(() => { throw new Error("timeout"); })]);
    } catch {
      await run("import", ["-window", "root", file], { env: this.env }).catch(() => {});
    }
    return file;
  }

  async stop() {
    for (const child of this.extraProcesses) await endProcessTree(child.pid);
    try {
      await Promise.race([this.browser.deleteSession(), sleep(5000)]);
    } catch {}
    // WebKitWebDriver can leave the app behind: end the app's tree ourselves.
    await endProcessTree(this.pid);
    await endProcessTree(this.driverInfo.driver.pid);
    await destroyWorld(this.world, { keep: Boolean(process.env.TESSERA_E2E_KEEP) });
  }
}

// Starts the app in a fresh world and waits until its page has loaded. `options.prepare(world)`
// runs first in that world, for services the app should find on its bus at start; processes
// it pushes onto `world.processes` end with the world.
export async function startApp(options = {}) {
  if (!process.env.DISPLAY) throw new Error("no DISPLAY: run the suite through tests/e2e/run.sh");
  const world = await createWorld();
  let driver;
  try {
    if (options.prepare) await options.prepare(world);
    driver = await startDriver(world.env);
    world.processes.push(driver.driver);
    const { remote } = await loadWebdriverio();
    const browser = await remote({
      hostname: "127.0.0.1",
      port: driver.port,
      path: "/",
      logLevel: "error",
      connectionRetryCount: 0,
      capabilities: {
        browserName: "tessera",
        "wdio:enforceWebDriverClassic": true,
        "webkitgtk:browserOptions": { binary: appBinary, args: ["--automation"] },
      },
    });
    const pid = descendants(driver.driver.pid).find((p) => commandName(p) === "tessera");
    const app = new App(world, driver, browser, pid);
    await waitFor(() => browser.execute(() => document.readyState === "complete" && location.protocol === "tessera:"), {
      message: "the page to load",
    });
    return app;
  } catch (error) {
    if (driver) error.message += `\nWebKitWebDriver said:\n${driver.log()}`;
    await destroyWorld(world);
    throw error;
  }
}

// A suite with one app for all its tests; `app.test(name, fn)` takes a screenshot when fn fails.
//   describeApp("window", (app) => { app.test("opens centred", async (a) => { ... }); });
export function describeApp(name, body, options = {}) {
  describe(name, () => {
    const handle = {
      current: null,
      test(testName, fn, options = {}) {
        it(testName, options, async (t) => {
          try {
            await fn(handle.current, t);
          } catch (error) {
            if (handle.current) await handle.current.screenshot(`${name} - ${testName}`).catch(() => {});
            throw error;
          }
        });
      },
    };
    before(async () => {
      handle.current = await startApp(options);
    }, { timeout: 60000 });
    after(async () => {
      await handle.current?.stop();
    }, { timeout: 30000 });
    body(handle);
  });
}
