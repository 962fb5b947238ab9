// First start through onboarding, the files it writes, and the unlock screen after a restart.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { describeApp, waitFor } from "./lib/harness.mjs";
import { clickButton, restartApp, settledScreenshot, typeInto, waitForText } from "./page.support.mjs";

// A 1×1 PNG.
const PNG_BASE64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

describeApp("page: onboarding and unlock", (app) => {
  app.test("first start shows the welcome step", async (a) => {
    await waitForText(a, "Get Started");
    await settledScreenshot(a, "page onboarding welcome");
  });

  app.test("onboarding with a profile image and a password writes both documents", async (a) => {
    await clickButton(a, "Get Started");
    await waitForText(a, "What's your name?");
    await typeInto(a, 'input[placeholder="Enter your name"]', "Ada Lovelace");
    const picture = path.join(a.home, "avatar.png");
    writeFileSync(picture, Buffer.from(PNG_BASE64, "base64"));
    await a.inPage(() => {
      const input = document.querySelector('input[type="file"]');
      input.hidden = false;
      input.style.display = "block";
    });
    await (await a.browser.$('input[type="file"]')).setValue(picture);
    await waitForText(a, "Change Image");
    await a.inPage(() => {
      const input = document.querySelector('input[type="file"]');
      input.hidden = true;
      input.style.display = "";
    });
    await settledScreenshot(a, "page onboarding name");
    await clickButton(a, "Continue");

    await waitForText(a, "Secure your app?");
    await (await a.browser.$('button[role="switch"]')).click();
    await waitForText(a, "Your password will be securely hashed using Argon2id.");
    await settledScreenshot(a, "page onboarding lock");
    await clickButton(a, "Set Password");

    await waitForText(a, "Create a password");
    await typeInto(a, 'input[placeholder="Enter password (min 4 characters)"]', "correct horse");
    await typeInto(a, 'input[placeholder="Confirm password"]', "correct horse");
    await typeInto(a, "textarea", "  the famous comic  ");
    await settledScreenshot(a, "page onboarding password");
    await clickButton(a, "Complete Setup");

    await waitFor(async () => (await a.dataFileExists("data/secrets.json")) && (await a.dataFileExists("data/app.json")), {
      message: "both documents on disk",
    });
    await waitForText(a, "Welcome to Tessera!");
    const appData = JSON.parse(await a.readDataFile("data/app.json"));
    const secrets = JSON.parse(await a.readDataFile("data/secrets.json"));

    assert.equal(appData.profile.displayName, "Ada Lovelace");
    assert.equal(appData.profile.onboardingCompleted, true);
    assert.ok(appData.profile.avatarLocalPath.startsWith(`${a.dataDir}/images/profile/`));
    assert.ok(await a.dataFileExists(path.relative(a.dataDir, appData.profile.avatarLocalPath)));
    assert.deepEqual(appData.settings, { theme: "system", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false });
    assert.equal(appData.categories.length, 1);
    assert.equal(appData.categories[0].name, "General");
    assert.equal(appData.categories[0].position, 0);
    assert.equal(appData.categories[0].isLocked, false);
    assert.equal("icon" in appData.categories[0], false);
    assert.match(appData.categories[0].id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.deepEqual(appData.links, []);

    assert.equal(secrets.appPasswordHash.hash.length, 97);
    assert.match(secrets.appPasswordHash.hash, /^\$argon2id\$v=19\$m=19456,t=2,p=1\$/);
    assert.equal(secrets.appPasswordHash.salt, "");
    assert.equal(secrets.appLockEnabled, true);
    assert.equal(secrets.passwordHint, "the famous comic");
    assert.equal(secrets.passwordLength, 13);
    assert.match(secrets.passwordCreatedAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.notEqual(secrets.encryptionKeyId, "");
    assert.equal(Object.keys(secrets).join(","),
      "appPasswordHash,appLockEnabled,passwordHint,passwordLength,passwordCreatedAt,categoryPasswordHashes,sensitiveFieldValues,encryptionKeyId");
    assert.equal(await a.readDataFile("data/app.json"), JSON.stringify(appData, null, 2));
  });

  app.test("after a restart the unlock screen refuses a wrong password and opens with the right one", async (a) => {
    await restartApp(a);
    await waitForText(a, "Welcome back, Ada Lovelace");
    await settledScreenshot(a, "page unlock");
    await typeInto(a, 'input[placeholder="Enter password"]', "wrong horse");
    await clickButton(a, "Unlock");
    await waitForText(a, "Incorrect password. Please try again.");
    assert.equal(await (await a.browser.$('input[placeholder="Enter password"]')).getValue(), "");
    await settledScreenshot(a, "page unlock wrong password");

    await clickButton(a, "Forgot password?");
    await waitForText(a, "Hints will be revealed when timer ends");
    await settledScreenshot(a, "page unlock recovery");

    await typeInto(a, 'input[placeholder="Enter password"]', "correct horse");
    await a.browser.keys("Enter");
    await waitFor(() => a.inPage(() => !document.body.innerText.includes("Unlock workspace")), { message: "the workspace" });
  });
});
