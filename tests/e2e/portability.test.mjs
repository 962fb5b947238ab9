// Back up, wipe and restore a workspace in the real window; bad import files; resource pages.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import fs from "node:fs/promises";
import path from "node:path";
import { clickWhereSeen, describeApp, waitFor, sleep } from "./lib/harness.mjs";

const run = promisify(execFile);
const PASSWORD = "correct horse";
const SECRET = "tok-3141-live";
const WEBSITE_BASE = (process.env.VITE_TESSERA_WEBSITE_BASE || "https://ombrel.app").replace(/\/+$/, "");
const T = "2026-11-30T09:15:00.000Z";

// An XPath string literal for any text (XPath 1.0 has no escapes).
function literal(text) {
  if (!text.includes('"')) return `"${text}"`;
  if (!text.includes("'")) return `'${text}'`;
  return `concat(${text.split('"').map((part) => `"${part}"`).join(`, '"', `)})`;
}
const byText = (tag, text) => `//${tag}[normalize-space(.)=${literal(text)}]`;
const radio = (title) => `//button[@role="radio"][.//span[normalize-space(.)=${literal(title)}]]`;
const switchIn = (label) => `//div[contains(@class,"option-box")][.//span[normalize-space(.)=${literal(label)}]]//button[@role="switch"]`;
const textOnPage = (text) => `//*[contains(text(), ${literal(text)})]`;
const SETTINGS_NAV = '//nav[@aria-label="Settings sections"]';

async function click(a, selector) {
  const element = await a.browser.$(selector);
  await element.waitForExist({ timeout: 10000 });
  await element.waitForEnabled({ timeout: 10000 });
  await clickWhereSeen(a.browser, element);
}

async function typeInto(a, selector, text) {
  const element = await a.browser.$(selector);
  await element.waitForExist({ timeout: 10000 });
  await element.setValue(text);
}

async function visible(a, selector, timeout = 10000) {
  const element = await a.browser.$(selector);
  await element.waitForExist({ timeout });
  return element;
}

async function openSettingsSection(a, label) {
  if (!(await (await a.browser.$(SETTINGS_NAV)).isExisting())) {
    await click(a, '//button[@title="Settings (Ctrl/Cmd + ,)"]');
  }
  await click(a, `${SETTINGS_NAV}//button[.//span[normalize-space(.)=${literal(label)}]]`);
}

// Answers GTK's own save dialog: replaces the suggested name with a full path.
async function answerSaveDialog(a, file) {
  await sleep(1500);
  await run("xdotool", ["key", "--clearmodifiers", "ctrl+a"], { env: a.env });
  await run("xdotool", ["type", "--delay", "20", file], { env: a.env });
  await sleep(300);
  await run("xdotool", ["key", "Return"], { env: a.env });
}

async function must(a, cmd, args) {
  const answer = await a.invoke(cmd, args);
  assert.equal(answer.ok, true, `${cmd} failed: ${answer.failure ?? answer.error}`);
  return answer.value;
}

// A workspace with a public, a named and a locked category, a plain and a sensitive field,
// the app password, and a stored link image.
async function seedWorkspace(a) {
  await must(a, "init_app_dirs");
  const hash = (await must(a, "hash_password", { password: PASSWORD })).hash;
  const key = await must(a, "init_encryption_key");
  const sealed = await must(a, "encrypt_value", { plaintext: SECRET, key: key.key });
  const image = path.join(a.dataDir, "images/links/bank.png");
  await must(a, "save_file_bytes", { path: image, base64Data: "iVBORw0KGgo=" });
  const category = (id, name, position, extra = {}) => ({ id, name, ...extra, position, isLocked: false, createdAt: T, updatedAt: T });
  const link = (id, categoryId, name, url, extra = {}) => ({
    id, categoryId, name, url, description: "", faviconLocalPath: "", faviconRemoteUrl: "", customImageLocalPath: "",
    position: 0, pinned: false, visitCount: 2, lastOpenedAt: T, createdAt: T, updatedAt: T, extraFields: [], ...extra,
  });
  const field = (id, linkId, label, isSensitive, value) => ({ id, linkId, label, isSensitive, value, createdAt: T, updatedAt: T });
  const app = {
    profile: { displayName: "Ada", avatarLocalPath: path.join(a.dataDir, "images/profile/ada.png"), onboardingCompleted: true },
    settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
    categories: [
      category("8b0c1a52-4f1e-4d7a-9a61-0d6f3c2b1e01", "General", 0),
      category("8b0c1a52-4f1e-4d7a-9a61-0d6f3c2b1e02", "Work", 1, { icon: "briefcase" }),
      { ...category("8b0c1a52-4f1e-4d7a-9a61-0d6f3c2b1e03", "Vault", 2), isLocked: true },
    ],
    links: [
      link("1d1e0000-0000-4000-8000-000000000001", "8b0c1a52-4f1e-4d7a-9a61-0d6f3c2b1e01", "Docs", "https://docs.example.org"),
      link("1d1e0000-0000-4000-8000-000000000002", "8b0c1a52-4f1e-4d7a-9a61-0d6f3c2b1e02", "Tracker", "https://tracker.example.org", {
        extraFields: [
          field("f1e10000-0000-4000-8000-000000000001", "1d1e0000-0000-4000-8000-000000000002", "User", false, "ada"),
          field("f1e10000-0000-4000-8000-000000000002", "1d1e0000-0000-4000-8000-000000000002", "API key", true, ""),
        ],
      }),
      link("1d1e0000-0000-4000-8000-000000000003", "8b0c1a52-4f1e-4d7a-9a61-0d6f3c2b1e03", "Bank", "https://bank.example.org", {
        customImageLocalPath: image,
      }),
    ],
  };
  const secrets = {
    appPasswordHash: { hash, salt: "" },
    appLockEnabled: false,
    passwordHint: null,
    passwordLength: PASSWORD.length,
    passwordCreatedAt: T,
    categoryPasswordHashes: {},
    sensitiveFieldValues: { "f1e10000-0000-4000-8000-000000000002": sealed },
    encryptionKeyId: key.key_id,
  };
  await must(a, "write_app_data", { jsonStr: JSON.stringify(app, null, 2) });
  await must(a, "write_secrets_data", { jsonStr: JSON.stringify(secrets, null, 2) });
  await a.browser.refresh();
  await visible(a, '//button[@title="Settings (Ctrl/Cmd + ,)"]', 20000);
  return { app, secrets, keyId: key.key_id, sealed };
}

describeApp("portability", (app) => {
  let seeded;
  let exportPath;
  let exported;

  app.test("exports everything with the password to the path picked in the save dialog", async (a) => {
    seeded = await seedWorkspace(a);
    await openSettingsSection(a, "Data");
    await click(a, byText("button", "Export"));
    await click(a, radio("All categories"));
    await visible(a, textOnPage("3 categories, 3 links — Requires password confirmation"));
    await typeInto(a, 'input[placeholder="Enter your password"]', PASSWORD);
    await click(a, switchIn("Include sensitive values"));
    await visible(a, textOnPage("This export contains encrypted sensitive data."));

    // Outside HOME and so outside the shell's file scope: only the dialog's grant makes it writable.
    exportPath = path.join(path.dirname(a.home), "exports", "workspace.json");
    await fs.mkdir(path.dirname(exportPath), { recursive: true });
    await click(a, byText("button", "Export JSON"));
    await answerSaveDialog(a, exportPath);
    await visible(a, textOnPage(`Exported 3 links to ${exportPath}`), 15000);

    const text = await fs.readFile(exportPath, "utf8");
    exported = JSON.parse(text);
    assert.equal(text, JSON.stringify(exported, null, 2), "two-space indentation, no trailing newline");
    assert.deepEqual(Object.keys(exported), ["version", "exportedAt", "appData", "sensitiveFields"]);
    assert.equal(exported.version, "1.0");
    assert.match(exported.exportedAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.deepEqual(Object.keys(exported.appData), ["profile", "settings", "categories", "links"]);
    assert.deepEqual(exported.appData.profile, { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true });
    assert.deepEqual(exported.appData.settings, seeded.app.settings);
    assert.deepEqual(
      exported.appData.categories,
      seeded.app.categories.map((c) => ({ ...c, isLocked: false })),
    );
    assert.deepEqual(
      exported.appData.links,
      seeded.app.links.map((l) => ({ ...l, faviconLocalPath: "", customImageLocalPath: "" })),
    );
    assert.deepEqual(exported.sensitiveFields, { "f1e10000-0000-4000-8000-000000000002": seeded.sealed });
    assert.equal(await a.browser.$('[role="dialog"]').isExisting(), false);
    const sibling = await a.invoke("shell.fs.writeTextFile", { path: path.join(path.dirname(exportPath), "other.json"), contents: "{}" });
    assert.equal(sibling.ok, false);
  });

  app.test("a merge after deleting a link brings it back, its sensitive value readable under a fresh field id", async (a) => {
    const current = JSON.parse(await a.readDataFile("data/app.json"));
    const tracker = current.links.find((l) => l.name === "Tracker");
    // Deleting a link leaves its stored sensitive value behind, so its field id stays taken.
    current.links = current.links.filter((l) => l !== tracker);
    await must(a, "write_app_data", { jsonStr: JSON.stringify(current, null, 2) });
    await a.browser.refresh();
    await visible(a, '//button[@title="Settings (Ctrl/Cmd + ,)"]', 20000);

    await openSettingsSection(a, "Data");
    await click(a, byText("button", "Import"));
    await (await a.browser.$('[data-testid="import-file-input"]')).addValue(exportPath);
    await visible(a, textOnPage("3 categories, 3 links · includes sensitive fields"));
    await typeInto(a, 'input[placeholder="Enter your password"]', PASSWORD);
    await click(a, byText("button", "Merge Data"));
    await visible(a, textOnPage("Merged 3 links and 3 categories"), 15000);

    const merged = JSON.parse(await a.readDataFile("data/app.json"));
    assert.deepEqual(merged.categories.map((c) => c.name), ["General", "Work", "Vault"]);
    assert.deepEqual(merged.links.map((l) => l.name), ["Docs", "Bank", "Tracker"]);
    const [user, apiKey] = merged.links[2].extraFields;
    assert.equal(merged.links[2].id, tracker.id);
    assert.equal(user.id, tracker.extraFields[0].id);
    assert.notEqual(apiKey.id, tracker.extraFields[1].id);
    assert.equal(apiKey.linkId, tracker.id);

    const secrets = JSON.parse(await a.readDataFile("data/secrets.json"));
    assert.deepEqual(secrets.sensitiveFieldValues, { [tracker.extraFields[1].id]: seeded.sealed, [apiKey.id]: seeded.sealed });
    // The workspace key still exists here, so the restored value opens.
    const key = await must(a, "get_encryption_key", { keyId: seeded.keyId });
    assert.equal(await must(a, "decrypt_value", { ...secrets.sensitiveFieldValues[apiKey.id], key }), SECRET);
  });

  app.test("reset with the password deletes everything and starts the onboarding", async (a) => {
    await click(a, byText("button", "Reset"));
    await click(a, byText("button", "Yes, Delete Everything"));
    await visible(a, byText("h2", "Confirm Password"));
    await typeInto(a, 'input[placeholder="Enter your password"]', "not it");
    await a.browser.keys("Enter");
    await visible(a, textOnPage("Incorrect password"));
    assert.equal(await a.dataFileExists("data/app.json"), true);

    await typeInto(a, 'input[placeholder="Enter your password"]', PASSWORD);
    await a.browser.keys("Enter");
    await visible(a, textOnPage("All data has been permanently deleted"), 20000);
    await visible(a, byText("button", "Get Started"));
    assert.equal(await a.dataFileExists("data/app.json"), false);
    assert.equal(await a.dataFileExists("data/secrets.json"), false);
    assert.equal(await a.dataFileExists("images/links/bank.png"), false);
    // The workspace key went with the data.
    assert.equal((await a.invoke("get_encryption_key", { keyId: seeded.keyId })).ok, false);
  });

  app.test("a merge of the exported file restores categories and links into the new workspace", async (a) => {
    await click(a, byText("button", "Get Started"));
    await typeInto(a, 'input[placeholder="Enter your name"]', "Ada");
    await click(a, byText("button", "Continue"));
    await click(a, byText("button", "Finish Setup"));
    await visible(a, '//button[@title="Settings (Ctrl/Cmd + ,)"]', 20000);
    // The onboarding shows the workspace once more shortly after its welcome toast.
    await sleep(1500);
    const fresh = JSON.parse(await a.readDataFile("data/app.json"));
    const general = fresh.categories.find((c) => c.name === "General");

    await openSettingsSection(a, "Data");
    await click(a, byText("button", "Import"));
    await (await a.browser.$('[data-testid="import-file-input"]')).addValue(exportPath);
    await visible(a, textOnPage("3 categories, 3 links · includes sensitive fields"));
    await click(a, byText("button", "Merge Data"));
    await visible(a, textOnPage("Merged 3 links and 3 categories"), 15000);
    // The same toast from an earlier merge may still be showing: wait for this merge's own
    // second document, written after the first.
    await waitFor(async () => Object.keys(JSON.parse(await a.readDataFile("data/secrets.json")).sensitiveFieldValues ?? {}).length > 0, {
      timeout: 15000,
      message: "the merged secrets",
    });

    const restored = JSON.parse(await a.readDataFile("data/app.json"));
    assert.equal(restored.profile.displayName, "Ada");
    // The file's "General" meets the new workspace's own; the others come back unlocked.
    assert.deepEqual(
      restored.categories.map((c) => [c.name, c.id === general.id || c.id === exported.appData.categories.find((e) => e.name === c.name)?.id, c.isLocked]),
      [["General", true, false], ["Work", true, false], ["Vault", true, false]],
    );
    const categoryName = new Map(restored.categories.map((c) => [c.id, c.name]));
    assert.deepEqual(
      restored.links.map((l) => [l.name, l.url, categoryName.get(l.categoryId), l.extraFields.length]),
      [
        ["Docs", "https://docs.example.org", "General", 0],
        ["Tracker", "https://tracker.example.org", "Work", 2],
        ["Bank", "https://bank.example.org", "Vault", 0],
      ],
    );
    assert.equal(restored.links[1].extraFields[0].value, "ada");

    // The key of the export died with the reset: the value comes back as stored, under the
    // field's id, but the new workspace key cannot open it.
    const secrets = JSON.parse(await a.readDataFile("data/secrets.json"));
    const fieldId = restored.links[1].extraFields[1].id;
    assert.deepEqual(secrets.sensitiveFieldValues[fieldId], seeded.sealed);
    const newKey = await must(a, "get_encryption_key", { keyId: secrets.encryptionKeyId });
    const opened = await a.invoke("decrypt_value", { ...seeded.sealed, key: newKey });
    assert.equal(opened.ok, false);
  });

  app.test("a bad file shows its message and keeps the import disabled", async (a) => {
    await click(a, byText("button", "Import"));
    const badPath = path.join(a.home, "not-an-export.json");
    await fs.writeFile(badPath, JSON.stringify({ version: "0.9", exportedAt: T, appData: {} }));
    await (await a.browser.$('[data-testid="import-file-input"]')).addValue(badPath);
    await visible(a, textOnPage('Unsupported export version: "0.9". Expected version 1.x.'));
    assert.equal(await (await a.browser.$(byText("button", "Merge Data"))).isEnabled(), false);
    await click(a, byText("button", "Cancel"));
  });

  app.test("resource links reach the default handler as base plus path", async (a) => {
    await openSettingsSection(a, "Resources");
    const paths = [
      "/products/tessera",
      "/products/tessera/features",
      "/products/tessera/use-cases",
      "/products/tessera/shortcuts",
      "/products/tessera/download",
      "/products/tessera/install/windows",
      "/products/tessera/install/macos",
      "/products/tessera/install/linux",
      "/products/tessera/security",
      "/products/tessera/privacy",
    ];
    for (const p of paths) {
      await click(a, `//button[contains(@class,"resource-link")][.//span[normalize-space(.)=${literal(p)}]]`);
      await waitFor(async () => (await a.openedAddresses()).length > paths.indexOf(p), { timeout: 20000, message: `the opening of ${p}` });
    }
    assert.deepEqual(await a.openedAddresses(), paths.map((p) => WEBSITE_BASE + p));
  });
});
