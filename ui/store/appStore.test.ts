import hotToast from "react-hot-toast";
import { createAppStore } from "./appStore";
import { createMemoryHost, type MemoryHost } from "./memoryTransport";
import { setTransport } from "./transport";
import { defaultAppData, defaultSecretsData } from "./defaults";

let host: MemoryHost;
beforeEach(() => {
  host = createMemoryHost();
  setTransport(host.transport);
  vi.spyOn(hotToast, "error");
});
afterEach(() => vi.restoreAllMocks());

describe("loading", () => {
  it("starts from defaults with nothing on disk and creates the folders first", async () => {
    const store = createAppStore();
    expect(store.getState()).toMatchObject({ loading: true, currentScreen: "loading", viewMode: "grid", sortMode: "manual" });
    await store.reload();
    expect(store.getState()).toMatchObject({ loading: false, error: null, data: defaultAppData(), secrets: defaultSecretsData() });
    expect(host.calls[0].cmd).toBe("init_app_dirs");
  });

  it("treats an unparsable document as absent without any message", async () => {
    host.documents.app = "{not json";
    host.documents.secrets = JSON.stringify({ appLockEnabled: true });
    const store = createAppStore();
    await store.reload();
    expect(store.getState().data.profile.onboardingCompleted).toBe(false);
    expect(store.getState().secrets.appLockEnabled).toBe(true);
    expect(store.getState().error).toBeNull();
    expect(hotToast.error).not.toHaveBeenCalled();
  });

  it("keeps both documents when one read fails, and a retry clears the error", async () => {
    const store = createAppStore();
    store.setData((d) => ({ ...d, profile: { ...d.profile, displayName: "kept" } }));
    host.documents.app = JSON.stringify({ profile: { displayName: "from disk" } });
    host.failNext("read_secrets_data", "Failed to read file /x: denied");
    await store.reload();
    expect(store.getState()).toMatchObject({ loading: false, error: "Failed to read file /x: denied" });
    expect(store.getState().data.profile.displayName).toBe("kept");
    expect(hotToast.error).toHaveBeenCalledWith("Failed to load data: Failed to read file /x: denied", expect.anything());

    await store.reload();
    expect(store.getState().error).toBeNull();
    expect(store.getState().data.profile.displayName).toBe("from disk");
  });
});

describe("saving", () => {
  it("writes the document as it is at the call, two-space indented, unknown keys included", async () => {
    host.documents.app = JSON.stringify({ extra: 1, profile: { displayName: "A", hobby: "x" } });
    const store = createAppStore();
    await store.reload();
    store.setData((d) => ({ ...d, profile: { ...d.profile, displayName: "B" } }));
    const first = store.save();
    store.setData((d) => ({ ...d, profile: { ...d.profile, displayName: "C" } }));
    const second = store.save();
    await Promise.all([first, second]);
    const written = host.calls.filter((c) => c.cmd === "write_app_data").map((c) => JSON.parse(String(c.args.jsonStr)));
    expect(written.map((d) => d.profile.displayName)).toEqual(["B", "C"]);
    expect(host.documents.app).toBe(JSON.stringify(JSON.parse(host.documents.app!), null, 2));
    expect(JSON.parse(host.documents.app!)).toMatchObject({ extra: 1, profile: { hobby: "x" } });
  });

  it.each([
    ["save", "write_app_data", "Failed to save data: disk full"],
    ["saveSecrets", "write_secrets_data", "Failed to save secrets: disk full"],
  ] as const)("%s shows its toast, rethrows, and keeps the change in memory", async (op, cmd, text) => {
    const store = createAppStore();
    store.setSecrets((s) => ({ ...s, appLockEnabled: true }));
    host.failNext(cmd, "disk full");
    await expect(store[op]()).rejects.toBe("disk full");
    expect(hotToast.error).toHaveBeenCalledWith(text, expect.anything());
    expect(store.getState().secrets.appLockEnabled).toBe(true);
  });
});

describe("session", () => {
  it("installs a new set for every category unlock change", () => {
    const store = createAppStore();
    const empty = store.getState().unlockedCategoryIds;
    store.unlockCategory("a");
    store.unlockCategory("b");
    const two = store.getState().unlockedCategoryIds;
    expect(empty.size).toBe(0);
    expect([...two]).toEqual(["a", "b"]);
    store.lockCategory("a");
    expect([...store.getState().unlockedCategoryIds]).toEqual(["b"]);
    expect([...two]).toEqual(["a", "b"]);
    store.lockAllCategories();
    expect(store.getState().unlockedCategoryIds.size).toBe(0);
  });
});
