import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import hotToast from "react-hot-toast";
import { AppProvider } from "../store/AppProvider";
import { createAppStore } from "../store/appStore";
import { createMemoryHost, type MemoryHost } from "../store/memoryTransport";
import { setTransport } from "../store/transport";
import { ToastArea } from "../primitives/ToastArea";
import { stubMatchMedia } from "../primitives/stubMatchMedia";
import { DataSection } from "./DataSection";
import { category, field, link, sealed, workspace } from "./testFixtures";

const PASSWORD_HASH = { hash: "hash:open sesame", salt: "" };

let host: MemoryHost;
let store: ReturnType<typeof createAppStore>;
let written: { path: string; contents: string }[];
let savePath: string | null;

function seed(withPassword: boolean) {
  const data = workspace(
    [category("work", "Work"), category("vault", "Vault", { isLocked: true, position: 1 })],
    [
      link("w1", "work", {
        customImageLocalPath: "/data/Ombrel/images/links/w1.png",
        extraFields: [field("f1", "w1", { label: "Password", isSensitive: true, value: "" })],
      }),
      link("w2", "work"),
      link("v1", "vault"),
    ],
    { profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true } },
  );
  host.documents.app = JSON.stringify(data);
  host.documents.secrets = JSON.stringify({
    appPasswordHash: withPassword ? PASSWORD_HASH : null,
    sensitiveFieldValues: { f1: sealed("1") },
    encryptionKeyId: "k1",
  });
  host.files.set("/data/Ombrel/images/links/w1.png", "aW1n");
}

async function mount(withPassword = true) {
  host = createMemoryHost();
  written = [];
  savePath = "/home/ada/backup.json";
  host.handlers.set("shell.dialog.save", () => savePath);
  host.handlers.set("shell.fs.writeTextFile", (args) => {
    written.push({ path: String(args.path), contents: String(args.contents) });
    return null;
  });
  setTransport(host.transport);
  seed(withPassword);
  store = createAppStore();
  store.setCurrentScreen("settings");
  render(
    <AppProvider store={store}>
      <DataSection />
      <ToastArea />
    </AppProvider>,
  );
  await waitFor(() => expect(store.getState().loading).toBe(false));
  return userEvent.setup({ applyAccept: false });
}

beforeAll(stubMatchMedia);

afterEach(() => {
  act(() => hotToast.remove());
});

const dialog = (name: string) => screen.getByRole("dialog", { name });
// Confirmations draw their title in the body rather than in a title bar.
const confirmation = (title: string) => screen.getByText(title).closest<HTMLElement>('[role="dialog"]')!;
const commands = () => host.calls.map((c) => c.cmd);

describe("export dialog", () => {
  it("asks for the password for everything, then writes the file where the user chose", async () => {
    const user = await mount();
    await user.click(screen.getByRole("button", { name: "Export" }));
    const box = dialog("Export Data");
    expect(within(box).getByText("2 links — No locked data included", { exact: false })).toBeInTheDocument();

    await user.click(within(box).getByRole("radio", { name: /All categories/ }));
    expect(within(box).getByText("2 categories, 3 links — Requires password confirmation")).toBeInTheDocument();
    expect(within(box).getByText("3 links")).toBeInTheDocument();

    const exportButton = within(box).getByRole("button", { name: "Export JSON" });
    await user.click(exportButton);
    expect(within(box).getByText("Enter your password to export all data")).toBeInTheDocument();

    const passwordField = within(box).getByPlaceholderText("Enter your password");
    await user.type(passwordField, "wrong");
    await user.click(exportButton);
    expect(await within(box).findByText("Incorrect password")).toBeInTheDocument();

    await user.clear(passwordField);
    await user.type(passwordField, "open sesame");
    await user.click(within(box).getByRole("switch", { name: "Include sensitive values" }));
    expect(within(box).getByText("This export contains encrypted sensitive data. Store the file in a secure location.", { exact: false })).toBeInTheDocument();
    await user.click(exportButton);

    expect(await screen.findByText("Exported 3 links to /home/ada/backup.json")).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    const saveCall = host.calls.find((c) => c.cmd === "shell.dialog.save")!;
    expect(saveCall.args).toEqual({
      defaultPath: `tessera-export-${new Date().toISOString().slice(0, 10)}.json`,
      filters: [{ name: "JSON", extensions: ["json"] }],
    });
    expect(written).toHaveLength(1);
    const file = JSON.parse(written[0].contents);
    expect(file.appData.categories.map((c: { id: string; isLocked: boolean }) => [c.id, c.isLocked])).toEqual([
      ["work", false],
      ["vault", false],
    ]);
    expect(file.sensitiveFields).toEqual({ f1: sealed("1") });
  });

  it("keeps the dialog open when the save dialog is cancelled or the write fails", async () => {
    const user = await mount(false);
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    await user.click(screen.getByRole("button", { name: "Export" }));
    const exportButton = within(dialog("Export Data")).getByRole("button", { name: "Export JSON" });

    savePath = null;
    await user.click(exportButton);
    await waitFor(() => expect(exportButton).not.toHaveAttribute("aria-busy"));
    expect(dialog("Export Data")).toBeInTheDocument();
    expect(written).toHaveLength(0);

    savePath = "/root/forbidden.json";
    host.failNext("shell.fs.writeTextFile", "Failed to write file: permission denied");
    await user.click(exportButton);
    expect(await screen.findByText("Failed to export data. Please try again.")).toBeInTheDocument();
    expect(dialog("Export Data")).toBeInTheDocument();
    expect(log).toHaveBeenCalledWith("[ExportModal] Export failed:", "Failed to write file: permission denied");
    log.mockRestore();
  });

  it("disables the unlocked scope without locked categories and refuses an empty scope", async () => {
    host = createMemoryHost();
    setTransport(host.transport);
    store = createAppStore();
    render(
      <AppProvider store={store}>
        <DataSection />
      </AppProvider>,
    );
    await waitFor(() => expect(store.getState().loading).toBe(false));
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Export" }));
    const box = dialog("Export Data");
    const second = within(box).getByRole("radio", { name: /Public \+ currently unlocked/ });
    expect(second).toHaveAttribute("aria-disabled", "true");
    await user.click(second);
    expect(within(box).getByRole("radio", { name: /Public categories only/ })).toHaveAttribute("aria-checked", "true");
    expect(within(box).getByText("No data to export with the selected scope.")).toBeInTheDocument();
    expect(within(box).getByRole("button", { name: "Export JSON" })).toBeDisabled();
    expect(within(box).queryByRole("switch")).not.toBeInTheDocument();
  });
});

function jsonFile(name: string, content: unknown) {
  return new File([typeof content === "string" ? content : JSON.stringify(content)], name, { type: "application/json" });
}

const exportFile = (appData: unknown, extra: Record<string, unknown> = {}) => ({
  version: "1.0",
  exportedAt: "2026-01-01T00:00:00.000Z",
  appData,
  ...extra,
});

describe("import dialog", () => {
  it("shows each file's message, then merges a good file after the password", async () => {
    const user = await mount();
    await user.click(screen.getByRole("button", { name: "Import" }));
    const box = dialog("Import Data");
    const input = screen.getByTestId("import-file-input") as HTMLInputElement;
    const mergeButton = within(box).getByRole("button", { name: "Merge Data" });
    expect(mergeButton).toBeDisabled();

    await user.upload(input, jsonFile("backup.JSON", "{}"));
    expect(within(box).getByText("Please select a .json file exported from Tessera.")).toBeInTheDocument();
    await user.upload(input, jsonFile("backup.json", "{ nope"));
    expect(await within(box).findByText("File is not valid JSON. Make sure you selected the correct file.")).toBeInTheDocument();
    await user.upload(input, jsonFile("old.json", exportFile({ profile: {}, categories: [], links: [] }, { version: "0.9" })));
    expect(await within(box).findByText('Unsupported export version: "0.9". Expected version 1.x.')).toBeInTheDocument();
    expect(mergeButton).toBeDisabled();

    const good = exportFile(
      {
        profile: {},
        categories: [category("f-work", "WORK"), category("f-new", "Reading")],
        links: [
          link("n1", "f-work", { extraFields: [field("nf", "n1", { label: "Token", isSensitive: true, value: "" })] }),
          link("w2", "f-work", { url: "https://w2.example.com" }),
          link("n2", "f-new"),
        ],
      },
      { sensitiveFields: { nf: sealed("n") } },
    );
    await user.upload(input, jsonFile("good.json", good));
    expect(await within(box).findByText("2 categories, 3 links · includes sensitive fields")).toBeInTheDocument();
    expect(within(box).getByText(/This file contains encrypted sensitive fields/)).toBeInTheDocument();

    await user.click(mergeButton);
    expect(within(box).getByText("Enter your password to import data")).toBeInTheDocument();
    await user.type(within(box).getByPlaceholderText("Enter your password"), "open sesame");
    await user.click(mergeButton);

    expect(await screen.findByText("Merged 3 links and 2 categories")).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    const app = JSON.parse(host.documents.app!);
    expect(app.categories.map((c: { name: string }) => c.name)).toEqual(["Work", "Vault", "Reading"]);
    // w2 already sits in Work with the same address: skipped.
    expect(app.links.map((l: { id: string; categoryId: string }) => `${l.id}@${l.categoryId}`)).toEqual([
      "w1@work",
      "w2@work",
      "v1@vault",
      "n1@work",
      "n2@f-new",
    ]);
    expect(JSON.parse(host.documents.secrets!).sensitiveFieldValues).toEqual({ f1: sealed("1"), nf: sealed("n") });
    const writes = commands().filter((c) => c.startsWith("write_"));
    expect(writes.slice(-2)).toEqual(["write_app_data", "write_secrets_data"]);
  });

  it("replaces after the confirmation, deletes the former links' images and leaves no selection on a gone category", async () => {
    const user = await mount(false);
    act(() => store.setSelectedCategoryId("work"));
    await user.click(screen.getByRole("button", { name: "Import" }));
    const box = dialog("Import Data");
    await user.click(within(box).getByRole("radio", { name: /Replace All/ }));
    const file = exportFile({ profile: { displayName: "Eve" }, categories: [category("c", "Only", { isLocked: true })], links: [link("l", "c")] });
    await user.upload(screen.getByTestId("import-file-input"), jsonFile("replace.json", file));
    await within(box).findByText("1 category, 1 link");
    expect(within(box).queryByPlaceholderText("Enter your password")).not.toBeInTheDocument();

    await user.click(within(box).getByRole("button", { name: "Replace All Data" }));
    const confirm = confirmation("Replace All Data?");
    expect(
      within(confirm).getByText(
        "This will permanently delete all your current links (3) and categories (2) and replace them with the imported data. Your profile settings and app password will be preserved. This cannot be undone.",
      ),
    ).toBeInTheDocument();
    await user.click(within(confirm).getByRole("button", { name: "Replace All" }));

    expect(await screen.findByText("Replaced data with 1 links and 1 categories")).toBeInTheDocument();
    const app = JSON.parse(host.documents.app!);
    expect(app.profile.displayName).toBe("Ada");
    expect(app.categories).toEqual([expect.objectContaining({ id: "c", isLocked: true })]);
    expect(JSON.parse(host.documents.secrets!).sensitiveFieldValues).toEqual({});
    expect(host.files.has("/data/Ombrel/images/links/w1.png")).toBe(false);
    expect(store.getState().selectedCategoryId).toBeNull();
  });

  it("one Escape closes the replace confirmation and the import dialog, which starts afresh", async () => {
    const user = await mount(false);
    await user.click(screen.getByRole("button", { name: "Import" }));
    await user.click(within(dialog("Import Data")).getByRole("radio", { name: /Replace All/ }));
    await user.upload(screen.getByTestId("import-file-input"), jsonFile("r.json", exportFile({ profile: {}, categories: [], links: [] })));
    await user.click(await within(dialog("Import Data")).findByRole("button", { name: "Replace All Data" }));
    expect(confirmation("Replace All Data?")).toBeInTheDocument();

    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    expect(host.documents.app).toContain('"w1"');

    await user.click(screen.getByRole("button", { name: "Import" }));
    const box = dialog("Import Data");
    expect(within(box).getByRole("radio", { name: /Merge/ })).toHaveAttribute("aria-checked", "true");
    expect(within(box).getByText("Click to select a file")).toBeInTheDocument();
  });

  it("reports a failed write after the store's own toast and keeps the dialog open", async () => {
    const user = await mount(false);
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    await user.click(screen.getByRole("button", { name: "Import" }));
    await user.upload(
      screen.getByTestId("import-file-input"),
      jsonFile("x.json", exportFile({ profile: {}, categories: [], links: [link("z", "work")] })),
    );
    const box = dialog("Import Data");
    await within(box).findByText("0 categories, 1 link");
    host.failNext("write_app_data", "Failed to write file: disk full");
    await user.click(within(box).getByRole("button", { name: "Merge Data" }));
    expect(await screen.findByText("Failed to save data: Failed to write file: disk full")).toBeInTheDocument();
    expect(await screen.findByText("Failed to import data. Please try again.")).toBeInTheDocument();
    expect(dialog("Import Data")).toBeInTheDocument();
    expect(log).toHaveBeenCalledWith("[ImportModal] Import failed:", "Failed to write file: disk full");
    log.mockRestore();
  });
});

describe("reset", () => {
  it("deletes nothing until the right password, then returns to onboarding", async () => {
    const user = await mount();
    store.unlockCategory("vault");
    store.setAppUnlocked(true);
    store.setSelectedCategoryId("vault");
    store.setSearchQuery("bank");
    await user.click(screen.getByRole("button", { name: "Reset" }));
    await user.click(within(confirmation("Delete All Data?")).getByRole("button", { name: "Yes, Delete Everything" }));

    const box = dialog("Confirm Password");
    const passwordField = within(box).getByPlaceholderText("Enter your password");
    await user.type(passwordField, "{Enter}");
    expect(within(box).getByText("Enter your password to continue")).toBeInTheDocument();
    expect(commands()).not.toContain("verify_password");

    await user.type(passwordField, "nope{Enter}");
    expect(await within(box).findByText("Incorrect password")).toBeInTheDocument();
    expect(commands()).not.toContain("reset_all_data");

    await user.clear(passwordField);
    await user.type(passwordField, "open sesame");
    await user.click(within(box).getByRole("button", { name: "Delete Everything" }));

    expect(await screen.findByText("All data has been permanently deleted")).toBeInTheDocument();
    const state = store.getState();
    expect(state.currentScreen).toBe("onboarding");
    expect(state.isAppUnlocked).toBe(false);
    expect(state.unlockedCategoryIds.size).toBe(0);
    expect([state.selectedCategoryId, state.searchQuery]).toEqual([null, ""]);
    expect(state.data.profile.onboardingCompleted).toBe(false);
    expect(host.documents.app).toBeNull();
  });

  it("without a password deletes at once, and reports a failed deletion", async () => {
    const user = await mount(false);
    host.failNext("reset_all_data", "Failed to remove data: busy");
    await user.click(screen.getByRole("button", { name: "Reset" }));
    await user.click(screen.getByRole("button", { name: "Yes, Delete Everything" }));
    expect(await screen.findByText("Failed to delete data. Please try again.")).toBeInTheDocument();
    expect(store.getState().currentScreen).toBe("settings");
    expect(host.documents.app).not.toBeNull();

    await user.click(screen.getByRole("button", { name: "Reset" }));
    await user.click(screen.getByRole("button", { name: "Yes, Delete Everything" }));
    expect(await screen.findByText("All data has been permanently deleted")).toBeInTheDocument();
    expect(store.getState().currentScreen).toBe("onboarding");
  });
});
