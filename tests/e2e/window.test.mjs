// The main window as the system sees it, and the global quick-add key.
import assert from "node:assert/strict";
import { describeApp, waitFor, sleep } from "./lib/harness.mjs";
import { activeWindow, resizeWindow, screenSize, windowGeometry, windowProperty } from "./lib/x11.mjs";
import { seedDocuments } from "./page.support.mjs";

const failureLine =
  "Global shortcut CmdOrCtrl+Shift+L, unavailable (in-app shortcuts still work): the key combination is already taken by another program\n";

function waitForExit(a, timeout = 10000) {
  return waitFor(() => {
    try {
      process.kill(a.pid, 0);
      return false;
    } catch {
      return true;
    }
  }, { timeout, message: "the app to exit" });
}

describeApp("main window", (app) => {
  app.test("opens centred at 1200x750 without a system title bar", async (a) => {
    const id = await a.windowId();
    const screen = await screenSize(a.env);
    const geometry = await windowGeometry(a.env, id);
    assert.deepEqual(geometry, {
      x: Math.floor((screen.width - 1200) / 2),
      y: Math.floor((screen.height - 750) / 2),
      width: 1200,
      height: 750,
      mapped: true,
    });
    assert.match(await windowProperty(a.env, id, "_MOTIF_WM_HINTS"), /= 0x2, 0x0,/);
    assert.match(await windowProperty(a.env, id, "_NET_FRAME_EXTENTS"), /= 0, 0, 0, 0$/);
    assert.match(await windowProperty(a.env, id, "WM_NAME"), /"Tessera"/);
    assert.match(await windowProperty(a.env, id, "_NET_WM_ICON"), /Icon \(32 x 32\)/);
  });

  app.test("cannot be made smaller than 900x560", async (a) => {
    const id = await a.windowId();
    await resizeWindow(a.env, id, 500, 300);
    await waitFor(async () => (await windowGeometry(a.env, id)).width !== 1200, { message: "the resize" });
    const shrunk = await windowGeometry(a.env, id);
    assert.deepEqual([shrunk.width, shrunk.height], [900, 560]);
    await resizeWindow(a.env, id, 1000, 600);
    await waitFor(async () => (await windowGeometry(a.env, id)).width === 1000, { message: "a larger size" });
  });

  app.test("window control from the page: maximise, query, restore, resized events", async (a) => {
    await a.recordHostEvents();
    assert.deepEqual(await a.invoke("shell.window.isMaximized"), { ok: true, value: false });
    assert.deepEqual(await a.invoke("shell.window.toggleMaximize"), { ok: true, value: null });
    await waitFor(async () => (await a.invoke("shell.window.isMaximized")).value === true, { message: "maximised" });
    await a.invoke("shell.window.toggleMaximize");
    await waitFor(async () => (await a.invoke("shell.window.isMaximized")).value === false, { message: "restored" });
    const resized = (await a.hostEvents()).filter((e) => e.name === "tessera://window-resized");
    assert.ok(resized.some((e) => e.payload.maximized === true), JSON.stringify(resized));
    assert.deepEqual(await a.invoke("shell.window.startResizing", { edge: "middle" }), {
      ok: false,
      failure: "unknown window edge: middle",
    });
  });

  app.test("Ctrl+Shift+L brings a minimised window back and the page gets the event", async (a) => {
    const id = await a.windowId();
    await a.recordHostEvents();
    await a.invoke("shell.window.minimize");
    await waitFor(async () => !(await windowGeometry(a.env, id)).mapped, { message: "the window to be minimised" });

    await a.pressKeys("ctrl+shift+l");
    await waitFor(async () => (await windowGeometry(a.env, id)).mapped, { message: "the window to come back" });
    await waitFor(async () => (await activeWindow(a.env)) === id, { message: "the window to take the focus" });
    const events = await waitFor(async () => {
      const all = (await a.hostEvents()).filter((e) => e.name === "ombrel://global-add-link");
      return all.length ? all : null;
    }, { message: "the quick-add event" });
    assert.deepEqual(events, [{ name: "ombrel://global-add-link", payload: null }]);
  });

  app.test("a second process reports the taken hot key and keeps running", async (a) => {
    const second = a.spawnSecondInstance();
    await waitFor(() => second.stderrText.includes("Global shortcut"), { timeout: 20000, message: "the failure line" });
    assert.ok(second.stderrText.split(/(?<=\n)/).includes(failureLine), second.stderrText);
    await sleep(1000);
    assert.equal(second.exitCode, null, "the second process ended");

    // The second window now covers the first; the combination still reaches the first process,
    // which comes to the front.
    const first = await a.windowId();
    await waitFor(async () => (await activeWindow(a.env)) !== first, { message: "the second window to take the focus" });
    await a.recordHostEvents();
    const before = (await a.hostEvents()).length;
    await a.pressKeys("ctrl+shift+l");
    await waitFor(async () => (await a.hostEvents()).length > before, { message: "the event in the first process" });
    await waitFor(async () => (await activeWindow(a.env)) === first, { message: "the first window in front" });
  });

  app.test("closing from the page ends the process", async (a) => {
    // The WebDriver session goes with the window, so this script's own answer may be lost.
    await a
      .inPage(() => {
        window.webkit.messageHandlers.tessera.postMessage({ cmd: "shell.window.close", args: {} });
        return true;
      })
      .catch(() => {});
    await waitForExit(a);
  });
});

// A workspace large enough that its save is written in pieces over several moments.
function largeWorkspace(count) {
  const now = "2026-01-01T00:00:00.000Z";
  const category = "9b2f3c1e-0000-4000-8000-000000000001";
  return {
    profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
    settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
    categories: [{ id: category, name: "General", position: 0, isLocked: false, createdAt: now, updatedAt: now }],
    links: Array.from({ length: count }, (_, i) => ({
      id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
      name: `Link ${i}`,
      url: `https://example.org/${i}`,
      description: "A link among many",
      categoryId: category,
      position: i,
      pinned: false,
      visitCount: 0,
      extraFields: [],
      createdAt: now,
      updatedAt: now,
      lastOpenedAt: "",
    })),
  };
}

describeApp("main window closed by the window manager", (app) => {
  app.test("waits for a save under way, then ends the process", async (a) => {
    await seedDocuments(a, largeWorkspace(20000));
    await waitFor(() => a.browser.execute(() => Boolean(document.querySelector(".link-card"))), { message: "the first card" });
    await a.inPage(() => document.querySelector('.link-card button[aria-label="Link options"]').click());
    await waitFor(() => a.browser.execute(() => [...document.querySelectorAll("[role=menuitem]")].some((m) => m.textContent.trim() === "Pin")), {
      message: "the link menu",
    });
    // The pin starts a save and the window manager's close (openbox's Alt+F4) follows at once.
    await a.inPage(() => [...document.querySelectorAll("[role=menuitem]")].find((m) => m.textContent.trim() === "Pin").click());
    await a.pressKeys("alt+F4");
    await waitForExit(a, 30000);
    const saved = JSON.parse(await a.readDataFile("data/app.json"));
    assert.equal(saved.links.length, 20000);
    assert.equal(saved.links.filter((link) => link.pinned).length, 1);
  });
});
