// The README's and the AppStream metadata's pictures, taken from a seeded workspace:
// the workspace in the light and the dark theme, and the details of one link.
// scripts/readme-pictures.sh turns them into the small files under docs/pictures.
import assert from "node:assert/strict";
import path from "node:path";
import { describeApp, sleep, waitFor } from "./lib/harness.mjs";

delete process.env.GTK_THEME;
const at = (day) => `2026-11-${String(day).padStart(2, "0")}T09:00:00.000Z`;
const categoryId = (n) => `5d1c0a7e-0000-4000-8000-00000000000${n}`;
const linkId = (n) => `7a3e9b10-0000-4000-8000-0000000000${String(n).padStart(2, "0")}`;

const categories = [
  ["Work", "Briefcase"],
  ["Dev Tools", "Code2"],
  ["Reading", "BookOpen"],
  ["Travel", "Globe"],
].map(([name, icon], i) => ({ id: categoryId(i + 1), name, icon, position: i, isLocked: false, createdAt: at(1), updatedAt: at(1) }));

const links = [
  [1, "Team Calendar", "https://calendar.example.com/team", "Shared calendar with the release dates", true],
  [1, "Design Reviews", "https://docs.example.com/design-reviews", "Notes and decisions from the weekly review", false],
  [1, "Expense Reports", "https://expenses.example.com", "Submit receipts before the 25th", false],
  [2, "GitHub", "https://github.com", "Code, issues and pull requests", true],
  [2, "MDN Web Docs", "https://developer.mozilla.org", "Reference for HTML, CSS and JavaScript", false],
  [2, "Regex Tester", "https://regex101.com", "Try out regular expressions", false],
  [3, "Long Reads", "https://longreads.example.org", "Saved articles for the weekend", false],
  [3, "Standard Ebooks", "https://standardebooks.org", "Free, well-formatted classics", false],
  [4, "Rail Planner", "https://trains.example.net", "Night trains across Europe", false],
].map(([category, name, url, description, pinned], i) => ({
  id: linkId(i + 1),
  categoryId: categoryId(category),
  name,
  url,
  description,
  faviconLocalPath: "",
  faviconRemoteUrl: "",
  customImageLocalPath: "",
  position: i,
  pinned,
  visitCount: 9 - i,
  lastOpenedAt: at(10 + i),
  createdAt: at(2 + i),
  updatedAt: at(2 + i),
  extraFields: [],
}));

const workspace = (theme) => ({
  profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
  settings: { theme, defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
  categories,
  links,
});

async function showSeeded(a, theme) {
  assert.equal((await a.invoke("write_app_data", { jsonStr: JSON.stringify(workspace(theme), null, 2) })).ok, true);
  await a.browser.refresh();
  await waitFor(() => a.inPage(() => document.querySelectorAll(".link-card").length > 0), { message: "the seeded links" });
  await waitFor(async () => (await a.inPage(() => document.documentElement.getAttribute("data-theme"))) === theme, {
    message: `the ${theme} theme`,
  });
  // CSS animations do not advance under automation in the virtual display: show final frames.
  await a.inPage(() => {
    const style = document.createElement("style");
    style.textContent = "*, *::before, *::after { animation: none !important; transition: none !important; }";
    document.head.appendChild(style);
  });
}

const artifacts = process.env.TESSERA_E2E_ARTIFACTS ?? "/tmp";

// The view's own picture (never the screen's): the virtual display draws a new frame only when
// asked for one, so a few are asked for first and the picture is retried when the view refuses.
async function picture(a, name) {
  let lastError;
  for (let attempt = 0; attempt < 5; attempt++) {
    try {
      for (let frame = 0; frame < 3; frame++) {
        await a.browser.takeScreenshot();
        await sleep(400);
      }
      await a.browser.saveScreenshot(path.join(artifacts, `readme_${name}.png`));
      return;
    } catch (error) {
      lastError = error;
      await sleep(1000);
    }
  }
  throw lastError;
}

describeApp("README pictures", (app) => {
  app.test("the workspace, light", async (a) => {
    await showSeeded(a, "light");
    await picture(a, "workspace-light");
  });

  app.test("the workspace, dark", async (a) => {
    await showSeeded(a, "dark");
    await picture(a, "workspace-dark");
  });

  app.test("the details of a link", async (a) => {
    await showSeeded(a, "light");
    const card = await a.browser.$('article[aria-label="GitHub"]');
    await card.waitForExist();
    await a.browser.execute((el) => el.querySelector('button[aria-label="Link options"]').click(), card);
    const item = await a.browser.$('//div[@role="menu"]//button[normalize-space()="View Details"]');
    await item.waitForExist();
    await a.browser.execute((el) => el.click(), item);
    await waitFor(() => a.inPage(() => document.body.textContent.includes("Link Details")), { message: "the details" });
    await picture(a, "link-details");
  });
});
