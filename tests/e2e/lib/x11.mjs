// Reading X window state for window tests (xwininfo, xprop, xdotool).
import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);

export async function windowGeometry(env, windowId) {
  const { stdout } = await run("xwininfo", ["-id", windowId], { env });
  const number = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(stdout)[1]);
  return {
    x: number("Absolute upper-left X"),
    y: number("Absolute upper-left Y"),
    width: number("Width"),
    height: number("Height"),
    mapped: /Map State:\s+IsViewable/.test(stdout),
  };
}

export async function screenSize(env) {
  const { stdout } = await run("xwininfo", ["-root"], { env });
  return { width: Number(/Width:\s+(\d+)/.exec(stdout)[1]), height: Number(/Height:\s+(\d+)/.exec(stdout)[1]) };
}

export async function windowProperty(env, windowId, name) {
  const { stdout } = await run("xprop", ["-id", windowId, name], { env });
  return stdout.trim();
}

export async function activeWindow(env) {
  const { stdout } = await run("xdotool", ["getactivewindow"], { env });
  return stdout.trim();
}

export async function resizeWindow(env, windowId, width, height) {
  await run("xdotool", ["windowsize", windowId, String(width), String(height)], { env });
}

// Visible X windows of a process (its main window, dialogs).
export async function visibleWindows(env, pid) {
  try {
    const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--pid", String(pid), "--name", "."], { env });
    return stdout.trim().split("\n").filter(Boolean);
  } catch {
    return [];
  }
}
