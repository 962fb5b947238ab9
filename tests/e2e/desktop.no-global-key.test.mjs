// With the X11 key taken and no shortcut portal on the bus, Settings → Shortcuts names the
// command a desktop's keyboard settings can run instead.
import assert from "node:assert/strict";
import { describeApp } from "./lib/harness.mjs";
import { holdQuickAddKey } from "./lib/desktop-services.mjs";
import { commandHintShown } from "./lib/desktop-support.mjs";
import { onboardWithoutPassword } from "./page.support.mjs";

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
