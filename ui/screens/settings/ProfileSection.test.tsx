import { act, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { onboardedDocuments, renderApp, spyToasts, toastTexts } from "../testApp";
import { createMemoryHost } from "../../store/memoryTransport";
import { clearImageCacheForTests } from "../../workspace/pictures/imageStore";

beforeEach(() => clearImageCacheForTests());
afterEach(() => vi.restoreAllMocks());

const STORED = "/data/Ombrel/images/profile/old.png";

async function openProfile(avatarLocalPath = "") {
  const host = createMemoryHost();
  if (avatarLocalPath) host.files.set(avatarLocalPath, "AAAA");
  const rendered = renderApp(
    onboardedDocuments({ app: { profile: { displayName: "Ada", avatarLocalPath, onboardingCompleted: true, pet: "cat" } } }),
    host,
  );
  await waitFor(() => expect(rendered.store.getState().loading).toBe(false));
  act(() => rendered.store.setCurrentScreen("settings"));
  return rendered;
}

describe("profile section", () => {
  it("the stored name with blanks around it is no change; a new name saves and keeps unknown keys", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host } = await openProfile();
    const field = screen.getByPlaceholderText("Enter your name");
    const save = screen.getByRole("button", { name: "Save Changes" });
    expect(save).toBeDisabled();
    await user.type(field, "  ");
    expect(save).toBeDisabled();
    expect(screen.queryByRole("button", { name: "Cancel" })).toBeNull();
    await user.clear(field);
    await user.type(field, "Ada King{Enter}");
    await waitFor(() => expect(toastTexts(toasts.success)).toEqual(["Profile updated"]));
    expect(JSON.parse(host.documents.app!).profile).toEqual({
      displayName: "Ada King",
      avatarLocalPath: "",
      onboardingCompleted: true,
      pet: "cat",
    });
    expect(toastTexts(toasts.loading)).toEqual(["Saving profile..."]);
  });

  it("an emptied name is refused, and Cancel restores the stored name", async () => {
    const user = userEvent.setup();
    await openProfile();
    const field = screen.getByPlaceholderText("Enter your name");
    await user.clear(field);
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    expect(screen.getByText("Display name is required")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    expect(field).toHaveValue("Ada");
    expect(screen.queryByText("Display name is required")).toBeNull();
  });

  it("removing the stored image and saving deletes the file and writes an empty path", async () => {
    const user = userEvent.setup();
    const { host } = await openProfile(STORED);
    await user.click(await screen.findByRole("button", { name: "Remove" }));
    expect(screen.getByRole("button", { name: "Upload Image" })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(JSON.parse(host.documents.app!).profile.avatarLocalPath).toBe(""));
    expect(host.files.has(STORED)).toBe(false);
  });

  it("removing and then choosing a new image stores only the new one and replaces the old file", async () => {
    const user = userEvent.setup();
    const { host } = await openProfile(STORED);
    await user.click(await screen.findByRole("button", { name: "Remove" }));
    await user.upload(screen.getByTestId("profile-image-input"), new File([new Uint8Array([1])], "n.webp", { type: "image/webp" }));
    await user.click(await screen.findByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(JSON.parse(host.documents.app!).profile.avatarLocalPath).toMatch(/\.webp$/));
    expect([...host.files.keys()]).toEqual([JSON.parse(host.documents.app!).profile.avatarLocalPath]);
  });

  it("a failed write shows the store's toast and Failed to save profile", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host } = await openProfile();
    host.failNext("write_app_data", "disk full");
    await user.type(screen.getByPlaceholderText("Enter your name"), "!{Enter}");
    await waitFor(() => expect(toastTexts(toasts.error)).toEqual(["Failed to save data: disk full", "Failed to save profile"]));
  });
});
