// The desktop's dark style from the Settings portal (a stand-in service on the test's bus),
// followed live by the theme "System".
import { describeApp, sleep, waitFor } from "./lib/harness.mjs";
import { startStandInPortal } from "./lib/desktop-services.mjs";
import { currentTheme, waitForText } from "./page.support.mjs";

// The desktop's theme must not decide here: the preference comes through the portal.
delete process.env.GTK_THEME;

let settingsPortal;
describeApp(
  "desktop: dark style from the Settings portal",
  (app) => {
    app.test("the theme System follows the desktop's color scheme while the app runs", async (a) => {
      // The web view reports a media-query change in its next rendering update, which this
      // virtual display runs only when asked for a picture: one is taken before each look.
      const themeAfterFrame = async () => {
        await Promise.race([a.browser.takeScreenshot(), sleep(10000)]).catch(() => {});
        return currentTheme(a);
      };
      await waitForText(a, "Get Started");
      await waitFor(async () => (await themeAfterFrame()) === "dark", { timeout: 40000, message: "the dark style read at start" });
      // 2: prefers light; 1: prefers dark; 0: no preference, which is GTK's own (light here).
      for (const [scheme, theme] of [[2, "light"], [1, "dark"], [0, "light"]]) {
        settingsPortal.setColorScheme(scheme);
        await waitFor(async () => (await themeAfterFrame()) === theme, {
          timeout: 40000,
          interval: 500,
          message: `${theme} after color-scheme ${scheme}`,
        });
      }
    });
  },
  { prepare: async (world) => (settingsPortal = await startStandInPortal(world, ["--color-scheme", "1", "--no-shortcuts"])) },
);
