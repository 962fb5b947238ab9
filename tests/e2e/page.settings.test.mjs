// The settings workspace: each section in both themes, the app lock switched on and off,
// and a theme choice that survives a restart.
import assert from "node:assert/strict";
import { describeApp, waitFor } from "./lib/harness.mjs";
import {
  clickButton,
  clickWithin,
  currentTheme,
  onboardWithoutPassword,
  openSection,
  openSettings,
  restartApp,
  settledScreenshot,
  typeInto,
  waitForText,
} from "./page.support.mjs";

const SECTIONS = ["Profile", "Security", "Appearance", "Data", "Shortcuts", "Resources"];

async function pickTheme(app, label, theme) {
  await openSection(app, "Appearance");
  await clickWithin(app, '.option-row[aria-label="Theme"]', label);
  await waitFor(async () => (await currentTheme(app)) === theme, { message: `the ${theme} theme` });
  await waitForText(app, "Theme updated");
}

describeApp("page: settings", (app) => {
  app.test("every section looks finished in both themes", async (a) => {
    await onboardWithoutPassword(a, "Grace Hopper");
    await openSettings(a);
    for (const [label, theme] of [["Dark", "dark"], ["Light", "light"]]) {
      await pickTheme(a, label, theme);
      for (const section of SECTIONS) {
        await openSection(a, section);
        await settledScreenshot(a, `page settings ${section} ${theme}`, { wait: 2000 });
      }
    }
  });

  app.test("enabling the app lock shows the unlock screen, and disabling it returns to the workspace", async (a) => {
    await openSection(a, "Security");
    await clickButton(a, "Enable");
    await waitForText(a, "Set a password to protect the app on every launch.");
    await clickButton(a, "Enable Lock");
    await waitForText(a, "Password is required");
    await waitForText(a, "Please confirm password");
    await typeInto(a, 'input[placeholder="Enter password"]', "tessera!");
    await typeInto(a, 'input[placeholder="Confirm password"]', "tessera!");
    await settledScreenshot(a, "page settings Security enable form");
    await clickButton(a, "Enable Lock");

    await waitForText(a, "Unlock workspace");
    // The screen changes at once; the save follows after the next frame.
    await waitFor(async () => JSON.parse(await a.readDataFile("data/secrets.json")).appLockEnabled === true, { message: "the lock saved" });
    const secrets = JSON.parse(await a.readDataFile("data/secrets.json"));
    assert.equal(secrets.appPasswordHash.hash.length, 97);
    assert.equal(secrets.passwordLength, 8);
    assert.equal(secrets.passwordHint, null);

    await typeInto(a, 'input[placeholder="Enter password"]', "tessera!");
    await clickButton(a, "Unlock");
    await openSettings(a);
    await openSection(a, "Security");
    await waitForText(a, "App Lock (Enabled)");
    await clickButton(a, "Disable");
    await waitForText(a, "Disable App Lock");
    await settledScreenshot(a, "page settings Security disable confirmation");
    await clickButton(a, "Continue");
    await typeInto(a, 'input[placeholder="Enter current password"]', "wrong");
    await clickButton(a, "Disable Lock");
    await waitForText(a, "Incorrect password");
    await typeInto(a, 'input[placeholder="Enter current password"]', "tessera!");
    await clickButton(a, "Disable Lock");
    await waitForText(a, "App lock disabled");
    await waitFor(async () => JSON.parse(await a.readDataFile("data/secrets.json")).appLockEnabled === false, {
      message: "the lock switched off on disk",
    });
    const after = JSON.parse(await a.readDataFile("data/secrets.json"));
    assert.equal(after.appPasswordHash.hash, secrets.appPasswordHash.hash);
    await waitFor(() => a.browser.execute(() => !document.querySelector(".settings-screen")), { message: "the workspace" });
  });

  app.test("a theme choice survives a restart", async (a) => {
    await openSettings(a);
    await pickTheme(a, "Dark", "dark");
    await waitFor(async () => JSON.parse(await a.readDataFile("data/app.json")).settings.theme === "dark", {
      message: "the theme on disk",
    });
    await restartApp(a);
    await waitFor(async () => (await currentTheme(a)) === "dark" && (await a.browser.execute(() => !!document.querySelector(".app-frame"))), {
      message: "the dark theme after the restart",
    });
    await settledScreenshot(a, "page workspace after restart dark");
  });
});
