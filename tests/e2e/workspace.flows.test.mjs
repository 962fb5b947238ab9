// The workspace through the real binary: categories, links with a sensitive field, details,
// category locks, opening links, and quick add through the real hot key and X clipboard.
import assert from "node:assert/strict";
import { describeApp, waitFor, sleep } from "./lib/harness.mjs";
import { seedDocuments } from "./page.support.mjs";

const now = "2026-01-01T00:00:00.000Z";
const seed = {
  profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
  settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
  categories: [{ id: "9b2f3c1e-0000-4000-8000-000000000001", name: "General", position: 0, isLocked: false, createdAt: now, updatedAt: now }],
  links: [],
};

const seedWorkspace = (a, app = seed, secrets = null) => seedDocuments(a, app, secrets);

const readJson = async (a, file) => JSON.parse(await a.readDataFile(file));
const $ = (a, selector) => a.browser.$(selector);
const dialog = (a, title) => $(a, `//div[@role="dialog"][.//h2[normalize-space()="${title}"]]`);

// Dialogs fade in with a CSS animation, which WebDriver's visibility test can see at opacity 0
// under automation; so controls are found by existence and clicked through the page.
async function press(a, element) {
  await element.waitForExist();
  await a.browser.execute((el) => el.click(), element);
}

async function type(a, selector, text) {
  const field = await $(a, selector);
  await field.waitForExist();
  await a.browser.execute((el) => el.focus(), field);
  await field.addValue(text);
}

async function clickButton(a, text, scope = null) {
  const root = scope ?? a.browser;
  await press(a, await root.$(`.//button[normalize-space()="${text}"]`));
}

async function cardNames(a) {
  return a.browser.execute(() => [...document.querySelectorAll(".link-card, .link-row")].map((el) => el.getAttribute("aria-label")));
}

// The test build's update server may offer an update once the workspace is unlocked; that
// dialog is not part of these flows.
const workspaceDialogs = (a) =>
  a.browser.execute(() =>
    [...document.querySelectorAll('div[role="dialog"]')].filter((d) => !d.textContent.includes("Update Available")).length,
  );

async function waitForNoDialog(a) {
  await waitFor(async () => (await workspaceDialogs(a)) === 0, { message: "dialogs to close" });
}

async function addLink(a, { name, url, field }) {
  await clickButton(a, "Add Link", await $(a, ".toolbar"));
  const editor = await dialog(a, "Add Link");
  await type(a, 'input[placeholder="e.g. Google, GitHub"]', name);
  await type(a, 'input[placeholder="e.g. example.com"]', url);
  if (field) {
    await clickButton(a, "Add field", editor);
    await type(a, 'input[placeholder="Label (e.g. Email, API Key)"]', field.label);
    await type(a, 'input[placeholder="Value"]', field.value);
  }
  await clickButton(a, "Add Link", editor);
  await waitForNoDialog(a);
}

async function openCardMenu(a, name, item) {
  const card = await $(a, `article[aria-label="${name}"]`);
  await press(a, await card.$('button[aria-label="Link options"]'));
  await clickButton(a, item, await $(a, 'div[role="menu"]'));
}

async function sidebarRow(a, name) {
  return $(a, `//div[contains(@class,"category-row")][.//span[normalize-space()="${name}"]]`);
}

describeApp("workspace", (app) => {
  let workId;

  app.test("adding a category and links stores a sensitive value only encrypted", async (a) => {
    await seedWorkspace(a);
    await press(a, await $(a, 'button[title="Add category"]'));
    const add = await dialog(a, "Add Category");
    await type(a, 'input[placeholder="e.g. Work, Social, Dev Tools"]', "Work");
    await press(a, await add.$('button[title="Work"]'));
    await clickButton(a, "Add Category", add);
    await waitForNoDialog(a);
    const categories = (await readJson(a, "data/app.json")).categories;
    assert.deepEqual(categories.map((c) => [c.name, c.icon, c.position, c.isLocked]), [
      ["General", undefined, 0, false],
      ["Work", "Briefcase", 1, false],
    ]);
    workId = categories[1].id;

    await press(a, await (await sidebarRow(a, "Work")).$("button.category-row-main"));
    await addLink(a, { name: "Mail", url: "mail.example/inbox", field: { label: "Password", value: "hunter2-secret" } });
    await addLink(a, { name: "Docs", url: "docs.example" });
    await a.screenshot("workspace - work category with two links");

    const stored = await readJson(a, "data/app.json");
    const mail = stored.links.find((l) => l.name === "Mail");
    assert.equal(mail.url, "https://mail.example/inbox");
    assert.equal(mail.categoryId, workId);
    assert.deepEqual(
      mail.extraFields.map((f) => [f.label, f.isSensitive, f.value]),
      [["Password", true, ""]],
    );
    assert.doesNotMatch(await a.readDataFile("data/app.json"), /hunter2/);
    const secrets = await readJson(a, "data/secrets.json");
    const entries = Object.entries(secrets.sensitiveFieldValues);
    assert.equal(entries.length, 1);
    assert.equal(entries[0][0], mail.extraFields[0].id);
    assert.equal(Buffer.from(entries[0][1].nonce, "base64").length, 12);
    assert.notEqual(secrets.encryptionKeyId, "");
  });

  app.test("Link Details decrypts the value and reveals it on request", async (a) => {
    await openCardMenu(a, "Mail", "View Details");
    const details = await dialog(a, "Link Details");
    await details.waitForExist();
    await waitFor(async () => (await details.getText()).includes("••••••••"), { message: "the masked value" });
    assert.doesNotMatch(await details.getText(), /hunter2/);
    await press(a, await details.$('button[title="Reveal"]'));
    await waitFor(async () => (await details.getText()).includes("hunter2-secret"), { message: "the revealed value" });
    await a.screenshot("workspace - link details revealed");
    await a.browser.keys("Escape");
    await waitForNoDialog(a);
  });

  app.test("opening a link hands it to the default handler and counts the visit", async (a) => {
    await press(a, await $(a, 'article[aria-label="Docs"]'));
    await waitFor(async () => (await a.openedAddresses()).includes("https://docs.example"), { message: "the recorded open" });
    await waitFor(async () => (await readJson(a, "data/app.json")).links.find((l) => l.name === "Docs").visitCount === 1, {
      message: "the visit count on disk",
    });
  });

  app.test("a locked category's links vanish from All Links and search until unlocked", async (a) => {
    const row = await sidebarRow(a, "Work");
    await press(a, await row.$('button[aria-label="Category options"]'));
    await clickButton(a, "Set Lock", await $(a, 'div[role="menu"]'));
    const setLock = await dialog(a, "Set Category Lock");
    await type(a, 'input[placeholder="Enter password"]', "pass1234");
    await type(a, 'input[placeholder="Confirm password"]', "pass1234");
    await clickButton(a, "Set Lock", setLock);
    await waitForNoDialog(a);
    await waitFor(async () => (await a.browser.$$("h3=Category Locked")).length === 1, { message: "the locked panel" });
    const secrets = await readJson(a, "data/secrets.json");
    assert.match(secrets.appPasswordHash.hash, /^\$argon2id\$/);
    assert.equal(secrets.appLockEnabled, false);

    await press(a, await $(a, "button.all-links"));
    await waitFor(async () => (await cardNames(a)).length === 0, { message: "All Links without the locked links" });
    await type(a, 'input[placeholder="Search links... (Ctrl/Cmd + K)"]', "mail");
    await waitFor(async () => (await a.browser.$$("h3=No links found")).length === 1, { message: "an empty search" });
    await a.screenshot("workspace - locked category hidden");

    await press(a, await row.$("button.category-row-main"));
    const unlock = await dialog(a, "Unlock Category");
    await type(a, 'input[placeholder="Enter password"]', "pass1234");
    await clickButton(a, "Unlock", unlock);
    await waitForNoDialog(a);
    assert.deepEqual(await cardNames(a), []); // still All Links, still hidden there
    await press(a, await row.$("button.category-row-main"));
    await waitFor(async () => (await cardNames(a)).join() === "Mail", { message: "the unlocked category's search result" });
    const search = await $(a, 'input[placeholder="Search links... (Ctrl/Cmd + K)"]');
    await a.browser.execute((el) => el.focus(), search);
    await a.browser.keys(["Control", "a"]);
    await a.browser.keys(["Backspace"]);
    await waitFor(async () => (await cardNames(a)).length === 2, { message: "both links inside the open category" });
  });

  app.test("Ctrl+Shift+L opens Add Link with the address on the X clipboard", async (a) => {
    await a.setClipboard("  quick.example/read-later  ");
    await a.pressKeys("ctrl+shift+l");
    const editor = await dialog(a, "Add Link");
    await editor.waitForExist({ timeout: 10000 });
    assert.equal(await (await $(a, 'input[placeholder="e.g. example.com"]')).getValue(), "quick.example/read-later");
    await a.screenshot("workspace - quick add");
    await clickButton(a, "Cancel", editor);
    await waitForNoDialog(a);
  });
});

describeApp("quick add behind the unlock screen", (app) => {
  app.test("a hot-key press on the unlock screen opens Add Link right after unlocking", async (a) => {
    const hash = await a.invoke("hash_password", { password: "open sesame" });
    assert.equal(hash.ok, true);
    await seedWorkspace(a, seed, {
      appPasswordHash: { hash: hash.value.hash, salt: "" },
      appLockEnabled: true,
      passwordHint: null,
      passwordLength: 11,
      passwordCreatedAt: now,
      categoryPasswordHashes: {},
      sensitiveFieldValues: {},
      encryptionKeyId: "",
    });
    const password = await $(a, 'input[placeholder="Enter password"]');
    await password.waitForExist();
    await a.setClipboard("https://later.example/article");
    await a.pressKeys("ctrl+shift+l");
    await sleep(500);
    assert.equal(await workspaceDialogs(a), 0);
    assert.equal(await password.isExisting(), true);

    await type(a, 'input[placeholder="Enter password"]', "open sesame");
    await clickButton(a, "Unlock");
    const editor = await dialog(a, "Add Link");
    await editor.waitForExist({ timeout: 10000 });
    assert.equal(await (await $(a, 'input[placeholder="e.g. example.com"]')).getValue(), "https://later.example/article");
  });
});
