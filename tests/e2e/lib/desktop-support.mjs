// Shared by the desktop integration tests: the Add Link dialog's address and the line about
// the quick-add command in Settings → Shortcuts.
import { waitFor } from "./harness.mjs";
import { openSection, openSettings, waitForText } from "../page.support.mjs";
export const addLinkAddress = (a) =>
  a.inPage(() => {
    const dialog = [...document.querySelectorAll('div[role="dialog"]')].find((d) => d.querySelector("h2")?.textContent === "Add Link");
    return dialog?.querySelector('input[placeholder="e.g. example.com"]')?.value ?? null;
  });

export async function waitForAddLinkWith(a, address) {
  await waitFor(async () => (await addLinkAddress(a)) === address, { timeout: 30000, message: `Add Link with ${address}` });
}

export async function closeDialogs(a) {
  await a.browser.keys("Escape");
  await waitFor(async () => (await addLinkAddress(a)) === null, { message: "Add Link to close" });
}

export async function commandHintShown(a) {
  await openSettings(a);
  await openSection(a, "Shortcuts");
  await waitForText(a, "Cross-platform behavior");
  // The host answers once its registration settled; read the hint only after that answer.
  await waitFor(
    () => a.inPage(() => document.querySelector(".shortcuts-section")?.getAttribute("data-global-key") !== "asking"),
    { message: "the host's answer about the global key" },
  );
  return a.inPage(() => document.body.textContent.includes("bind the command tessera-quick-add"));
}

