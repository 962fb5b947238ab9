import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "../../primitives/toasts";
import { category, linkRecord, renderWithStore, setUpStore, writeDocuments, type Fixture } from "../testing/renderWorkspace";
import { LinkEditor } from "./LinkEditor";
import { useState } from "react";

let fixture: Fixture;
const user = () => userEvent.setup();

async function renderEditor(props: Partial<Parameters<typeof LinkEditor>[0]> = {}) {
  const onClose = vi.fn();
  await renderWithStore(fixture, <LinkEditor open openKey={1} link={null} onClose={onClose} {...props} />);
  return { onClose };
}

beforeEach(() => {
  vi.restoreAllMocks();
});

describe("link editor validation", () => {
  it("shows all three errors at once and writes nothing", async () => {
    fixture = setUpStore({ categories: [], links: [] });
    await renderEditor();
    // With nothing offered, the submit button is disabled; Enter in a field still validates.
    expect(screen.getByRole("button", { name: "Add Link" })).toBeDisabled();
    await user().type(screen.getByPlaceholderText("e.g. Google, GitHub"), "{Enter}");
    expect(screen.getByText("Name is required")).toBeInTheDocument();
    expect(screen.getByText("URL is required")).toBeInTheDocument();
    expect(screen.getByText("Unlock a category or create a public category first")).toBeInTheDocument();
    expect(fixture.host.calls.filter((c) => c.cmd.startsWith("write_"))).toEqual([]);
  });

  it("refuses an address with a blank in its host, and typing clears that error only", async () => {
    fixture = setUpStore({ categories: [category("c1", "Work", 0)], links: [] });
    await renderEditor();
    const u = user();
    await u.type(screen.getByPlaceholderText("e.g. example.com"), "exa mple.com");
    await u.click(screen.getByRole("button", { name: "Add Link" }));
    expect(screen.getByText("Name is required")).toBeInTheDocument();
    expect(screen.getByText("Invalid URL. Example: example.com or https://example.com")).toBeInTheDocument();
    await u.type(screen.getByPlaceholderText("e.g. example.com"), "x");
    expect(screen.queryByText(/Invalid URL/)).not.toBeInTheDocument();
    expect(screen.getByText("Name is required")).toBeInTheDocument();
  });
});

describe("link editor save", () => {
  it("adds a link with a sensitive field in the fixed order and toasts", async () => {
    fixture = setUpStore({ categories: [category("c1", "Work", 0), category("c2", "Home", 1)], links: [] });
    const loading = vi.spyOn(toast, "loading");
    const success = vi.spyOn(toast, "success");
    const { onClose } = await renderEditor({ initialUrl: "docs.example/guide", defaultCategoryId: "c2" });
    const u = user();
    expect(screen.getByPlaceholderText("e.g. example.com")).toHaveValue("docs.example/guide");
    expect(screen.getByRole("button", { name: /Home/ })).toBeInTheDocument();
    await u.type(screen.getByPlaceholderText("e.g. Google, GitHub"), "Docs");
    await u.click(screen.getByRole("button", { name: "Add field" }));
    await u.type(screen.getByPlaceholderText("Label (e.g. Email, API Key)"), "API Key");
    expect(screen.getByRole("switch", { name: "Sensitive" })).toHaveAttribute("aria-checked", "true");
    expect(screen.getByPlaceholderText("Value")).toHaveAttribute("type", "password");
    await u.type(screen.getByPlaceholderText("Value"), "s3cret");
    await u.click(screen.getByRole("button", { name: "Add Link" }));

    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(loading).toHaveBeenCalledWith("Adding link...");
    expect(success).toHaveBeenCalledWith("Link added");
    const order = fixture.host.calls.map((c) => c.cmd).filter((c) => !["file_exists", "get_app_data_dir", "shell.http.get"].includes(c));
    expect(order).toEqual([
      "init_encryption_key",
      "write_secrets_data",
      "generate_uuid",
      "encrypt_value",
      "generate_uuid",
      "write_app_data",
      "write_secrets_data",
    ]);
    const app = JSON.parse(fixture.host.documents.app!);
    expect(app.links[0]).toMatchObject({ name: "Docs", url: "https://docs.example/guide", categoryId: "c2" });
    expect(app.links[0].extraFields[0]).toMatchObject({ label: "API Key", isSensitive: true, value: "" });
  });

  it("keeps the dialog open with its input when the save fails", async () => {
    fixture = setUpStore({ categories: [category("c1", "Work", 0)], links: [] });
    const error = vi.spyOn(toast, "error");
    const { onClose } = await renderEditor();
    const u = user();
    await u.type(screen.getByPlaceholderText("e.g. Google, GitHub"), "Site");
    await u.type(screen.getByPlaceholderText("e.g. example.com"), "site.example");
    fixture.host.failNext("write_app_data", "disk full");
    await u.click(screen.getByRole("button", { name: "Add Link" }));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Failed to add link"));
    expect(error).toHaveBeenCalledWith("Failed to save data: disk full");
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByPlaceholderText("e.g. Google, GitHub")).toHaveValue("Site");

    // The failed attempt left its record in memory; the retry must not add a second one.
    await u.click(screen.getByRole("button", { name: "Add Link" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(JSON.parse(fixture.host.documents.app!).links.map((l: { name: string }) => l.name)).toEqual(["Site"]);
  });

  it("gives the focus back to Name when a quick add restarts the open dialog", async () => {
    fixture = setUpStore({ categories: [category("c1", "Work", 0)], links: [] });
    let quickAdd = () => {};
    function QuickAdds() {
      const [openKey, setOpenKey] = useState(1);
      quickAdd = () => setOpenKey(2);
      return <LinkEditor open openKey={openKey} link={null} initialUrl={openKey === 1 ? "a.example" : "b.example"} onClose={() => {}} />;
    }
    await renderWithStore(fixture, <QuickAdds />);
    await user().click(screen.getByPlaceholderText("e.g. example.com"));
    act(() => quickAdd());
    await waitFor(() => expect(screen.getByPlaceholderText("e.g. example.com")).toHaveValue("b.example"));
    expect(screen.getByPlaceholderText("e.g. Google, GitHub")).toHaveFocus();
  });

  it("edits a link of a closed category: offers it, decrypts, and re-saves secrets", async () => {
    fixture = setUpStore({ categories: [category("vault", "Vault", 0, true)], links: [] });
    const key = (await fixture.host.transport("init_encryption_key", {})) as { key_id: string; key: string };
    const entry = await fixture.host.transport("encrypt_value", { plaintext: "pin-1234", key: key.key });
    const field = { id: "f1", linkId: "l1", label: "PIN pass", isSensitive: true, value: "", createdAt: "x", updatedAt: "x" };
    const link = linkRecord("l1", "vault", "Bank", { extraFields: [field] });
    writeDocuments(fixture, { categories: [category("vault", "Vault", 0, true)], links: [link] }, { encryptionKeyId: key.key_id, sensitiveFieldValues: { f1: entry } });
    const success = vi.spyOn(toast, "success");
    await renderEditor({ link: link as never });

    expect(await screen.findByDisplayValue("pin-1234")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Vault/ })).toBeInTheDocument();
    await user().click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(success).toHaveBeenCalledWith("Link updated"));
    const secrets = JSON.parse(fixture.host.documents.secrets!);
    expect(Object.keys(secrets.sensitiveFieldValues)).toEqual(["f1"]);
    expect(secrets.sensitiveFieldValues.f1.nonce).not.toBe((entry as { nonce: string }).nonce);
  });

  it("with the keyring locked: asks for the key once, marks unreadable values, fails the save with advice", async () => {
    fixture = setUpStore({ categories: [category("c1", "Work", 0)], links: [] });
    const key = (await fixture.host.transport("init_encryption_key", {})) as { key_id: string; key: string };
    const seal = (plaintext: string) => fixture.host.transport("encrypt_value", { plaintext, key: key.key });
    const fields = ["Password", "Token"].map((label, i) => ({ id: `f${i}`, linkId: "l1", label, isSensitive: true, value: "", createdAt: "x", updatedAt: "x" }));
    const link = linkRecord("l1", "c1", "Bank", { extraFields: fields });
    const entries = { f0: await seal("one"), f1: await seal("two") };
    writeDocuments(fixture, { categories: [category("c1", "Work", 0)], links: [link] }, { encryptionKeyId: key.key_id, sensitiveFieldValues: entries });
    const before = { ...fixture.host.documents };
    const locked = "Failed to get key from keychain: the keyring is locked";
    let fetches = 0;
    const realKey = fixture.host.handlers;
    realKey.set("get_encryption_key", () => {
      fetches++;
      throw locked;
    });
    const error = vi.spyOn(toast, "error");
    await renderEditor({ link: link as never });

    const values = await screen.findAllByPlaceholderText(/could not be decrypted/);
    expect(values).toHaveLength(2);
    expect(fetches).toBe(1);
    const u = user();
    await u.type(screen.getByPlaceholderText("e.g. Google, GitHub"), " renamed");
    await u.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Failed to update link"));
    expect(error).toHaveBeenCalledWith(expect.stringMatching(/keyring is locked\. Unlock it and try again/));
    expect(fixture.host.documents).toEqual(before);

    // Unlocked again: the same dialog saves the rename and keeps both stored values as they were.
    realKey.delete("get_encryption_key");
    await u.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(JSON.parse(fixture.host.documents.app!).links[0].name).toBe("Bank renamed"));
    const secrets = JSON.parse(fixture.host.documents.secrets!);
    expect(secrets.sensitiveFieldValues).toEqual(entries);
    expect(secrets.encryptionKeyId).toBe(key.key_id);
  });
});
