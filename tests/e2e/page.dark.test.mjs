// A desktop that prefers dark colours: "system" follows it from the first start, and the
// onboarding and unlock screens are drawn in the dark theme.
import assert from "node:assert/strict";
import { clickWhereSeen, describeApp, waitFor } from "./lib/harness.mjs";
import { clickButton, currentTheme, settledScreenshot, typeInto, waitForText } from "./page.support.mjs";

// Inherited by the test world, and through WebKitWebDriver by the app.
process.env.GTK_THEME = "Adwaita:dark";

describeApp("page: dark desktop", (app) => {
  app.test("the first start follows the desktop's dark preference", async (a) => {
    await waitForText(a, "Get Started");
    await waitFor(async () => (await currentTheme(a)) === "dark", { message: "the dark theme" });
    await settledScreenshot(a, "page onboarding welcome dark");
    await clickButton(a, "Get Started");
    await typeInto(a, 'input[placeholder="Enter your name"]', "Alan");
    await settledScreenshot(a, "page onboarding name dark");
    await clickButton(a, "Continue");
    await (await a.browser.$('button[role="switch"]')).click();
    await clickButton(a, "Set Password");
    await typeInto(a, 'input[placeholder="Enter password (min 4 characters)"]', "enigma");
    await typeInto(a, 'input[placeholder="Confirm password"]', "enigma");
    await settledScreenshot(a, "page onboarding password dark");
    await clickButton(a, "Complete Setup");
    await waitForText(a, "Welcome to Tessera!");
  });

  app.test("Lock & Logout leads to the unlock screen, drawn dark", async (a) => {
    const lock = await a.browser.$("button*=Lock & Logout");
    await lock.waitForExist({ timeout: 30000 });
    await clickWhereSeen(a.browser, lock);
    await waitForText(a, "Welcome back, Alan");
    assert.equal(await currentTheme(a), "dark");
    await settledScreenshot(a, "page unlock dark");
    await clickButton(a, "Forgot password?");
    await waitForText(a, "Hints will be revealed when timer ends");
    await settledScreenshot(a, "page unlock recovery dark");
    await typeInto(a, 'input[placeholder="Enter password"]', "enigma");
    await clickButton(a, "Unlock");
    await waitFor(() => a.inPage(() => !document.querySelector(".unlock-screen")), { message: "the workspace" });
  });
});
