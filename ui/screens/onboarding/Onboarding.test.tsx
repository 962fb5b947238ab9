import { screen, waitFor, fireEvent } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { renderApp, spyToasts, toastTexts } from "../testApp";
import { clearImageCacheForTests } from "../../workspace/pictures/imageStore";

beforeEach(() => clearImageCacheForTests());
afterEach(() => vi.restoreAllMocks());

async function toLockStep(user: ReturnType<typeof userEvent.setup>, name = "  Ada  ") {
  await user.click(await screen.findByRole("button", { name: "Get Started" }));
  await user.type(screen.getByPlaceholderText("Enter your name"), name);
  await user.click(screen.getByRole("button", { name: "Continue" }));
  await screen.findByText("Secure your app?");
}

const commandsOf = (host: ReturnType<typeof renderApp>["host"]) =>
  host.calls
    .map((c) => c.cmd)
    .filter((cmd) => !cmd.startsWith("shell.") && !["init_app_dirs", "read_app_data", "read_secrets_data"].includes(cmd));

describe("onboarding", () => {
  it("requires a name, and the lock step without a password finishes with no password", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host, store } = renderApp();
    await user.click(await screen.findByRole("button", { name: "Get Started" }));
    await user.type(screen.getByPlaceholderText("Enter your name"), "   {Enter}");
    expect(screen.getByText("Display name is required")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter your name"), "Ada");
    expect(screen.queryByText("Display name is required")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Continue" }));
    expect(screen.getByText("You can always enable this later in Settings.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Finish Setup" }));

    await waitFor(() => expect(store.getState().currentScreen).toBe("home"), { timeout: 3000 });
    await waitFor(() => expect(commandsOf(host)).toEqual(["init_encryption_key", "write_app_data", "write_secrets_data"]));
    const app = JSON.parse(host.documents.app!);
    const secrets = JSON.parse(host.documents.secrets!);
    expect(app.profile).toEqual({ displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true });
    expect(app.categories).toHaveLength(1);
    expect(app.categories[0]).toMatchObject({ name: "General", position: 0, isLocked: false });
    expect(Object.keys(app.categories[0])).toEqual(["id", "name", "position", "isLocked", "createdAt", "updatedAt"]);
    expect(app.categories[0].createdAt).toBe(app.categories[0].updatedAt);
    expect(secrets).toEqual({
      appPasswordHash: null,
      appLockEnabled: false,
      passwordHint: null,
      passwordLength: null,
      passwordCreatedAt: null,
      categoryPasswordHashes: {},
      sensitiveFieldValues: {},
      encryptionKeyId: "quillnest-key-1",
    });
    expect(toastTexts(toasts.success)).toContain("Welcome to Tessera!");
  });

  it("with a password and an image: checks the password, then sets up in order", async () => {
    const user = userEvent.setup();
    const { host, store } = renderApp();
    await user.click(await screen.findByRole("button", { name: "Get Started" }));
    const file = new File([new Uint8Array([137, 80, 78, 71])], "me.png", { type: "image/png" });
    await user.upload(screen.getByTestId("profile-image-input"), file);
    expect(await screen.findByRole("button", { name: "Change Image" })).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter your name"), "Ada");
    await user.click(screen.getByRole("button", { name: "Continue" }));
    await user.click(screen.getByRole("switch"));
    await user.click(screen.getByRole("button", { name: "Set Password" }));

    await user.type(screen.getByPlaceholderText("Enter password (min 4 characters)"), "abc");
    await user.type(screen.getByPlaceholderText("Confirm password"), "abc");
    await user.click(screen.getByRole("button", { name: "Complete Setup" }));
    expect(screen.getByText("Password must be at least 4 characters")).toBeInTheDocument();
    await user.type(screen.getByPlaceholderText("Enter password (min 4 characters)"), "d");
    await user.click(screen.getByRole("button", { name: "Complete Setup" }));
    expect(screen.getByText("Passwords do not match")).toBeInTheDocument();

    // Back to the name step and forward again keeps every input.
    await user.click(screen.getByRole("button", { name: "Back" }));
    await user.click(screen.getByRole("button", { name: "Back" }));
    expect(screen.getByPlaceholderText("Enter your name")).toHaveValue("Ada");
    await user.click(screen.getByRole("button", { name: "Continue" }));
    await user.click(screen.getByRole("button", { name: "Set Password" }));
    expect(screen.getByPlaceholderText("Enter password (min 4 characters)")).toHaveValue("abcd");
    await user.type(screen.getByPlaceholderText("Confirm password"), "d");
    await user.type(screen.getByPlaceholderText(/My pet's name/), "   ");
    await user.click(screen.getByRole("button", { name: "Complete Setup" }));

    await waitFor(() => expect(host.documents.secrets).not.toBeNull());
    expect(commandsOf(host)).toEqual([
      "init_encryption_key",
      "hash_password",
      "get_app_data_dir",
      "generate_uuid",
      "save_file_bytes",
      "write_app_data",
      "write_secrets_data",
    ]);
    const app = JSON.parse(host.documents.app!);
    const secrets = JSON.parse(host.documents.secrets!);
    expect(app.profile.avatarLocalPath).toMatch(/^\/data\/Ombrel\/images\/profile\/.+\.png$/);
    expect(secrets).toMatchObject({
      appPasswordHash: { hash: "hash:abcd", salt: "" },
      appLockEnabled: true,
      passwordHint: null,
      passwordLength: 4,
    });
    expect(secrets.passwordCreatedAt).toBe(app.categories[0].createdAt);
    // The rule shows the unlock screen at once; the set-up then opens the workspace unlocked.
    await waitFor(() => expect(store.getState().currentScreen).toBe("home"), { timeout: 3000 });
    expect(store.getState().isAppUnlocked).toBe(true);
  });

  it("a failed set-up returns to the name step with every input kept", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup();
    const { host, store } = renderApp();
    host.failNext("init_encryption_key", "Failed to store encryption key: no keyring");
    await toLockStep(user);
    await user.click(screen.getByRole("button", { name: "Finish Setup" }));
    expect(await screen.findByPlaceholderText("Enter your name")).toHaveValue("  Ada  ");
    expect(toastTexts(toasts.error)).toEqual(["Setup failed: Failed to store encryption key: no keyring"]);
    expect(store.getState().data.profile.onboardingCompleted).toBe(false);
    expect(host.documents.app).toBeNull();
  });

  it("refuses an image of a type it does not take, keeping the preview", async () => {
    const toasts = spyToasts();
    const user = userEvent.setup({ applyAccept: false });
    renderApp();
    await user.click(await screen.findByRole("button", { name: "Get Started" }));
    fireEvent.change(screen.getByTestId("profile-image-input"), {
      target: { files: [new File(["x"], "a.tiff", { type: "image/tiff" })] },
    });
    expect(toastTexts(toasts.error)).toEqual(["Use PNG, JPG, WEBP, GIF, BMP, SVG, or AVIF images."]);
    expect(screen.getByRole("button", { name: "Upload Image" })).toBeInTheDocument();
  });
});
