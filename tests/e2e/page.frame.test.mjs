// The page's own window frame: dragging by the title bar and the maximise button's state.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { describeApp, sleep, waitFor } from "./lib/harness.mjs";
import { waitForText } from "./page.support.mjs";

const run = promisify(execFile);

async function windowPosition(app, id) {
  const { stdout } = await run("xdotool", ["getwindowgeometry", "--shell", id], { env: app.env });
  const value = (name) => Number(new RegExp(`^${name}=(-?\\d+)$`, "m").exec(stdout)[1]);
  return { x: value("X"), y: value("Y") };
}

describeApp("page: window frame", (app) => {
  app.test("a press and move in the title bar moves the window; the brand block does not", async (a) => {
    await waitForText(a, "Get Started");
    const id = await a.windowId();
    const before = await windowPosition(a, id);
    const xdo = (...args) => run("xdotool", args, { env: a.env });

    // On the brand block: no move.
    await xdo("mousemove", "--window", id, "60", "45", "mousedown", "1");
    await xdo("mousemove_relative", "--sync", "40", "30");
    await xdo("mouseup", "1");
    await sleep(500);
    assert.deepEqual(await windowPosition(a, id), before);

    // In the empty middle of the bar: the window follows the pointer.
    await xdo("mousemove", "--window", id, "600", "45", "mousedown", "1");
    await sleep(200);
    for (let step = 0; step < 8; step++) {
      await xdo("mousemove_relative", "--sync", "10", "8");
      await sleep(50);
    }
    await xdo("mouseup", "1");
    await waitFor(async () => {
      const after = await windowPosition(a, id);
      return after.x !== before.x || after.y !== before.y;
    }, { message: "the window to move" });
  });

  app.test("the middle button reads Restore while the window is maximised", async (a) => {
    const button = await a.browser.$('button[aria-label="Maximize"]');
    await button.waitForExist({ timeout: 30000 });
    await button.click();
    await a.browser.$('button[aria-label="Restore"]').waitForExist({ timeout: 30000 });
    await (await a.browser.$('button[aria-label="Restore"]')).click();
    await a.browser.$('button[aria-label="Maximize"]').waitForExist({ timeout: 30000 });
  });
});
