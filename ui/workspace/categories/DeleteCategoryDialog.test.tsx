import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { toast } from "../../primitives/toasts";
import { category, linkRecord, renderWithStore, setUpStore, type Fixture } from "../testing/renderWorkspace";
import { deleteDeferredImagesNow } from "../pictures";
import { DeleteCategoryDialog } from "./DeleteCategoryDialog";

let fixture: Fixture;
const image = "/data/Ombrel/images/links/a.png";

async function openDelete(id: string, categories = [category("g", "General", 0), category("w", "Work", 1)]) {
  fixture = setUpStore(
    {
      categories,
      links: [linkRecord("a", "w", "A", { customImageLocalPath: image, position: 7 }), linkRecord("b", "g", "B")],
    },
    {},
  );
  fixture.host.files.set(image, "iVBORw0KGgo=");
  fixture.store.setSelectedCategoryId(id);
  const onClose = vi.fn();
  await renderWithStore(fixture, <DeleteCategoryDialog category={categories.find((c) => c.id === id) as never} onClose={onClose} />);
  return { onClose, user: userEvent.setup() };
}

const commands = () => fixture.host.calls.map((c) => c.cmd);

beforeEach(() => vi.restoreAllMocks());

// The success toast's "Undo", as the user would press it.
function undoFromToast(withAction: { mock: { calls: unknown[][] } }) {
  const [, action, duration] = withAction.mock.calls.at(-1) as [string, { label: string; onClick: () => void }, number];
  expect(action.label).toBe("Undo");
  expect(duration).toBe(10_000);
  action.onClick();
}

it("deletes links and category; the image file goes only when the undo time is over", async () => {
  const withAction = vi.spyOn(toast, "successWithAction");
  const { user, onClose } = await openDelete("w");
  expect(screen.getByText(/contains/).textContent).toBe("Work contains 1 link. What would you like to do?");
  await user.click(screen.getByRole("button", { name: "Delete links and category" }));
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(withAction).toHaveBeenCalledWith('Deleted "Work" and its 1 link(s)', expect.anything(), 10_000);
  expect(fixture.store.getState().selectedCategoryId).toBeNull();
  expect(JSON.parse(fixture.host.documents.app!).links.map((l: { id: string }) => l.id)).toEqual(["b"]);
  expect(commands()).toEqual(["write_app_data"]);
  expect(fixture.host.files.has(image)).toBe(true);
  await deleteDeferredImagesNow();
  expect(commands()).toEqual(["write_app_data", "delete_file"]);
  expect(fixture.host.files.has(image)).toBe(false);
});

it.each([
  ["Delete links and category", "deleted with its links"],
  ["Move links to General, then delete", "whose links went to General"],
])("undo after %j restores the document exactly, with one save, and keeps the image (%s)", async (button) => {
  const withAction = vi.spyOn(toast, "successWithAction");
  const success = vi.spyOn(toast, "success");
  const { user, onClose } = await openDelete("w");
  const original = fixture.store.getState().data;
  await user.click(screen.getByRole("button", { name: button }));
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  fixture.host.calls.length = 0;
  undoFromToast(withAction);
  await waitFor(() => expect(success).toHaveBeenCalledWith("Restored"));
  expect(commands()).toEqual(["write_app_data"]);
  expect(JSON.parse(fixture.host.documents.app!)).toEqual(JSON.parse(JSON.stringify(original)));
  await deleteDeferredImagesNow();
  expect(fixture.host.files.has(image)).toBe(true);
});

it("moves the links to General keeping their positions", async () => {
  const withAction = vi.spyOn(toast, "successWithAction");
  const { user, onClose } = await openDelete("w");
  await user.click(screen.getByRole("button", { name: "Move links to General, then delete" }));
  await waitFor(() => expect(onClose).toHaveBeenCalled());
  expect(withAction).toHaveBeenCalledWith('Moved 1 link(s) to General and deleted "Work"', expect.anything(), 10_000);
  const stored = JSON.parse(fixture.host.documents.app!);
  expect(stored.links[0]).toMatchObject({ id: "a", categoryId: "g", position: 7 });
  await deleteDeferredImagesNow();
  expect(fixture.host.files.has(image)).toBe(true);
});

it("offers no move when there is no General to take the links", async () => {
  await openDelete("w", [category("w", "Work", 0), category("x", "general", 1)]);
  expect(screen.queryByRole("button", { name: "Move links to General, then delete" })).not.toBeInTheDocument();
});

it("keeps the dialog open and reports a failed save", async () => {
  const error = vi.spyOn(toast, "error");
  const { user, onClose } = await openDelete("w");
  fixture.host.failNext("write_app_data", "disk full");
  await user.click(screen.getByRole("button", { name: "Delete links and category" }));
  await waitFor(() => expect(error).toHaveBeenCalledWith("Failed to delete category"));
  expect(onClose).not.toHaveBeenCalled();
  expect(fixture.host.files.has(image)).toBe(true);
});
