// What could not be read is never destroyed: a document with a byte-order mark, hostile import
// files, and saves while the login keyring is locked, through the real binary and keyring.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import fs from "node:fs/promises";
import path from "node:path";
import { describeApp, repoRoot, waitFor } from "./lib/harness.mjs";

const run = promisify(execFile);
const T = "2026-12-01T08:00:00.000Z";
const LOGIN = "/org/freedesktop/secrets/collection/login";
// The harness unlocks each world's throwaway keyring with this password.
const KEYRING_PASSWORD = "e2e-keyring";
const GENERAL = "5a0e0000-0000-4000-8000-000000000001";

const $ = (a, selector) => a.browser.$(selector);
const dialog = (a, title) => $(a, `//div[@role="dialog"][.//h2[normalize-space()="${title}"]]`);
const readJson = async (a, file) => JSON.parse(await a.readDataFile(file));

// Dialogs fade in, and WebDriver can see their controls at opacity 0: click through the page.
async function press(a, element) {
  await element.waitForExist({ timeout: 20000 });
  await a.browser.execute((el) => el.click(), element);
}

async function clickButton(a, text, scope = null) {
  await press(a, await (scope ?? a.browser).$(`.//button[normalize-space()="${text}"]`));
}

async function type(a, selector, text, scope = null) {
  const field = await (scope ?? a.browser).$(selector);
  await field.waitForExist({ timeout: 20000 });
  await a.browser.execute((el) => el.focus(), field);
  await field.addValue(text);
}

async function textShown(a, text, timeout = 20000) {
  await waitFor(() => a.browser.execute((t) => document.body.textContent.includes(t), text), { timeout, message: `the text "${text}"` });
}

async function must(a, cmd, args) {
  const answer = await a.invoke(cmd, args);
  assert.equal(answer.ok, true, `${cmd} failed: ${answer.failure}`);
  return answer.value;
}

async function showWorkspace(a) {
  await a.browser.refresh();
  await (await $(a, 'button[title="Settings (Ctrl/Cmd + ,)"]')).waitForExist({ timeout: 30000 });
}

async function openImport(a) {
  if (!(await (await $(a, '//nav[@aria-label="Settings sections"]')).isExisting())) {
    await press(a, await $(a, 'button[title="Settings (Ctrl/Cmd + ,)"]'));
  }
  await press(a, await $(a, '//nav[@aria-label="Settings sections"]//button[.//span[normalize-space()="Data"]]'));
  await clickButton(a, "Import");
  return dialog(a, "Import Data");
}

async function closeDialogs(a) {
  await a.browser.keys("Escape");
  await waitFor(() => a.browser.execute(() => !document.querySelector('div[role="dialog"]')), { message: "dialogs to close" });
}

function exportFile(categories, links, sensitiveFields) {
  const file = { version: "1.0", exportedAt: T, appData: { profile: {}, settings: {}, categories, links } };
  return sensitiveFields ? { ...file, sensitiveFields } : file;
}
const fileCategory = (id, name) => ({ id, name, position: 0, isLocked: false, createdAt: T, updatedAt: T });
const fileLink = (id, name, categoryId, extra = {}) => ({ id, name, url: `https://${id}.example`, categoryId, ...extra });
const SEALED = { ciphertext: "AAAA", nonce: "BBBBBBBBBBBBBBBB" };

// Each file as text, since JSON.stringify could not write most of them.
const HOSTILE_FILES = [
  {
    name: "a lone surrogate in a name, a label and a field id",
    mode: "merge",
    text: JSON.stringify(exportFile([fileCategory("s-cat", "Surrogates")], [
      fileLink("s-link", "Half", "s-cat", { extraFields: [{ id: "s-field-@", label: "Note @", value: "v" }] }),
    ])).replaceAll("@", "\\ud800").replace('"Half"', '"Half \\udc00"'),
    check(app) {
      const link = app.links.find((l) => l.id === "s-link");
      assert.equal(link.name, "Half \ufffd");
      assert.deepEqual([link.extraFields[0].id, link.extraFields[0].label], ["s-field-\ufffd", "Note \ufffd"]);
    },
  },
  {
    name: "numbers beyond the double range",
    mode: "merge",
    text: JSON.stringify(exportFile([fileCategory("n-cat", "Numbers")], [fileLink("n-link", "Huge", "n-cat", { visitCount: 7 })])).replace(
      '"visitCount":7',
      '"visitCount":1e400',
    ).replace('"position":0', '"position":-1e400'),
    check(app) {
      assert.equal(app.links.find((l) => l.id === "n-link").visitCount, 0);
      assert.equal(typeof app.categories.find((c) => c.id === "n-cat").position, "number");
    },
  },
  {
    name: "an object where text belongs",
    mode: "merge",
    text: JSON.stringify(exportFile([fileCategory("o-cat", "Objects")], [
      fileLink("o-link", "Odd", "o-cat", { description: { toString: 1 }, extraFields: [{ id: "o-f", label: { toString: 1 }, value: ["x"] }] }),
    ])),
    check(app) {
      const link = app.links.find((l) => l.id === "o-link");
      assert.deepEqual([link.description, link.extraFields[0].label, link.extraFields[0].value], ["", "", ""]);
    },
  },
  {
    name: "__proto__ as a field id with its sensitive value",
    mode: "merge",
    text: JSON.stringify(exportFile([fileCategory("p-cat", "Prototype")], [
      fileLink("p-link", "Proto", "p-cat", { extraFields: [{ id: "__proto__", label: "Password", isSensitive: true, value: "" }] }),
    ])).replace('"appData"', `"sensitiveFields":{"__proto__":${JSON.stringify({ ...SEALED, extra: "dropped" })}},"appData"`),
    check(app, secrets) {
      assert.equal(app.links.find((l) => l.id === "p-link").extraFields[0].id, "__proto__");
      assert.deepEqual(Object.getOwnPropertyDescriptor(secrets.sensitiveFieldValues, "__proto__")?.value, SEALED);
    },
  },
  {
    name: "ids that repeat inside a replacing file",
    mode: "replace",
    text: JSON.stringify(exportFile(
      [fileCategory("d-cat", "First"), fileCategory("d-cat", "Second")],
      [fileLink("d-link", "One", "d-cat"), fileLink("d-link", "Two", "d-cat")],
    )),
    check(app) {
      assert.deepEqual(app.categories.map((c) => c.name), ["First", "Second"]);
      assert.equal(new Set(app.categories.map((c) => c.id)).size, 2);
      assert.equal(new Set(app.links.map((l) => l.id)).size, 2);
    },
  },
];

describeApp("data safety", (app) => {
  app.test("a document that begins with a byte-order mark opens as the workspace it holds", async (a) => {
    await must(a, "init_app_dirs");
    const workspace = {
      profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
      settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
      categories: [fileCategory(GENERAL, "General")],
      links: [{ ...fileLink("bom-link", "Marked", GENERAL), description: "", faviconLocalPath: "", faviconRemoteUrl: "", customImageLocalPath: "",
        position: 0, pinned: false, visitCount: 0, lastOpenedAt: "", createdAt: T, updatedAt: T, extraFields: [] }],
    };
    const text = `\ufeff${JSON.stringify(workspace, null, 2)}`;
    await fs.writeFile(a.dataPath("data/app.json"), text);
    await showWorkspace(a);
    await waitFor(() => a.browser.execute(() => Boolean(document.querySelector('article[aria-label="Marked"]'))), {
      timeout: 20000,
      message: "the link of the marked document",
    });
    assert.equal(await a.readDataFile("data/app.json"), text);
  });

  for (const file of HOSTILE_FILES) {
    app.test(`import of a hostile file: ${file.name}`, async (a) => {
      const filePath = path.join(a.home, `hostile-${HOSTILE_FILES.indexOf(file)}.json`);
      await fs.writeFile(filePath, file.text);
      const importDialog = await openImport(a);
      await (await $(a, '[data-testid="import-file-input"]')).addValue(filePath);
      if (file.mode === "replace") {
        await press(a, await importDialog.$('.//button[@role="radio"][.//span[normalize-space()="Replace All"]]'));
        await clickButton(a, "Replace All Data", importDialog);
        await clickButton(a, "Replace All", await dialog(a, "Replace All Data?"));
      } else {
        await clickButton(a, "Merge Data", importDialog);
      }
      // The dialog closes only after both documents were written; a failure keeps it open.
      await waitFor(() => a.browser.execute(() => !document.querySelector('div[role="dialog"]')), {
        timeout: 20000,
        message: "the import to finish",
      });
      assert.equal(await a.browser.execute(() => document.body.textContent.includes("Failed to import data")), false);
      // Both documents were accepted by the host, so they are on disk as JSON.
      file.check(await readJson(a, "data/app.json"), await readJson(a, "data/secrets.json"));
    });
  }

  app.test("a file over 64 MiB is refused before it is read", async (a) => {
    const filePath = path.join(a.home, "huge.json");
    const handle = await fs.open(filePath, "w");
    await handle.truncate(64 * 1024 * 1024 + 1);
    await handle.close();
    await openImport(a);
    await (await $(a, '[data-testid="import-file-input"]')).addValue(filePath);
    await textShown(a, "larger than 64 MiB");
    await closeDialogs(a);
  });

  app.test("after the hostile files, saves still reach the disk", async (a) => {
    await showWorkspace(a);
    await clickButton(a, "Add Link", await $(a, ".toolbar"));
    const editor = await dialog(a, "Add Link");
    await type(a, 'input[placeholder="e.g. Google, GitHub"]', "After", editor);
    await type(a, 'input[placeholder="e.g. example.com"]', "after.example", editor);
    await clickButton(a, "Add Link", editor);
    await waitFor(async () => (await readJson(a, "data/app.json")).links.some((l) => l.name === "After"), { message: "the new link on disk" });
  });
});

// Lock and unlock the world's login collection the way a desktop session does, without a prompt.
async function lockLogin(a) {
  await run("gdbus", ["call", "--session", "--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
    "--method", "org.freedesktop.Secret.Service.Lock", `['${LOGIN}']`], { env: a.env });
}

async function unlockLogin(a) {
  const child = execFile(path.join(repoRoot, "tests/e2e/lib/unlock-keyring.py"), [LOGIN], { env: a.env });
  child.stdin.end(KEYRING_PASSWORD);
  await new Promise((resolve, reject) => child.on("exit", (code) => (code === 0 ? resolve() : reject(new Error(`unlock exited ${code}`)))));
}

async function addLink(a, name, url, field) {
  await clickButton(a, "Add Link", await $(a, ".toolbar"));
  const editor = await dialog(a, "Add Link");
  await type(a, 'input[placeholder="e.g. Google, GitHub"]', name, editor);
  await type(a, 'input[placeholder="e.g. example.com"]', url, editor);
  await clickButton(a, "Add field", editor);
  await type(a, 'input[placeholder="Label (e.g. Email, API Key)"]', field.label, editor);
  await type(a, 'input[aria-label="Value"]', field.value, editor);
  await clickButton(a, "Add Link", editor);
  return editor;
}

describeApp("a locked keyring", (app) => {
  app.test("fails both saves with advice; after unlocking the key and every value are as they were", async (a) => {
    await must(a, "init_app_dirs");
    await must(a, "write_app_data", { jsonStr: JSON.stringify({
      profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
      categories: [fileCategory(GENERAL, "General")],
      links: [],
    }) });
    await showWorkspace(a);
    await addLink(a, "Mail", "mail.example", { label: "Password", value: "first-secret" });
    await textShown(a, "Link added");
    const before = { app: await a.readDataFile("data/app.json"), secrets: await a.readDataFile("data/secrets.json") };
    const { encryptionKeyId } = JSON.parse(before.secrets);

    await lockLogin(a);
    const advice = "Your keyring is locked. Unlock it and try again";
    const adding = await addLink(a, "Bank", "bank.example", { label: "Token", value: "second-secret" });
    await textShown(a, "Failed to add link");
    await textShown(a, advice);
    await clickButton(a, "Cancel", adding);

    const card = await $(a, 'article[aria-label="Mail"]');
    await press(a, await card.$('button[aria-label="Link options"]'));
    await clickButton(a, "Edit", await $(a, 'div[role="menu"]'));
    const editor = await dialog(a, "Edit Link");
    await (await editor.$('input[placeholder*="could not be decrypted"]')).waitForExist({ timeout: 20000 });
    await type(a, 'input[placeholder="e.g. Google, GitHub"]', " renamed", editor);
    await clickButton(a, "Save Changes", editor);
    await textShown(a, "Failed to update link");
    await clickButton(a, "Cancel", editor);
    assert.deepEqual({ app: await a.readDataFile("data/app.json"), secrets: await a.readDataFile("data/secrets.json") }, before);

    await unlockLogin(a);
    const secrets = await readJson(a, "data/secrets.json");
    assert.equal(secrets.encryptionKeyId, encryptionKeyId);
    const key = await must(a, "get_encryption_key", { keyId: encryptionKeyId });
    const values = await Promise.all(Object.values(secrets.sensitiveFieldValues).map((entry) => must(a, "decrypt_value", { ...entry, key })));
    assert.deepEqual(values, ["first-secret"]);
  });
});
