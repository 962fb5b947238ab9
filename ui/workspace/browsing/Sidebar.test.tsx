import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "../../primitives/toasts";
import { category, linkRecord, renderWithStore, setUpStore, type Fixture } from "../testing/renderWorkspace";
import { Sidebar } from "./Sidebar";

let fixture: Fixture;
const onUnlock = vi.fn();

async function renderSidebar() {
  fixture = setUpStore(
    {
      categories: [category("g", "General", 0), category("v", "Vault", 1, true), category("w", "Work", 2)],
      links: [linkRecord("a", "w", "A"), linkRecord("b", "v", "B"), linkRecord("c", "v", "C")],
    },
    { appPasswordHash: { hash: "hash:pw", salt: "" } },
  );
  await renderWithStore(fixture, <Sidebar onUnlock={onUnlock} />);
  return userEvent.setup();
}

const row = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) }).parentElement!;
async function choose(user: ReturnType<typeof userEvent.setup>, name: string, item: string) {
  await user.click(within(row(name)).getByRole("button", { name: "Category options" }));
  await user.click(screen.getByRole("menuitem", { name: item }));
}
const menuItems = async (user: ReturnType<typeof userEvent.setup>, name: string) => {
  await user.click(within(row(name)).getByRole("button", { name: "Category options" }));
  const items = screen.getAllByRole("menuitem").map((i) => i.textContent);
  await user.keyboard("{Escape}");
  return items;
};

beforeEach(() => vi.restoreAllMocks());

it("shows counts and the three category states", async () => {
  const user = await renderSidebar();
  expect(screen.getByText("3 categories")).toBeInTheDocument();
  expect(within(row("All Links")).getByText("3")).toBeInTheDocument();
  expect(within(row("Work")).getByText("1 link")).toBeInTheDocument();
  expect(within(row("Vault")).getByText("Password protected")).toBeInTheDocument();
  expect(await menuItems(user, "Vault")).toEqual(["Rename", "Remove Lock", "Move Up", "Move Down"]);
  expect(await menuItems(user, "General")).toEqual(["Set Lock", "Move Down"]);

  await user.click(screen.getByRole("button", { name: /^Vault/ }));
  expect(onUnlock).toHaveBeenCalledWith(expect.objectContaining({ id: "v" }));
  expect(fixture.store.getState().selectedCategoryId).toBeNull();
});

it("Lock Category closes the open selected category and returns to All Links, writing nothing", async () => {
  const user = await renderSidebar();
  act(() => {
    fixture.store.unlockCategory("v");
    fixture.store.setSelectedCategoryId("v");
  });
  expect(within(row("Vault")).getByText("Unlocked for this session")).toBeInTheDocument();
  expect(within(row("Vault")).getByText("On")).toBeInTheDocument();
  await choose(user, "Vault", "Lock Category");
  expect(fixture.store.getState().selectedCategoryId).toBeNull();
  expect(fixture.store.getState().unlockedCategoryIds.has("v")).toBe(false);
  expect(fixture.host.calls).toEqual([]);
});

it("Move Up exchanges positions and saves; a failed save keeps the change and says so", async () => {
  const error = vi.spyOn(toast, "error");
  const user = await renderSidebar();
  await choose(user, "Work", "Move Up");
  await waitFor(() => expect(JSON.parse(fixture.host.documents.app!).categories.map((c: { position: number }) => c.position)).toEqual([0, 2, 1]));
  fixture.host.failNext("write_app_data", "disk full");
  await choose(user, "Work", "Move Up");
  await waitFor(() => expect(error).toHaveBeenCalledWith("Failed to reorder category"));
  expect(fixture.store.getState().data.categories.map((c) => c.position)).toEqual([1, 2, 0]);
});
