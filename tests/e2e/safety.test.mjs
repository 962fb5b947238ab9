// Safer daily use through the real binary: undoing deletes, copied secrets leaving the real X
// clipboard, and locking after idle time or when the screen locks (a signal on the test's bus).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { describeApp, waitFor, sleep } from "./lib/harness.mjs";
import { openSection, openSettings, seedDocuments } from "./page.support.mjs";

const run = promisify(execFile);
const now = "2026-01-01T00:00:00.000Z";
const ids = {
  general: "9b2f3c1e-0000-4000-8000-000000000001",
  work: "9b2f3c1e-0000-4000-8000-000000000002",
  mail: "9b2f3c1e-0000-4000-8000-000000000011",
  docs: "9b2f3c1e-0000-4000-8000-000000000012",
  wiki: "9b2f3c1e-0000-4000-8000-000000000013",
  field: "9b2f3c1e-0000-4000-8000-000000000021",
};
const picture = "images/links/mail.png";
const onePixelPng = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==";

const category = (id, name, position) => ({ id, name, position, isLocked: false, createdAt: now, updatedAt: now });
const link = (id, categoryId, name, position, extra = {}) => ({
  id,
  categoryId,
  name,
  url: `https://${name.toLowerCase()}.example`,
  description: "",
  faviconLocalPath: "",
  faviconRemoteUrl: "",
  customImageLocalPath: "",
  position,
  pinned: false,
  visitCount: 0,
  lastOpenedAt: "",
  createdAt: now,
  updatedAt: now,
  extraFields: [],
  ...extra,
});

function workspace(a, settings = {}) {
  return {
    profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
    settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false, ...settings },
    categories: [category(ids.general, "General", 0), category(ids.work, "Work", 1)],
    links: [
      link(ids.docs, ids.general, "Docs", 0),
      link(ids.mail, ids.work, "Mail", 3, {
        visitCount: 5,
        lastOpenedAt: now,
        customImageLocalPath: a.dataPath(picture),
        extraFields: [{ id: ids.field, linkId: ids.mail, label: "Password", isSensitive: true, value: "", createdAt: now, updatedAt: now }],
      }),
      link(ids.wiki, ids.work, "Wiki", 4),
    ],
  };
}

async function passwordSecrets(a, password) {
  const hash = await a.invoke("hash_password", { password });
  assert.equal(hash.ok, true);
  return {
    appPasswordHash: { hash: hash.value.hash, salt: "" },
    appLockEnabled: true,
    passwordHint: null,
    passwordLength: password.length,
    passwordCreatedAt: now,
    categoryPasswordHashes: {},
    sensitiveFieldValues: {},
    encryptionKeyId: "",
  };
}

const seed = seedDocuments;

const readJson = async (a, file) => JSON.parse(await a.readDataFile(file));
const $ = (a, selector) => a.browser.$(selector);
const dialog = (a, title) => $(a, `//div[@role="dialog"][.//h2[normalize-space()="${title}"]]`);
const cardNames = (a) =>
  a.browser.execute(() => [...document.querySelectorAll(".link-card, .link-row")].map((el) => el.getAttribute("aria-label")));

async function press(a, element) {
  await element.waitForExist({ timeout: 20000 });
  await a.browser.execute((el) => el.click(), element);
}

async function clickButton(a, text, scope = null) {
  await press(a, await (scope ?? a.browser).$(`.//button[normalize-space()="${text}"]`));
}

async function type(a, selector, text) {
  const field = await $(a, selector);
  await field.waitForExist({ timeout: 20000 });
  await a.browser.execute((el) => el.focus(), field);
  await field.addValue(text);
}

async function unlock(a, password) {
  await type(a, 'input[placeholder="Enter password"]', password);
  await clickButton(a, "Unlock");
  await waitFor(() => a.browser.execute(() => Boolean(document.querySelector(".workspace"))), { message: "the workspace" });
}

const lockScreenShown = (a) => a.browser.execute(() => Boolean(document.querySelector('input[placeholder="Enter password"]')) && !document.querySelector(".workspace"));

async function openCardMenu(a, name, item) {
  const card = await $(a, `article[aria-label="${name}"]`);
  await press(a, await card.$('button[aria-label="Link options"]'));
  await clickButton(a, item, await $(a, 'div[role="menu"]'));
}

async function undoFromToast(a, message) {
  await press(a, await $(a, `//*[contains(@class,"toast-with-action")][span[normalize-space()='${message}']]/button[normalize-space()="Undo"]`));
}

// Undefined fields would vanish in the file; compare what a save writes.
const asStored = (value) => JSON.parse(JSON.stringify(value));

describeApp("undo a delete", (app) => {
  app.test("a deleted link comes back exactly, and its picture stays", async (a) => {
    assert.equal((await a.invoke("save_file_bytes", { path: a.dataPath(picture), base64Data: onePixelPng })).ok, true);
    const original = workspace(a);
    await seed(a, original);
    await openCardMenu(a, "Mail", "Delete");
    await clickButton(a, "Delete", await dialog(a, "Delete Link"));
    await waitFor(async () => !(await cardNames(a)).includes("Mail"), { message: "the card to go" });
    await undoFromToast(a, "Link deleted");
    await waitFor(async () => (await cardNames(a)).includes("Mail"), { message: "the card to come back" });
    await waitFor(async () => (await readJson(a, "data/app.json")).links.length === 3, { message: "the restored link on disk" });
    assert.deepEqual(await readJson(a, "data/app.json"), asStored(original));
    assert.equal(await a.dataFileExists(picture), true);
  });

  app.test("a category deleted with its links comes back with them; without undo the picture goes later", async (a) => {
    const original = workspace(a);
    await seed(a, original);
    const deleteWork = async () => {
      const row = await $(a, `//div[contains(@class,"category-row")][.//span[normalize-space()="Work"]]`);
      await press(a, await row.$('button[aria-label="Category options"]'));
      await clickButton(a, "Delete", await $(a, 'div[role="menu"]'));
      await clickButton(a, "Delete links and category", await dialog(a, "Delete Category"));
      await waitFor(async () => (await readJson(a, "data/app.json")).categories.length === 1, { message: "the delete on disk" });
    };
    await deleteWork();
    await undoFromToast(a, 'Deleted "Work" and its 2 link(s)');
    await waitFor(async () => (await readJson(a, "data/app.json")).categories.length === 2, { message: "the undo on disk" });
    assert.deepEqual(await readJson(a, "data/app.json"), asStored(original));
    await waitFor(async () => (await cardNames(a)).length === 3, { message: "all three cards" });

    await deleteWork();
    assert.equal(await a.dataFileExists(picture), true, "the picture waits for the undo time");
    await waitFor(async () => !(await a.dataFileExists(picture)), { timeout: 40000, message: "the picture to go" });
  });
});

// A read waits for ever when the clipboard's owner lets go of it during the read (the app
// clearing a copied secret), so it gives up after a while; the clipboard is then unknown (null),
// not empty, and the caller reads again.
const XCLIP_PATIENCE_MS = 3000;
const xclip = (a, ...args) =>
  run("xclip", ["-selection", "clipboard", ...args], { env: a.env, timeout: XCLIP_PATIENCE_MS }).then((r) => r.stdout);
const clipboardText = (a) => xclip(a, "-o").catch((error) => (error.killed ? null : ""));

describeApp("copied secrets", (app) => {
  const clearAfterSeconds = 4;

  async function copySecretFromDetails(a) {
    await openCardMenu(a, "Mail", "View Details");
    const details = await dialog(a, "Link Details");
    await waitFor(async () => (await details.getText()).includes("••••••••"), { message: "the masked value" });
    await press(a, await details.$('button[title="Copy"]'));
    await waitFor(async () => (await clipboardText(a)) === "hunter2-secret", { message: "the copied secret" });
  }

  app.test("a copied secret is marked for clipboard managers and gone after the chosen time", async (a) => {
    const key = await a.invoke("init_encryption_key", {});
    assert.equal(key.ok, true);
    const sealed = await a.invoke("encrypt_value", { key: key.value.key, plaintext: "hunter2-secret" });
    assert.equal(sealed.ok, true);
    await seed(a, workspace(a, { clearClipboardAfterSeconds: clearAfterSeconds }), {
      appPasswordHash: null,
      appLockEnabled: false,
      passwordHint: null,
      passwordLength: null,
      passwordCreatedAt: null,
      categoryPasswordHashes: {},
      sensitiveFieldValues: { [ids.field]: sealed.value },
      encryptionKeyId: key.value.key_id,
    });
    await copySecretFromDetails(a);
    assert.match(await xclip(a, "-t", "TARGETS", "-o"), /^x-kde-passwordManagerHint$/m);
    assert.equal(await xclip(a, "-t", "x-kde-passwordManagerHint", "-o"), "secret");
    await waitFor(async () => (await clipboardText(a)) === "", { timeout: 30000, message: "the clipboard to be cleared" });
    await a.browser.keys("Escape");
  });

  app.test("a different text copied meanwhile is left alone", async (a) => {
    await copySecretFromDetails(a);
    await a.browser.keys("Escape");
    await a.setClipboard("my own note");
    await sleep((clearAfterSeconds + 4) * 1000);
    assert.equal(await clipboardText(a), "my own note");
  });
});

describeApp("lock when away", (app) => {
  app.test("Security settings store the lock choices in app.json", async (a) => {
    await seed(a, workspace(a), await passwordSecrets(a, "open sesame"));
    await unlock(a, "open sesame");
    await openSettings(a);
    await openSection(a, "Security");
    const autoLock = await $(a, 'select[aria-label="Lock automatically"]');
    await autoLock.waitForExist({ timeout: 20000 });
    await autoLock.selectByVisibleText("after 1 minute");
    await waitFor(async () => (await readJson(a, "data/app.json")).settings.autoLockMinutes === 1, { message: "the idle time on disk" });
    // The choices stay disabled until the page has finished the first save, not only until
    // its text is on disk.
    await waitFor(() => a.browser.execute(() => {
      const button = [...document.querySelectorAll('button[role="switch"]')].find(
        (b) => document.getElementById(b.getAttribute("aria-labelledby"))?.textContent === "Lock when the screen locks",
      );
      return Boolean(button) && !button.disabled;
    }), { message: "the screen-lock switch to be enabled" });
    await a.browser.execute(() =>
      [...document.querySelectorAll('button[role="switch"]')]
        .find((b) => document.getElementById(b.getAttribute("aria-labelledby"))?.textContent === "Lock when the screen locks")
        .click(),
    );
    await waitFor(async () => (await readJson(a, "data/app.json")).settings.lockOnScreenLock === true, { message: "the screen-lock choice on disk" });
  });

  app.test("the unlock screen appears after the idle time from the settings", async (a) => {
    // 0.05 minutes: a document may hold a shorter time than the settings offer.
    await seed(a, workspace(a, { autoLockMinutes: 0.05 }), await passwordSecrets(a, "open sesame"));
    await unlock(a, "open sesame");
    await waitFor(() => lockScreenShown(a), { timeout: 30000, message: "the unlock screen" });
  });

  app.test("the screen saver's ActiveChanged(true) on the session bus locks at once", async (a) => {
    await seed(a, workspace(a, { lockOnScreenLock: true }), await passwordSecrets(a, "open sesame"));
    await unlock(a, "open sesame");
    await openCardMenu(a, "Docs", "Edit");
    await type(a, 'input[placeholder="e.g. Google, GitHub"]', " half typed");
    await run(
      "gdbus",
      ["emit", "--session", "--object-path", "/org/freedesktop/ScreenSaver", "--signal", "org.freedesktop.ScreenSaver.ActiveChanged", "true"],
      { env: a.env },
    );
    await waitFor(() => lockScreenShown(a), { message: "the unlock screen" });
    assert.equal((await readJson(a, "data/app.json")).links.find((l) => l.id === ids.docs).name, "Docs");
    await unlock(a, "open sesame");
    // The test build's update server may offer an update; that dialog is not part of this.
    const dialogs = await a.browser.execute(() =>
      [...document.querySelectorAll('div[role="dialog"]')].filter((d) => !d.textContent.includes("Update Available")).length,
    );
    assert.equal(dialogs, 0, "the half-typed edit is gone");
  });
});
