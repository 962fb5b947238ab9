// The quick-add action on the session bus, through the tessera-quick-add command.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import path from "node:path";
import { promisify } from "node:util";
import { describeApp, repoRoot, waitFor } from "./lib/harness.mjs";
import { addLinkAddress, closeDialogs, commandHintShown, waitForAddLinkWith } from "./lib/desktop-support.mjs";
import { activeWindow, windowGeometry } from "./lib/x11.mjs";
import { onboardWithoutPassword } from "./page.support.mjs";

const run = promisify(execFile);
const quickAddCommand = path.join(repoRoot, "packaging/tessera-quick-add");

describeApp("desktop: the quick-add command", (app) => {
  app.test("brings the minimised window forward and opens Add Link with the clipboard's address", async (a) => {
    await onboardWithoutPassword(a, "Ada");
    const id = await a.windowId();
    await run("xdotool", ["windowminimize", id], { env: a.env });
    await waitFor(async () => !(await windowGeometry(a.env, id)).mapped, { message: "the window to minimise" });
    await a.setClipboard("  docs.example.org/guide  ");
    await run(quickAddCommand, [], { env: a.env });
    await waitFor(async () => (await windowGeometry(a.env, id)).mapped, { message: "the window to come back" });
    await waitFor(async () => (await activeWindow(a.env)) === id, { message: "the window to take the focus" });
    await waitForAddLinkWith(a, "docs.example.org/guide");
    await closeDialogs(a);
  });

  app.test("a second call while Add Link is open takes the newer clipboard address", async (a) => {
    await a.setClipboard("https://first.example/");
    await run(quickAddCommand, [], { env: a.env });
    await waitForAddLinkWith(a, "https://first.example/");
    await a.setClipboard("https://second.example/");
    await run(quickAddCommand, [], { env: a.env });
    await waitForAddLinkWith(a, "https://second.example/");
    await closeDialogs(a);
  });

  app.test("an action the bus name does not offer is refused by name", async (a) => {
    const call = run(
      "gdbus",
      ["call", "--session", "--dest", "com.ombrel.tessera", "--object-path", "/com/ombrel/tessera", "--method",
        "org.freedesktop.Application.ActivateAction", "erase-everything", "[]", "{}"],
      { env: a.env },
    );
    await assert.rejects(call, (error) => error.stderr.includes('Tessera has no action named "erase-everything"'));
    await assert.rejects(run(quickAddCommand, ["--now"], { env: a.env }), (error) => error.code === 2);
    assert.equal(await addLinkAddress(a), null);
  });

  app.test("Settings → Shortcuts shows no command line while the global key works", async (a) => {
    assert.equal(await commandHintShown(a), false);
  });
});
