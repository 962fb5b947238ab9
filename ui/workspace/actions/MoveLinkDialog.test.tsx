import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "../../primitives/toasts";
import { category, linkRecord, renderWithStore, setUpStore, type Fixture } from "../testing/renderWorkspace";
import { MoveLinkDialog } from "./MoveLinkDialog";

const link = linkRecord("l1", "home", "Bank");
let fixture: Fixture;

async function openMove(secrets: object = { appPasswordHash: { hash: "hash:right", salt: "" } }, unlocked: string[] = []) {
  fixture = setUpStore(
    { categories: [category("home", "Home", 0), category("vault", "Vault", 1, true), category("open", "Open", 2, true), category("work", "Work", 3)], links: [link] },
    secrets,
  );
  unlocked.forEach((id) => fixture.store.unlockCategory(id));
  const onClose = vi.fn();
  await renderWithStore(fixture, <MoveLinkDialog link={link as never} onClose={onClose} />);
  return { onClose, user: userEvent.setup() };
}

const moveButton = () => screen.getByRole("button", { name: "Move" });
const storedCategory = () => JSON.parse(fixture.host.documents.app!).links[0].categoryId;

beforeEach(() => vi.restoreAllMocks());

describe("move to a closed category", () => {
  it.each([
    ["", "Enter your password", undefined],
    ["wrong", "Incorrect password", undefined],
    ["right", "Password verification failed", "verify_password"],
  ])("entry %j → %s", async (entry, message, failing) => {
    const { user } = await openMove();
    await user.click(screen.getByRole("option", { name: /Vault/ }));
    expect(screen.getByText("This category is locked. Enter its password to move the link.")).toBeInTheDocument();
    if (entry) await user.type(screen.getByPlaceholderText("Enter category password"), entry);
    if (failing) fixture.host.failNext(failing, "host down");
    await user.click(moveButton());
    expect(await screen.findByText(message)).toBeInTheDocument();
    expect(fixture.host.calls.map((c) => c.cmd)).not.toContain("write_app_data");
  });

  it("answers No password found when no shared password exists", async () => {
    const { user } = await openMove({});
    await user.click(screen.getByRole("option", { name: /Vault/ }));
    await user.type(screen.getByPlaceholderText("Enter category password"), "anything");
    await user.click(moveButton());
    expect(await screen.findByText("No password found")).toBeInTheDocument();
  });

  it("moves with the right password, keeps the target closed, and typing or choosing again clears the error", async () => {
    const success = vi.spyOn(toast, "success");
    const { user, onClose } = await openMove();
    await user.click(screen.getByRole("option", { name: /Vault/ }));
    await user.click(moveButton());
    expect(await screen.findByText("Enter your password")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter category password"), "r");
    expect(screen.queryByText("Enter your password")).not.toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter category password"), "ight");
    await user.click(moveButton());
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(success).toHaveBeenCalledWith('Moved to "Vault"');
    expect(storedCategory()).toBe("vault");
    expect(fixture.store.getState().unlockedCategoryIds.has("vault")).toBe(false);
  });
});

describe("move without a password", () => {
  it.each([
    ["a public category", "Work", "work"],
    ["a locked category opened this session", "Open", "open"],
  ])("into %s", async (_, name, id) => {
    const { user, onClose } = await openMove(undefined, ["open"]);
    expect(moveButton()).toBeDisabled();
    expect(screen.queryByRole("option", { name: /Home/ })).not.toBeInTheDocument();
    await user.click(screen.getByRole("option", { name: new RegExp(name) }));
    expect(screen.queryByPlaceholderText("Enter category password")).not.toBeInTheDocument();
    await user.click(moveButton());
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(storedCategory()).toBe(id);
    expect(fixture.host.calls.map((c) => c.cmd)).not.toContain("verify_password");
  });
});
