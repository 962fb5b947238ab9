// The GlobalShortcuts portal, used where the X11 key grab fails (here: another program holds
// Ctrl+Shift+L). The real portal service cannot run here; a stand-in records the requests.
import assert from "node:assert/strict";
import { describeApp, waitFor } from "./lib/harness.mjs";
import { holdQuickAddKey, startStandInPortal } from "./lib/desktop-services.mjs";
import { closeDialogs, commandHintShown, waitForAddLinkWith } from "./lib/desktop-support.mjs";
import { onboardWithoutPassword } from "./page.support.mjs";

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
