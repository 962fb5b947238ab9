// The floor of "key → character painted": a bare WebKitGTK window with one text field
// (floor_window --input), typed into with real X key events (xdotool), timed in the page by
// keyTimes.js, the same script the scale benchmark loads into Tessera.
import { spawn, execFile } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
export const keyTimesScript = path.join(path.dirname(fileURLToPath(import.meta.url)), "keyTimes.js");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function childNamed(root, name) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  const found = [root];
  for (let i = 0; i < found.length; i++) for (const [pid, ppid] of parents) if (ppid === found[i]) found.push(pid);
  return found.find((pid) => {
    try {
      return readFileSync(`/proc/${pid}/comm`, "utf8").trim() === name;
    } catch {
      return false;
    }
  });
}

async function windowOf(pid, env) {
  const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--pid", String(pid), ""], { env });
  return stdout.trim().split("\n").pop();
}

// Gives the X window of process `pid` the keyboard (a window manager may refuse: keys then go
// where they went).
async function focusWindowOf(pid, env) {
  const window = await windowOf(pid, env);
  await run("xdotool", ["windowfocus", "--sync", window], { env }).catch(() => {});
}

// Focuses the X window of process `pid` and types `text`, one key every `delayMs`.
export async function typeInto(pid, text, { env = process.env, delayMs = 250 } = {}) {
  await focusWindowOf(pid, env);
  await run("xdotool", ["type", "--delay", String(delayMs), text], { env });
}

// Selects all the text of the focused field of process `pid` and deletes it: one input event.
async function clearField(pid, { env = process.env } = {}) {
  await focusWindowOf(pid, env);
  await run("xdotool", ["key", "--delay", "250", "ctrl+a", "BackSpace"], { env });
}

// Clicks at (x, y) of the X window of process `pid` with a real pointer event: a click sent from
// script paints no frame of its own in a WebDriver-driven view, a real one does.
export async function clickInto(pid, x, y, { env = process.env } = {}) {
  const window = await windowOf(pid, env);
  await run("xdotool", ["mousemove", "--sync", "--window", window, String(Math.round(x)), String(Math.round(y)), "click", "1"], { env });
}

// Median ms from keydown to the painted frame in the bare input window, and every sample. The
// text is typed `rounds` times, the field cleared between rounds (that key is not counted): one
// round of 16 keys left the floor itself moving by a quarter between runs.
export async function bareInputKeyTimes(floorBinary, { text = "abcdefghijklmnop", rounds = 3, env = process.env } = {}) {
  const child = spawn("dbus-run-session", ["--", floorBinary, "--input", keyTimesScript], {
    env: { ...env, NO_AT_BRIDGE: "1" },
    stdio: ["ignore", "pipe", "ignore"],
    // A group of its own, ended whole: the session's bus outlived its launcher and held the
    // output pipe open, so the benchmark never exited.
    detached: true,
  });
  let output = "";
  child.stdout.setEncoding("utf8").on("data", (chunk) => (output += chunk));
  const keysSoFar = () => {
    const lines = output.split("\n").filter((line) => line.startsWith("keys "));
    return lines.length ? JSON.parse(lines.at(-1).slice(5)) : [];
  };
  const untilKeys = async (count, deadline) => {
    while (keysSoFar().length < count) {
      if (Date.now() > deadline) throw new Error("the bare input window did not paint the typed keys");
      await sleep(100);
    }
  };
  try {
    const loaded = Date.now() + 30000;
    while (!output.includes("page ready\n")) {
      if (Date.now() > loaded) throw new Error("the bare input window did not load");
      await sleep(50);
    }
    await sleep(1000);
    const window = childNamed(child.pid, "floor_window");
    const samples = [];
    for (let round = 0; round < rounds; round++) {
      const first = round * (text.length + 1);
      await typeInto(window, text, { env });
      await untilKeys(first + text.length, Date.now() + 30000);
      samples.push(...keysSoFar().slice(first, first + text.length));
      if (round + 1 < rounds) {
        await clearField(window, { env });
        await untilKeys(first + text.length + 1, Date.now() + 30000);
        await sleep(500);
      }
    }
    return { median: median(samples), samples };
  } finally {
    try {
      process.kill(-child.pid, "SIGTERM");
    } catch {}
    child.stdout.destroy();
    await sleep(300);
  }
}
