import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "../primitives/toasts";
import { sendAddLink } from "./addLinkEvent";
import { category, linkRecord, renderWithStore, setUpStore, type Fixture } from "./testing/renderWorkspace";
import { deleteDeferredImagesNow } from "./pictures";
import { Workspace } from "./Workspace";
import { ShortcutsController } from "../screens/shortcuts/ShortcutsController";

let fixture: Fixture;
const app = {
  profile: { displayName: "Ann", onboardingCompleted: true },
  categories: [category("work", "Work", 0), category("vault", "Vault", 1, true)],
  links: [linkRecord("gh", "work", "GitHub"), linkRecord("bank", "vault", "Bank")],
};

async function renderWorkspace() {
  fixture = setUpStore(app, { appPasswordHash: { hash: "hash:pw", salt: "" } });
  fixture.host.handlers.set("shell.app.version", () => "1.4.2");
  await renderWithStore(fixture, <Workspace />);
  return userEvent.setup();
}

const cardNames = () => screen.queryAllByRole("button").filter((el) => el.tagName === "ARTICLE").map((el) => el.getAttribute("aria-label"));
const sidebarRow = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) });

beforeEach(() => vi.restoreAllMocks());

describe("locked categories in the workspace", () => {
  it("stay hidden until unlocked, and then show only inside the category", async () => {
    const user = await renderWorkspace();
    expect(cardNames()).toEqual(["GitHub"]);
    expect(within(sidebarRow("Vault")).getByText("Password protected")).toBeInTheDocument();

    await user.click(sidebarRow("Vault"));
    const dialog = await screen.findByRole("dialog", { name: "Unlock Category" });
    await user.click(within(dialog).getByRole("button", { name: "Unlock" }));
    expect(await within(dialog).findByText("Incorrect password")).toBeInTheDocument();
    await user.type(within(dialog).getByPlaceholderText("Enter password"), "pw{Enter}");
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());

    expect(within(sidebarRow("Vault")).getByText("Unlocked for this session")).toBeInTheDocument();
    expect(fixture.store.getState().selectedCategoryId).toBeNull();
    await user.type(screen.getByPlaceholderText("Search links... (Ctrl/Cmd + K)"), "bank");
    expect(await screen.findByText("No links found")).toBeInTheDocument();
    await user.click(sidebarRow("Vault"));
    expect(cardNames()).toEqual(["Bank"]);
  });

  it("shows the locked panel for a selected closed category", async () => {
    await renderWorkspace();
    act(() => fixture.store.setSelectedCategoryId("vault"));
    expect(screen.getByText("Category Locked")).toBeInTheDocument();
    expect(screen.queryByText(/of 1/)).not.toBeInTheDocument();
  });
});

describe("opening a link", () => {
  it("counts a visit after the shell opened it", async () => {
    const user = await renderWorkspace();
    const opened: unknown[] = [];
    fixture.host.handlers.set("shell.opener.open", (args) => (opened.push(args.url), null));
    await user.click(screen.getByRole("button", { name: "GitHub" }));
    await waitFor(() => expect(JSON.parse(fixture.host.documents.app!).links[0].visitCount).toBe(1));
    expect(opened).toEqual(["https://gh.example"]);
    const stored = JSON.parse(fixture.host.documents.app!).links[0];
    expect(stored.lastOpenedAt).toMatch(/Z$/);
    expect(stored.updatedAt).toBe(app.links[0].updatedAt);
  });

  it("reports a refusal and counts nothing", async () => {
    const error = vi.spyOn(toast, "error");
    const user = await renderWorkspace();
    fixture.host.failNext("shell.opener.open", "refused");
    await user.click(screen.getByRole("button", { name: "GitHub" }));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Failed to open link"));
    expect(fixture.host.calls.map((c) => c.cmd)).not.toContain("write_app_data");
  });
});

describe("the quick-add entry", () => {
  it("closes other dialogs and opens the add dialog, restarting it for a newer address", async () => {
    const user = await renderWorkspace();
    await user.pointer({ keys: "[MouseRight]", target: screen.getByRole("button", { name: "GitHub" }) });
    await user.click(screen.getByRole("menuitem", { name: "View Details" }));
    expect(await screen.findByRole("dialog", { name: "Link Details" })).toBeInTheDocument();

    act(() => sendAddLink("first.example"));
    expect(await screen.findByRole("dialog", { name: "Add Link" })).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: "Link Details" })).not.toBeInTheDocument();
    expect(screen.getByPlaceholderText("e.g. example.com")).toHaveValue("first.example");

    await user.type(screen.getByPlaceholderText("e.g. Google, GitHub"), "typed");
    act(() => sendAddLink("second.example"));
    await waitFor(() => expect(screen.getByPlaceholderText("e.g. example.com")).toHaveValue("second.example"));
    expect(screen.getByPlaceholderText("e.g. Google, GitHub")).toHaveValue("");
  });

  it("a quick add during a running save opens a fresh dialog that the earlier save leaves open", async () => {
    const success = vi.spyOn(toast, "success");
    const user = await renderWorkspace();
    let finishWrite: () => void = () => {};
    fixture.host.handlers.set("write_app_data", (args) => {
      fixture.host.documents.app = String(args.jsonStr);
      return new Promise<null>((resolve) => (finishWrite = () => resolve(null)));
    });
    act(() => sendAddLink("first.example"));
    await user.type(await screen.findByPlaceholderText("e.g. Google, GitHub"), "First{Enter}");
    await waitFor(() => expect(fixture.host.calls.some((c) => c.cmd === "write_app_data")).toBe(true));

    act(() => sendAddLink("second.example"));
    await waitFor(() => expect(screen.getByPlaceholderText("e.g. example.com")).toHaveValue("second.example"));
    expect(screen.getByRole("button", { name: "Cancel" })).toBeEnabled();

    await act(async () => finishWrite());
    await waitFor(() => expect(success).toHaveBeenCalledWith("Link added"));
    expect(screen.getByRole("dialog", { name: "Add Link" })).toBeInTheDocument();
    expect(screen.getByPlaceholderText("e.g. example.com")).toHaveValue("second.example");
  });
});

describe("link actions from the menus", () => {
  async function menuAction(user: ReturnType<typeof userEvent.setup>, name: string, item: string) {
    const card = screen.getByRole("button", { name });
    await user.click(within(card).getByRole("button", { name: "Link options" }));
    await user.click(screen.getByRole("menuitem", { name: item }));
  }

  it("deletes a link after confirmation, its image only once app.json is written and the undo time is over", async () => {
    const withAction = vi.spyOn(toast, "successWithAction");
    const user = await renderWorkspace();
    const image = "/data/Ombrel/images/links/gh.png";
    fixture.host.files.set(image, "iVBORw0KGgo=");
    act(() => fixture.store.setData((d) => ({ ...d, links: d.links.map((l) => (l.id === "gh" ? { ...l, customImageLocalPath: image } : l)) })));
    fixture.host.calls.length = 0;
    await menuAction(user, "GitHub", "Delete");
    expect(screen.getByText('Are you sure you want to delete "GitHub"? This cannot be undone.')).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(withAction).toHaveBeenCalledWith("Link deleted", expect.objectContaining({ label: "Undo" }), 10_000));
    const writesAndDeletes = () => fixture.host.calls.map((c) => c.cmd).filter((c) => c === "write_app_data" || c === "delete_file");
    expect(writesAndDeletes()).toEqual(["write_app_data"]);
    expect(cardNames()).toEqual([]);
    await deleteDeferredImagesNow();
    expect(writesAndDeletes()).toEqual(["write_app_data", "delete_file"]);
  });

  // The page beneath the confirmation is blurred: it keeps what it showed until the dialog closes,
  // and shows the change in the same drawing that closes it.
  it("the list and counts beneath the confirmation change with its closing, not before", async () => {
    const user = await renderWorkspace();
    let finishWrite: () => void = () => {};
    fixture.host.handlers.set("write_app_data", () => new Promise((resolve) => (finishWrite = () => resolve(null))));
    const allLinks = () => within(sidebarRow("All Links")).getByText(/^\d+$/).textContent;
    expect([cardNames(), allLinks()]).toEqual([["GitHub"], "2"]);
    await menuAction(user, "GitHub", "Delete");
    await user.click(screen.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(fixture.host.calls.map((c) => c.cmd)).toContain("write_app_data"));
    expect(fixture.store.getState().data.links.map((l) => l.id)).toEqual(["bank"]);
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect([cardNames(), allLinks()]).toEqual([["GitHub"], "2"]);

    const drawn: string[] = [];
    const observer = new MutationObserver(() => drawn.push(`${Boolean(screen.queryByRole("dialog"))} ${cardNames().join(",")}`));
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    act(() => finishWrite());
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    observer.disconnect();
    expect([cardNames(), allLinks()]).toEqual([[], "1"]);
    expect(drawn).not.toContain("false GitHub");
  });

  it("undoes a link delete: the same record in its place, one save, the image kept", async () => {
    const withAction = vi.spyOn(toast, "successWithAction");
    const user = await renderWorkspace();
    const image = "/data/Ombrel/images/links/gh.png";
    fixture.host.files.set(image, "iVBORw0KGgo=");
    act(() =>
      fixture.store.setData((d) => ({
        ...d,
        links: d.links.map((l) => (l.id === "gh" ? { ...l, customImageLocalPath: image, visitCount: 4, position: 3 } : l)),
      })),
    );
    const original = fixture.store.getState().data;
    await menuAction(user, "GitHub", "Delete");
    await user.click(screen.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(withAction).toHaveBeenCalled());
    fixture.host.calls.length = 0;
    const [, undo] = withAction.mock.calls[0];
    act(() => undo.onClick());
    await waitFor(() => expect(cardNames()).toEqual(["GitHub"]));
    await waitFor(() => expect(fixture.host.calls.filter((c) => c.cmd === "write_app_data")).toHaveLength(1));
    expect(JSON.parse(fixture.host.documents.app!)).toEqual(JSON.parse(JSON.stringify(original)));
    await deleteDeferredImagesNow();
    expect(fixture.host.files.has(image)).toBe(true);
  });

  it("pins a link: it comes first, updatedAt changes, and the toast follows the save", async () => {
    const success = vi.spyOn(toast, "success");
    fixture = setUpStore({ ...app, links: [linkRecord("a", "work", "Alpha"), linkRecord("b", "work", "Beta")] }, {});
    fixture.host.handlers.set("shell.app.version", () => "1.4.2");
    await renderWithStore(fixture, <Workspace />);
    const user = userEvent.setup();
    await menuAction(user, "Beta", "Pin");
    await waitFor(() => expect(success).toHaveBeenCalledWith("Link pinned"));
    expect(cardNames()).toEqual(["Beta", "Alpha"]);
    const stored = JSON.parse(fixture.host.documents.app!).links[1];
    expect(stored.pinned).toBe(true);
    expect(stored.updatedAt).not.toBe(app.links[0].updatedAt);
    await menuAction(user, "Beta", "Unpin");
    await waitFor(() => expect(success).toHaveBeenCalledWith("Link unpinned"));
  });
});

describe("in-page shortcuts over the workspace", () => {
  it("still work while a card's Link options button has the focus", async () => {
    fixture = setUpStore(app, {});
    fixture.host.handlers.set("shell.app.version", () => "1.4.2");
    await renderWithStore(
      fixture,
      <>
        <ShortcutsController />
        <Workspace />
      </>,
    );
    act(() => fixture.store.setCurrentScreen("home"));
    const options = within(screen.getByRole("button", { name: "GitHub" })).getByRole("button", { name: "Link options" });
    options.focus();
    await userEvent.keyboard("{Control>}2{/Control}");
    expect(fixture.store.getState().viewMode).toBe("list");
  });
});

describe("paging", () => {
  it("a search goes back to page 1 in the very drawing that shows its results", async () => {
    // Twelve links over several pages; the search keeps eight, more than one page of them.
    const links = Array.from({ length: 12 }, (_, i) => linkRecord(`l${i}`, "work", `${i < 8 ? "Red" : "Blue"} ${i + 1}`, { position: i }));
    fixture = setUpStore({ ...app, links }, { appPasswordHash: { hash: "hash:pw", salt: "" } });
    await renderWithStore(fixture, <Workspace />);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Last page" }));
    expect(screen.getByText(/of 12$/).textContent).not.toMatch(/^1–/);

    const ranges: string[] = [];
    const observer = new MutationObserver(() => ranges.push(document.querySelector(".page-range")?.textContent ?? ""));
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    await user.type(screen.getByPlaceholderText("Search links... (Ctrl/Cmd + K)"), "red");
    await waitFor(() => expect(screen.getByText(/of 8$/)).toBeInTheDocument());
    observer.disconnect();
    expect(cardNames()[0]).toBe("Red 1");
    // No drawing shows a later page of the search's results, even for a moment.
    expect(ranges.filter((range) => range.endsWith("of 8") && !range.startsWith("1–"))).toEqual([]);
  });
});
