// Tessera among the desktop's own services: the quick-add action on the session bus and the
// command that calls it, the GlobalShortcuts portal where the key cannot be grabbed, and the
// desktop's dark style from the Settings portal. The portal is a stand-in on the test's bus.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import path from "node:path";
import { promisify } from "node:util";
import { describeApp, repoRoot, waitFor } from "./lib/harness.mjs";
import { holdQuickAddKey, startStandInPortal } from "./lib/desktop-services.mjs";
import { activeWindow, windowGeometry } from "./lib/x11.mjs";
import { currentTheme, onboardWithoutPassword, openSection, openSettings, waitForText } from "./page.support.mjs";

const run = promisify(execFile);
const quickAddCommand = path.join(repoRoot, "packaging/tessera-quick-add");
// The desktop's theme must not decide here: these tests give the preference through the portal.
delete process.env.GTK_THEME;

const addLinkAddress = (a) =>
  a.inPage(() => {
    const dialog = [...document.querySelectorAll('div[role="dialog"]')].find((d) => d.querySelector("h2")?.textContent === "Add Link");
    return dialog?.querySelector('input[placeholder="e.g. example.com"]')?.value ?? null;
  });

async function waitForAddLinkWith(a, address) {
  await waitFor(async () => (await addLinkAddress(a)) === address, { timeout: 30000, message: `Add Link with ${address}` });
}

async function closeDialogs(a) {
  await a.browser.keys("Escape");
  await waitFor(async () => (await addLinkAddress(a)) === null, { message: "Add Link to close" });
}

async function commandHintShown(a) {
  await openSettings(a);
  await openSection(a, "Shortcuts");
  await waitForText(a, "Cross-platform behavior");
  return a.inPage(() => document.body.textContent.includes("bind the command tessera-quick-add"));
}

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

let portal;
describeApp(
  "desktop: the shortcut portal where the key is taken",
  (app) => {
    app.test("binds Ctrl+Shift+L in a session of its own", async () => {
      const bind = await waitFor(() => portal.calls.find((c) => c.call === "BindShortcuts"), { message: "the bind request" });
      const session = portal.calls.find((c) => c.call === "CreateSession");
      assert.ok(session, "no session was created before binding");
      assert.equal(bind.session, session.session);
      assert.deepEqual(bind.shortcuts.map(({ id, preferred_trigger }) => ({ id, preferred_trigger })), [
        { id: "quick-add", preferred_trigger: "CTRL+SHIFT+l" },
      ]);
      assert.ok(bind.shortcuts[0].description.length > 0, "the desktop shows the shortcut without a description");
    });

    app.test("its Activated signal opens Add Link with the clipboard's address", async (a) => {
      await onboardWithoutPassword(a, "Ada");
      await a.setClipboard("https://portal.example/read-later");
      portal.activate("another-shortcut");
      portal.activate("quick-add");
      await waitForAddLinkWith(a, "https://portal.example/read-later");
      await closeDialogs(a);
    });

    app.test("Settings → Shortcuts shows no command line: the portal holds the key", async (a) => {
      assert.equal(await commandHintShown(a), false);
    });
  },
  {
    prepare: async (world) => {
      await holdQuickAddKey(world);
      portal = await startStandInPortal(world);
    },
  },
);

describeApp(
  "desktop: no way to hold the global key",
  (app) => {
    app.test("Settings → Shortcuts offers the quick-add command instead", async (a) => {
      await onboardWithoutPassword(a, "Ada");
      assert.equal(await commandHintShown(a), true);
    });
  },
  { prepare: (world) => holdQuickAddKey(world) },
);

let settingsPortal;
describeApp(
  "desktop: dark style from the Settings portal",
  (app) => {
    app.test("the theme System follows the desktop's color scheme while the app runs", async (a) => {
      await waitForText(a, "Get Started");
      await waitFor(async () => (await currentTheme(a)) === "dark", { message: "the dark style read at start" });
      // 2: prefers light; 1: prefers dark; 0: no preference, which is GTK's own (light here).
      for (const [scheme, theme] of [[2, "light"], [1, "dark"], [0, "light"]]) {
        settingsPortal.setColorScheme(scheme);
        await waitFor(async () => (await currentTheme(a)) === theme, { message: `${theme} after color-scheme ${scheme}` });
      }
    });
  },
  { prepare: async (world) => (settingsPortal = await startStandInPortal(world, ["--color-scheme", "1", "--no-shortcuts"])) },
);
