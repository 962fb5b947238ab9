// Browser bookmark files in and out through the real window, and duplicate links caught in the
// link editor, in a quick add and in the duplicates list.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import fs from "node:fs/promises";
import path from "node:path";
import { describeApp, waitFor, sleep } from "./lib/harness.mjs";

const run = promisify(execFile);
const PASSWORD = "correct horse";
const T = "2026-11-30T09:15:00.000Z";
const PNG_BASE64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// Each file as the named browser writes it.
const FIREFOX = `<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'none'; img-src data: *; object-src 'none'"></meta>
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>

<DL><p>
    <DT><A HREF="https://menu.example.net/" ADD_DATE="1700000000" LAST_MODIFIED="1700000000">Menu page</A>
    <DT><A HREF="place:parent=toolbar_____&sort=12" ADD_DATE="1700000000">Recent Tags</A>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000000" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="https://icon.example.net/start" ADD_DATE="1700000100" LAST_VISIT="1700000200" ICON="data:image/png;base64,${PNG_BASE64}">With icon</A>
        <DD>Has an icon &amp; a note
        <DT><A HREF="javascript:alert(document.title)" ADD_DATE="1700000000">Bookmarklet</A>
        <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000000">Dev</H3>
        <DL><p>
            <DT><A HREF="https://DOCS.example.org:443/" ADD_DATE="1700000000">Docs again</A>
            <DT><A HREF="https://dev.example.net/tools" ADD_DATE="1700000000">Tools</A>
        </DL><p>
    </DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000000">reading</H3>
    <DL><p>
        <DT><A HREF="https://read.example.net/a" ADD_DATE="1700000000">Article</A>
    </DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000000">vault</H3>
    <DL><p>
        <DT><A HREF="https://hidden.example.net/" ADD_DATE="1700000000">Hidden</A>
    </DL><p>
</DL>
`;

const CHROMIUM = `<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000001" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks bar</H3>
    <DL><p>
        <DT><A HREF="https://chromium.example.net/" ADD_DATE="1700000300" ICON="data:image/png;base64,${PNG_BASE64}">Chromium page</A>
        <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000001">Nested</H3>
        <DL><p>
            <DT><A HREF="https://nested.example.net/" ADD_DATE="1700000300">Nested page</A>
        </DL><p>
    </DL><p>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="0">Other bookmarks</H3>
    <DL><p>
        <DT><A HREF="chrome://settings/" ADD_DATE="1700000300">Settings</A>
        <DT><A HREF="https://menu.example.net" ADD_DATE="1700000300">Menu page again</A>
    </DL><p>
</DL><p>
`;

const SAFARI = `<!DOCTYPE NETSCAPE-Bookmark-file-1>
	<HTML>
	<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
	<Title>Bookmarks</Title>
	<H1>Bookmarks</H1>
	<DT><H3 FOLDED>Favorites</H3>
	<DL><p>
		<DT><A HREF="https://safari.example.net/">Safari page</A>
	</DL><p>
	<DT><H3 FOLDED>Bookmarks Menu</H3>
	<DL><p>
	</DL><p>
	<DT><H3 FOLDED id="com.apple.ReadingList">Reading List</H3>
	<DL><p>
		<DT><A HREF="https://later.example.net/">Later</A>
		<DD>Saved for later
	</DL><p>
</HTML>
`;

function literal(text) {
  if (!text.includes('"')) return `"${text}"`;
  if (!text.includes("'")) return `'${text}'`;
  return `concat(${text.split('"').map((part) => `"${part}"`).join(`, '"', `)})`;
}
const textOnPage = (text) => `//*[contains(text(), ${literal(text)})]`;
const dialogXPath = (title) => `//div[@role="dialog"][.//h2[normalize-space()=${literal(title)}]]`;
const SETTINGS_NAV = '//nav[@aria-label="Settings sections"]';
const $ = (a, selector) => a.browser.$(selector);

async function press(a, selector) {
  const element = await $(a, selector);
  await element.waitForExist({ timeout: 15000 });
  await a.browser.execute((el) => el.click(), element);
}

async function typeInto(a, selector, text) {
  const field = await $(a, selector);
  await field.waitForExist({ timeout: 10000 });
  await a.browser.execute((el) => el.focus(), field);
  await field.setValue(text);
}

async function visible(a, selector, timeout = 15000) {
  const element = await $(a, selector);
  await element.waitForExist({ timeout });
  return element;
}

async function gone(a, selector) {
  await waitFor(async () => !(await (await $(a, selector)).isExisting()), { timeout: 15000, message: `${selector} to go` });
}

async function must(a, cmd, args) {
  const answer = await a.invoke(cmd, args);
  assert.equal(answer.ok, true, `${cmd} failed: ${answer.failure}`);
  return answer.value;
}

const readJson = async (a, file) => JSON.parse(await a.readDataFile(file));

async function seedWorkspace(a, { categories, links = [], password = false }) {
  await must(a, "init_app_dirs");
  const app = {
    profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
    settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
    categories: categories.map(([id, name, isLocked = false], position) => ({ id, name, position, isLocked, createdAt: T, updatedAt: T })),
    links: links.map(([id, categoryId, name, url, extra = {}], position) => ({
      id, categoryId, name, url, description: "", faviconLocalPath: "", faviconRemoteUrl: "", customImageLocalPath: "",
      position, pinned: false, visitCount: 3, lastOpenedAt: T, createdAt: T, updatedAt: T, extraFields: [], ...extra,
    })),
  };
  await must(a, "write_app_data", { jsonStr: JSON.stringify(app, null, 2) });
  if (password) {
    const hash = (await must(a, "hash_password", { password: PASSWORD })).hash;
    const secrets = {
      appPasswordHash: { hash, salt: "" }, appLockEnabled: false, passwordHint: null, passwordLength: PASSWORD.length,
      passwordCreatedAt: T, categoryPasswordHashes: {}, sensitiveFieldValues: {}, encryptionKeyId: "",
    };
    await must(a, "write_secrets_data", { jsonStr: JSON.stringify(secrets, null, 2) });
  }
  await a.browser.refresh();
  await visible(a, '//button[@title="Settings (Ctrl/Cmd + ,)"]', 30000);
  // Animations do not advance under this virtual display; show every element's last frame.
  await a.inPage(() => {
    const style = document.createElement("style");
    style.textContent = "*, *::before, *::after { animation: none !important; }";
    document.head.appendChild(style);
  });
  return app;
}

async function openDataSection(a) {
  if (!(await (await $(a, SETTINGS_NAV)).isExisting())) await press(a, '//button[@title="Settings (Ctrl/Cmd + ,)"]');
  await press(a, `${SETTINGS_NAV}//button[.//span[normalize-space(.)="Data"]]`);
}

async function goHome(a) {
  await press(a, '//button[contains(@class,"settings-back")]');
  await visible(a, ".toolbar");
}

async function writeFile(a, name, text) {
  const file = path.join(a.home, name);
  await fs.writeFile(file, text);
  return file;
}

// Opens the bookmark import, chooses the file and answers with the summary line or the error.
async function chooseBookmarkFile(a, file) {
  await openDataSection(a);
  await press(a, '//div[contains(@class,"data-row")]//button[normalize-space()="Import Bookmarks"]');
  await visible(a, dialogXPath("Import Browser Bookmarks"));
  await (await $(a, '[data-testid="bookmark-file-input"]')).addValue(file);
  const outcome = await visible(a, '[data-testid="bookmark-summary"], .file-drop-error');
  return outcome.getText();
}

async function importBookmarks(a, file, expectedSummary) {
  assert.equal(await chooseBookmarkFile(a, file), expectedSummary);
  await press(a, `${dialogXPath("Import Browser Bookmarks")}//button[normalize-space()="Import Bookmarks"]`);
  await visible(a, textOnPage(`Imported ${expectedSummary}`));
  await gone(a, dialogXPath("Import Browser Bookmarks"));
}

const CATEGORY = { general: "c0000000-0000-4000-8000-000000000001", reading: "c0000000-0000-4000-8000-000000000002", vault: "c0000000-0000-4000-8000-000000000003" };

// The first world's folder is gone when the second starts: the file travels as text.
let exportedText;
let exportedFrom;

describeApp("bookmark import and export", (app) => {
  app.test("a file that is not a bookmark file is refused and changes nothing", async (a) => {
    await seedWorkspace(a, {
      categories: [[CATEGORY.general, "General"], [CATEGORY.reading, "Reading"], [CATEGORY.vault, "Vault", true]],
      links: [
        ["d0000000-0000-4000-8000-000000000001", CATEGORY.reading, "Saved Docs", "https://docs.example.org/", { description: "The manual" }],
        ["d0000000-0000-4000-8000-000000000002", CATEGORY.vault, "Bank", "https://bank.example.org"],
      ],
      password: true,
    });
    const before = await a.readDataFile("data/app.json");
    const file = await writeFile(a, "export.json", JSON.stringify({ version: "1.0", appData: {} }));
    assert.match(await chooseBookmarkFile(a, file), /^This file is not a browser bookmark file\./);
    const button = await $(a, `${dialogXPath("Import Browser Bookmarks")}//button[normalize-space()="Import Bookmarks"]`);
    assert.equal(await button.isEnabled(), false);
    await press(a, `${dialogXPath("Import Browser Bookmarks")}//button[normalize-space()="Cancel"]`);
    await gone(a, dialogXPath("Import Browser Bookmarks"));
    assert.equal(await a.readDataFile("data/app.json"), before);
  });

  app.test("Firefox's file: folders flattened, General for loose bookmarks, locked names avoided, skips counted", async (a) => {
    const file = await writeFile(a, "firefox.html", FIREFOX);
    await importBookmarks(a, file, "5 links in 5 categories, 1 duplicates and 2 unsupported addresses skipped");

    const data = await readJson(a, "data/app.json");
    const nameOf = new Map(data.categories.map((c) => [c.id, c.name]));
    assert.deepEqual(
      data.categories.map((c) => [c.name, c.position, c.isLocked]),
      [["General", 0, false], ["Reading", 1, false], ["Vault", 2, true], ["Bookmarks Toolbar", 3, false], ["Bookmarks Toolbar / Dev", 4, false], ["vault (imported)", 5, false]],
    );
    assert.deepEqual(
      data.links.slice(2).map((l) => [nameOf.get(l.categoryId), l.name, l.url]),
      [
        ["General", "Menu page", "https://menu.example.net/"],
        ["Bookmarks Toolbar", "With icon", "https://icon.example.net/start"],
        ["Bookmarks Toolbar / Dev", "Tools", "https://dev.example.net/tools"],
        ["Reading", "Article", "https://read.example.net/a"],
        ["vault (imported)", "Hidden", "https://hidden.example.net/"],
      ],
    );
    const withIcon = data.links.find((l) => l.name === "With icon");
    assert.equal(withIcon.description, "Has an icon & a note");
    assert.equal(withIcon.createdAt, "2023-11-14T22:15:00.000Z");
    assert.equal(withIcon.lastOpenedAt, "2023-11-14T22:16:40.000Z");
    assert.equal(withIcon.position, 0);
    assert.equal(data.links.find((l) => l.name === "Article").position, 1);
    const iconPath = path.join(a.dataDir, "cache/favicons/icon.example.net.png");
    assert.equal(withIcon.faviconLocalPath, iconPath);
    assert.equal(await must(a, "read_file_base64", { path: iconPath }), PNG_BASE64);
    assert.equal(data.links.find((l) => l.name === "Tools").faviconLocalPath, "");
  });

  app.test("Chromium's and Safari's files, each in its browser's shape", async (a) => {
    const cases = [
      ["chromium.html", CHROMIUM, "2 links in 2 categories, 1 duplicates and 1 unsupported addresses skipped", [
        ["Bookmarks bar", "Chromium page", "https://chromium.example.net/"],
        ["Bookmarks bar / Nested", "Nested page", "https://nested.example.net/"],
      ]],
      ["safari.html", SAFARI, "2 links in 2 categories, 0 duplicates and 0 unsupported addresses skipped", [
        ["Favorites", "Safari page", "https://safari.example.net/"],
        ["Reading List", "Later", "https://later.example.net/"],
      ]],
    ];
    for (const [name, text, summary, expected] of cases) {
      const before = (await readJson(a, "data/app.json")).links.length;
      await importBookmarks(a, await writeFile(a, name, text), summary);
      const data = await readJson(a, "data/app.json");
      const nameOf = new Map(data.categories.map((c) => [c.id, c.name]));
      assert.deepEqual(data.links.slice(before).map((l) => [nameOf.get(l.categoryId), l.name, l.url]), expected, name);
    }
    assert.equal((await readJson(a, "data/app.json")).categories.some((c) => c.name === "Other bookmarks"), false);
  });

  app.test("exports browser bookmarks with the JSON export's scopes and password, and our importer reads them back", async (a) => {
    exportedFrom = await readJson(a, "data/app.json");
    await openDataSection(a);
    await press(a, '//div[contains(@class,"data-row")]//button[normalize-space()="Export"]');
    await press(a, `//button[@role="radio"][.//span[normalize-space(.)="Browser bookmarks (.html)"]]`);
    await press(a, `//button[@role="radio"][.//span[normalize-space(.)="All categories"]]`);
    await typeInto(a, 'input[placeholder="Enter your password"]', PASSWORD);
    const exportedFile = path.join(path.dirname(a.home), "exports", "bookmarks.html");
    await fs.mkdir(path.dirname(exportedFile), { recursive: true });
    await press(a, '//button[normalize-space()="Export Bookmarks"]');
    await sleep(1500);
    await run("xdotool", ["key", "--clearmodifiers", "ctrl+a"], { env: a.env });
    await run("xdotool", ["type", "--delay", "20", exportedFile], { env: a.env });
    await sleep(300);
    await run("xdotool", ["key", "Return"], { env: a.env });
    await visible(a, textOnPage(`Exported ${exportedFrom.links.length} links to ${exportedFile}`));

    const text = await fs.readFile(exportedFile, "utf8");
    exportedText = text;
    assert.match(text, /^<!DOCTYPE NETSCAPE-Bookmark-file-1>\n/);
    assert.match(text, /<DT><H3 ADD_DATE="\d+" LAST_MODIFIED="\d+">Vault<\/H3>\n {4}<DL><p>\n {8}<DT><A HREF="https:\/\/bank\.example\.org" ADD_DATE="\d+" LAST_VISIT="\d+">Bank<\/A>/);
    assert.match(text, /<DD>The manual\n/);
    assert.equal(await chooseBookmarkFile(a, exportedFile), `0 links in 0 categories, ${exportedFrom.links.length} duplicates and 0 unsupported addresses skipped`);
    await press(a, `${dialogXPath("Import Browser Bookmarks")}//button[normalize-space()="Cancel"]`);
  });

  app.test("the editor names the saved link an address duplicates, and saving still works", async (a) => {
    await goHome(a);
    await press(a, '//div[contains(@class,"toolbar")]//button[normalize-space()="Add Link"]');
    await visible(a, dialogXPath("Add Link"));
    await typeInto(a, 'input[placeholder="e.g. Google, GitHub"]', "Docs twice");
    await typeInto(a, 'input[placeholder="e.g. example.com"]', "DOCS.example.org");
    const notice = await visible(a, ".duplicate-notice");
    assert.match(await notice.getText(), /^Already saved as "Saved Docs" in Reading\s*View Details$/);
    await press(a, '//div[contains(@class,"duplicate-notice")]//button[normalize-space()="View Details"]');
    const details = await visible(a, dialogXPath("Link Details"));
    assert.match(await details.getText(), /The manual/);
    await a.browser.keys("Escape");
    await gone(a, dialogXPath("Link Details"));

    // Escape closed the editor too; a locked category's link is named only as locked.
    await press(a, '//div[contains(@class,"toolbar")]//button[normalize-space()="Add Link"]');
    await typeInto(a, 'input[placeholder="e.g. example.com"]', "https://bank.example.org/");
    assert.equal(await (await visible(a, ".duplicate-notice")).getText(), "Already saved in a locked category");
    await typeInto(a, 'input[placeholder="e.g. example.com"]', "https://docs.example.org/#errata");
    await gone(a, ".duplicate-notice");
    await typeInto(a, 'input[placeholder="e.g. example.com"]', "https://docs.example.org");
    await visible(a, ".duplicate-notice");
    await typeInto(a, 'input[placeholder="e.g. Google, GitHub"]', "Docs twice");
    await press(a, `${dialogXPath("Add Link")}//button[normalize-space()="Add Link"]`);
    await gone(a, dialogXPath("Add Link"));
    await waitFor(async () => (await readJson(a, "data/app.json")).links.some((l) => l.name === "Docs twice"), { message: "the duplicate saved" });
  });

  app.test("a quick add of a saved address shows the notice in its dialog", async (a) => {
    await a.setClipboard("https://menu.example.net");
    await a.pressKeys("ctrl+shift+l");
    await visible(a, dialogXPath("Add Link"));
    assert.match(await (await visible(a, ".duplicate-notice")).getText(), /^Already saved as "Menu page" in General\s*View Details$/);
    await a.browser.keys("Escape");
    await gone(a, dialogXPath("Add Link"));
  });

  app.test("Find duplicates lists the groups of visible links and deletes through the usual confirmation", async (a) => {
    await press(a, '//button[@title="Find duplicates"]');
    const list = await visible(a, dialogXPath("Find Duplicates"));
    const entries = await a.inPage(() =>
      [...document.querySelectorAll(".duplicate-group")].map((g) => [...g.querySelectorAll(".duplicate-entry-name")].map((n) => n.textContent)),
    );
    assert.deepEqual(entries, [["Saved Docs", "Docs twice"]]);
    assert.match(await list.getText(), /Reading · Visits: 3 · Added: .* · Last opened: /);
    await press(a, '//button[@title="Delete Docs twice"]');
    await visible(a, dialogXPath("Delete Link"));
    await press(a, `${dialogXPath("Delete Link")}//button[normalize-space()="Delete"]`);
    await visible(a, textOnPage("No duplicate links found."));
    // The list changes at once; the save follows after the next frame.
    await waitFor(async () => !(await readJson(a, "data/app.json")).links.some((l) => l.name === "Docs twice"), { message: "the delete saved" });
    assert.equal((await readJson(a, "data/app.json")).links.some((l) => l.name === "Saved Docs"), true);
  });
});

describeApp("bookmark round trip into a fresh workspace", (app) => {
  app.test("the exported file brings back every category and link", async (a) => {
    assert.ok(exportedText, "the export test ran first");
    await seedWorkspace(a, { categories: [["c1000000-0000-4000-8000-000000000001", "General"]] });
    const summary = await chooseBookmarkFile(a, await writeFile(a, "bookmarks.html", exportedText));
    await press(a, `${dialogXPath("Import Browser Bookmarks")}//button[normalize-space()="Import Bookmarks"]`);
    await visible(a, textOnPage(`Imported ${summary}`));
    const triples = (data) => {
      const nameOf = new Map(data.categories.map((c) => [c.id, c.name]));
      return data.links
        .map((l) => [nameOf.get(l.categoryId), l.name, l.url, l.description, Math.floor(Date.parse(l.createdAt) / 1000), l.lastOpenedAt ? Math.floor(Date.parse(l.lastOpenedAt) / 1000) : ""])
        .sort((x, y) => x.join("|").localeCompare(y.join("|")));
    };
    const imported = await readJson(a, "data/app.json");
    assert.deepEqual(triples(imported), triples(exportedFrom));
    assert.deepEqual(
      imported.categories.map((c) => c.name).sort(),
      [...new Set(exportedFrom.links.map((l) => exportedFrom.categories.find((c) => c.id === l.categoryId).name))].sort(),
    );
    assert.equal(imported.categories.some((c) => c.isLocked), false);
  });
});
