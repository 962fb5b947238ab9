// Start-up benchmark: time from process start to "page ready" (the page finished loading) and
// resident memory of the whole process tree (app + WebKit processes) once settled, for Tessera
// and for a bare WebKitGTK window on a blank page. Prints medians and the ratios.
//   node bench/startup/startup.mjs TESSERA_BINARY FLOOR_BINARY [RUNS]
// TESSERA_BINARY must be a test build (it prints "page ready" with --report-ready).
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { bareInputKeyTimes } from "./bareInput.mjs";

const [tessera, floor, runsText = "5"] = process.argv.slice(2);
if (!tessera || !floor) {
  console.error("usage: startup.mjs TESSERA_BINARY FLOOR_BINARY [RUNS]");
  process.exit(2);
}
const runs = Number(runsText);
const settleMs = 2000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function parents() {
  const map = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      map.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  return map;
}

function tree(root) {
  const map = parents();
  const found = [root];
  for (let i = 0; i < found.length; i++) for (const [pid, ppid] of map) if (ppid === found[i]) found.push(pid);
  return found;
}

// Sums Rss and Pss (kB) over processes, leaving out the session bus the run started.
function memory(pids) {
  let rss = 0;
  let pss = 0;
  for (const pid of pids) {
    try {
      if (readFileSync(`/proc/${pid}/comm`, "utf8").startsWith("dbus-")) continue;
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
    } catch {}
  }
  return { rssMB: rss / 1024, pssMB: pss / 1024 };
}

async function endTree(root) {
  const pids = tree(root).reverse();
  for (const pid of pids) try { process.kill(pid, "SIGTERM"); } catch {}
  await sleep(300);
  for (const pid of pids) try { process.kill(pid, "SIGKILL"); } catch {}
}

async function measure(binary, args) {
  const home = mkdtempSync(path.join(os.tmpdir(), "tessera-bench-"));
  const env = { ...process.env, HOME: home, XDG_DATA_HOME: `${home}/data`, XDG_CACHE_HOME: `${home}/cache`,
    XDG_CONFIG_HOME: `${home}/config`, NO_AT_BRIDGE: "1" };
  delete env.XDG_RUNTIME_DIR;
  const started = process.hrtime.bigint();
  const child = spawn("dbus-run-session", ["--", binary, ...args], { env, stdio: ["ignore", "pipe", "ignore"] });
  try {
    const readyMs = await new Promise((resolve, reject) => {
      let text = "";
      const timer = setTimeout(() => reject(new Error(`${binary} did not report ready`)), 30000);
      child.stdout.on("data", (chunk) => {
        text += chunk;
        if (text.includes("page ready\n")) {
          clearTimeout(timer);
          resolve(Number(process.hrtime.bigint() - started) / 1e6);
        }
      });
      child.on("exit", () => reject(new Error(`${binary} exited early`)));
    });
    await sleep(settleMs);
    return { readyMs, ...memory(tree(child.pid)) };
  } finally {
    await endTree(child.pid);
    rmSync(home, { recursive: true, force: true });
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const samples = { tessera: [], floor: [] };
for (let i = 0; i < runs; i++) {
  // Alternate, so both see the same machine state.
  samples.floor.push(await measure(floor, []));
  samples.tessera.push(await measure(tessera, ["--report-ready"]));
}

const summary = {};
for (const [name, list] of Object.entries(samples)) {
  summary[name] = {
    readyMs: median(list.map((s) => s.readyMs)),
    rssMB: median(list.map((s) => s.rssMB)),
    pssMB: median(list.map((s) => s.pssMB)),
  };
}
const row = (label, s) =>
  `${label.padEnd(22)} ${s.readyMs.toFixed(0).padStart(7)} ms ${s.rssMB.toFixed(0).padStart(7)} MB RSS ${s.pssMB.toFixed(0).padStart(7)} MB PSS`;
console.log(`start → page ready, and memory of the process tree ${settleMs / 1000} s later (median of ${runs} runs)`);
console.log(row("bare WebKitGTK (floor)", summary.floor));
console.log(row("Tessera", summary.tessera));
console.log(
  `ratio Tessera / floor:  start ${(summary.tessera.readyMs / summary.floor.readyMs).toFixed(2)}x, ` +
    `RSS ${(summary.tessera.rssMB / summary.floor.rssMB).toFixed(2)}x, PSS ${(summary.tessera.pssMB / summary.floor.pssMB).toFixed(2)}x`,
);

// The floor the scale benchmark compares typing in Tessera's fields against.
const keys = await bareInputKeyTimes(floor);
console.log(
  `bare WebKitGTK input: key → character painted ${keys.median.toFixed(1)} ms (median of ${keys.samples.length} keys)`,
);
