// Stand-ins for what a desktop session offers and this machine cannot run: the portal service
// (xdg-desktop-portal) and another program holding the global key.
import path from "node:path";
import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";
import { waitFor } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// Debian's own Python, which has the python3-gi and python3-xlib packages.
const debianPython = "/usr/bin/python3";

function collectLines(stream, onLine) {
  let text = "";
  stream.setEncoding("utf8").on("data", (chunk) => {
    text += chunk;
    let end;
    while ((end = text.indexOf("\n")) >= 0) {
      onLine(text.slice(0, end));
      text = text.slice(end + 1);
    }
  });
}

// Starts the stand-in portal on the world's bus. `calls` fills with the requests it receives;
// `setColorScheme(n)` and `activate(id)` make it signal as a desktop would.
export async function startStandInPortal(world, args = []) {
  const child = spawn(debianPython, [path.join(here, "stand-in-portal.py"), ...args], {
    env: world.env,
    stdio: ["pipe", "pipe", "inherit"],
  });
  world.processes.push(child);
  const portal = {
    ready: false,
    calls: [],
    send: (command) => child.stdin.write(`${JSON.stringify(command)}\n`),
    setColorScheme: (value) => portal.send({ colorScheme: value }),
    activate: (id) => portal.send({ activate: id }),
  };
  collectLines(child.stdout, (line) => {
    if (line === "ready") portal.ready = true;
    else portal.calls.push(JSON.parse(line));
  });
  await waitFor(() => portal.ready, { message: "the stand-in portal on the bus" });
  return portal;
}

// Another program's grab of Ctrl+Shift+L on the display, so Tessera's own grab fails.
export async function holdQuickAddKey(world) {
  const child = spawn(debianPython, [path.join(here, "grab-quick-add-key.py")], { env: world.env, stdio: ["ignore", "pipe", "pipe"] });
  world.processes.push(child);
  let grabbed = false;
  let failure = "";
  collectLines(child.stdout, (line) => (grabbed ||= line === "grabbed"));
  child.stderr.setEncoding("utf8").on("data", (chunk) => (failure += chunk));
  await waitFor(() => grabbed || failure, { message: "the key grab of another program" });
  if (!grabbed) throw new Error(`could not hold Ctrl+Shift+L: ${failure}`);
}
