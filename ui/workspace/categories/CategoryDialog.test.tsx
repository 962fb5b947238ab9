import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "../../primitives/toasts";
import { category, renderWithStore, setUpStore, type Fixture } from "../testing/renderWorkspace";
import { CategoryDialog } from "./CategoryDialog";

let fixture: Fixture;

async function openAdd(secrets: object = {}) {
  fixture = setUpStore({ categories: [category("w", "Work", 3)], links: [] }, secrets);
  const onClose = vi.fn();
  await renderWithStore(fixture, <CategoryDialog open category={null} onClose={onClose} />);
  const user = userEvent.setup();
  await user.type(screen.getByPlaceholderText("e.g. Work, Social, Dev Tools"), "  Vault  ");
  await user.click(screen.getByRole("switch", { name: "Enable Password Lock" }));
  return { user, onClose };
}

const files = () => ({ app: JSON.parse(fixture.host.documents.app!), secrets: JSON.parse(fixture.host.documents.secrets!) });

beforeEach(() => vi.restoreAllMocks());

describe("adding a locked category", () => {
  it("sets the first shared password with its hint, saves both documents and leaves the app lock alone", async () => {
    const success = vi.spyOn(toast, "success");
    const { user, onClose } = await openAdd();
    await user.type(screen.getByPlaceholderText("Enter password"), "abc");
    await user.type(screen.getByPlaceholderText("Confirm password"), "abc");
    await user.click(screen.getByRole("button", { name: "Add Category" }));
    expect(screen.getByText("Password must be at least 4 characters")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter password"), "d");
    await user.click(screen.getByRole("button", { name: "Add Category" }));
    expect(screen.getByText("Passwords do not match")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Confirm password"), "d");
    await user.type(screen.getByPlaceholderText(/My pet/), "  the usual  ");
    await user.click(screen.getByRole("button", { name: "Add Category" }));

    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(success).toHaveBeenCalledWith("Category added with password lock");
    const { app, secrets } = files();
    expect(app.categories[1]).toMatchObject({ name: "Vault", position: 4, isLocked: true });
    expect(app.categories[1]).not.toHaveProperty("icon");
    expect(secrets).toMatchObject({ appPasswordHash: { hash: "hash:abcd", salt: "" }, passwordHint: "the usual", passwordLength: 4, appLockEnabled: false });
  });

  it("checks an existing password: a wrong one adds nothing, the right one adds without a duplicate-name error", async () => {
    const success = vi.spyOn(toast, "success");
    const { user, onClose } = await openAdd({ appPasswordHash: { hash: "hash:right", salt: "" } });
    await user.click(screen.getByRole("button", { name: "Add Category" }));
    expect(screen.getByText("Enter your password to confirm")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter your password"), "wrong{Enter}");
    expect(await screen.findByText("Incorrect password")).toBeInTheDocument();
    expect(fixture.store.getState().data.categories).toHaveLength(1);

    await user.clear(screen.getByPlaceholderText("Enter your password"));
    await user.type(screen.getByPlaceholderText("Enter your password"), "right{Enter}");
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(success).toHaveBeenCalledWith("Category added");
    expect(fixture.host.calls.map((c) => c.cmd)).not.toContain("write_secrets_data");
    expect(files().app.categories.map((c: { name: string }) => c.name)).toEqual(["Work", "Vault"]);
  });

  it("shows only the name error when both the name and the password are wrong", async () => {
    const { user } = await openAdd();
    await user.clear(screen.getByPlaceholderText("e.g. Work, Social, Dev Tools"));
    await user.type(screen.getByPlaceholderText("e.g. Work, Social, Dev Tools"), "work{Enter}");
    expect(screen.getByText("A category with this name already exists")).toBeInTheDocument();
    expect(screen.queryByText("Password must be at least 4 characters")).not.toBeInTheDocument();
  });
});
