import { createAppStore } from "../../store/appStore";
import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import type { Link } from "../../store/types";
import { clearImageCacheForTests } from "../pictures/imageStore";
import { linkSaveDeps } from "./linkSaveDeps";
import { saveLink, type LinkDraft } from "./saveLink";

const PNG = "data:image/png;base64,iVBORw0KGgo=";
let host: MemoryHost;
let store: ReturnType<typeof createAppStore>;

beforeEach(async () => {
  host = createMemoryHost();
  host.documents.app = JSON.stringify({ categories: [{ id: "c1", name: "Work", position: 0, isLocked: false }], links: [] });
  setTransport(host.transport);
  clearImageCacheForTests();
  store = createAppStore();
  await store.reload();
  host.calls.length = 0;
});

const draft = (extra: Partial<LinkDraft> = {}): LinkDraft => ({
  name: "  Mail  ",
  url: " mail.example/inbox ",
  description: " inbox ",
  categoryId: "c1",
  fields: [],
  newImage: null,
  removeImage: false,
  ...extra,
});
const commands = () => host.calls.map((c) => c.cmd);
const appFile = () => JSON.parse(host.documents.app!);
const secretsFile = () => JSON.parse(host.documents.secrets!);

describe("saving a new link", () => {
  it("creates the key first, encrypts per field, writes app.json then secrets.json", async () => {
    const saved = await saveLink(
      draft({
        fields: [
          { id: "draft-1-1", label: " Password ", value: "hunter2", isSensitive: true },
          { id: "draft-2-1", label: "User", value: " ann ", isSensitive: false },
          { id: "draft-3-1", label: "  ", value: " ", isSensitive: false },
          { id: "draft-4-1", label: "Only label", value: "", isSensitive: false },
          { id: "draft-5-1", label: "Token", value: "", isSensitive: true },
        ],
      }),
      null,
      linkSaveDeps(store),
    );
    const keyWrite = commands().indexOf("write_secrets_data");
    expect(commands().slice(0, keyWrite + 1)).toEqual(["init_encryption_key", "write_secrets_data"]);
    expect(commands().filter((c) => c.startsWith("write_"))).toEqual(["write_secrets_data", "write_app_data", "write_secrets_data"]);

    const stored = appFile().links[0];
    expect(stored).toMatchObject({ name: "Mail", url: "https://mail.example/inbox", description: "inbox", position: 0, pinned: false, visitCount: 0, lastOpenedAt: "" });
    expect(Object.keys(stored)).toEqual([
      "id", "categoryId", "name", "url", "description", "faviconLocalPath", "faviconRemoteUrl", "customImageLocalPath",
      "position", "pinned", "visitCount", "lastOpenedAt", "createdAt", "updatedAt", "extraFields",
    ]);
    expect(stored.extraFields.map((f: { label: string; value: string }) => [f.label, f.value])).toEqual([
      ["Password", ""],
      ["User", " ann "],
      ["Only label", ""],
      ["Token", ""],
    ]);
    expect(stored.extraFields.every((f: { linkId: string }) => f.linkId === saved.id)).toBe(true);
    const [password] = stored.extraFields;
    expect(Object.keys(secretsFile().sensitiveFieldValues)).toEqual([password.id]);
    expect(secretsFile().encryptionKeyId).not.toBe("");
  });

  it("writes no secrets when nothing sensitive has a value, and appends after the category's largest position", async () => {
    store.setData((d) => ({ ...d, links: [{ id: "old", categoryId: "c1", position: 5, extraFields: [] } as unknown as Link] }));
    await saveLink(draft({ fields: [{ id: "draft-1-1", label: "Token", value: "", isSensitive: true }] }), null, linkSaveDeps(store));
    expect(commands()).not.toContain("write_secrets_data");
    expect(commands()).not.toContain("init_encryption_key");
    expect(appFile().links[1].position).toBe(6);
  });

  it("writes nothing of the link when encryption fails", async () => {
    host.failNext("encrypt_value", "cipher broke");
    await expect(
      saveLink(draft({ fields: [{ id: "draft-1-1", label: "Password", value: "x", isSensitive: true }] }), null, linkSaveDeps(store)),
    ).rejects.toBe("cipher broke");
    expect(commands()).not.toContain("write_app_data");
    expect(store.getState().data.links).toHaveLength(0);
  });
});

describe("saving an edited link", () => {
  async function addWith(fields: LinkDraft["fields"], extra: Partial<LinkDraft> = {}) {
    const link = await saveLink(draft({ fields, ...extra }), null, linkSaveDeps(store));
    host.calls.length = 0;
    return link;
  }

  it("re-encrypts with a fresh nonce, removes the entries of unmarked fields, keeps counters", async () => {
    const link = await addWith([
      { id: "draft-1-1", label: "Password", value: "one", isSensitive: true },
      { id: "draft-2-1", label: "PIN pass", value: "1234", isSensitive: true },
    ]);
    const [pw, pin] = link.extraFields;
    const before = secretsFile().sensitiveFieldValues;
    store.setData((d) => ({ ...d, links: d.links.map((l) => ({ ...l, visitCount: 3 })) }));

    await saveLink(
      draft({ fields: [{ id: pw.id, label: "Password", value: "one", isSensitive: true }, { id: pin.id, label: "PIN pass", value: "1234", isSensitive: false }] }),
      store.getState().data.links[0],
      linkSaveDeps(store),
    );
    const after = secretsFile().sensitiveFieldValues;
    expect(Object.keys(after)).toEqual([pw.id]);
    expect(after[pw.id].nonce).not.toBe(before[pw.id].nonce);
    const stored = appFile().links[0];
    expect(stored.extraFields[1]).toMatchObject({ isSensitive: false, value: "1234", createdAt: pin.createdAt });
    expect(stored.visitCount).toBe(3);
    expect(commands().filter((c) => c.startsWith("write_"))).toEqual(["write_app_data", "write_secrets_data"]);
  });

  it("creates a new key when the stored one cannot be fetched", async () => {
    const link = await addWith([{ id: "draft-1-1", label: "Password", value: "one", isSensitive: true }]);
    const oldKeyId = store.getState().secrets.encryptionKeyId;
    host.failNext("get_encryption_key", "Encryption key not found");
    await saveLink(draft({ fields: [{ ...link.extraFields[0], value: "two" }] }), link, linkSaveDeps(store));
    expect(commands().slice(0, 3)).toEqual(["get_encryption_key", "init_encryption_key", "write_secrets_data"]);
    expect(secretsFile().encryptionKeyId).not.toBe(oldKeyId);
  });

  it("asks for no favicon while the address and cached path stay; a new address fetches again", async () => {
    const link = await addWith([]);
    const cached = { ...link, faviconLocalPath: "/data/Ombrel/cache/favicons/mail.example.png" };
    store.setData((d) => ({ ...d, links: [cached] }));
    await saveLink(draft(), cached, linkSaveDeps(store));
    expect(commands()).not.toContain("file_exists");
    expect(appFile().links[0].faviconLocalPath).toBe(cached.faviconLocalPath);

    host.calls.length = 0;
    await saveLink(draft({ url: "other.example" }), store.getState().data.links[0], linkSaveDeps(store));
    expect(commands()).toContain("file_exists");
    expect(appFile().links[0].faviconRemoteUrl).toContain("domain=other.example");
  });

  it("stores a new image and deletes the old file; the remove flag deletes it", async () => {
    const link = await addWith([], { newImage: PNG });
    const firstPath = link.customImageLocalPath;
    expect(host.files.has(firstPath)).toBe(true);

    const replaced = await saveLink(draft({ newImage: PNG }), link, linkSaveDeps(store));
    expect(replaced.customImageLocalPath).not.toBe(firstPath);
    expect(host.files.has(firstPath)).toBe(false);

    const removed = await saveLink(draft({ removeImage: true }), replaced, linkSaveDeps(store));
    expect(removed.customImageLocalPath).toBe("");
    expect(host.files.size).toBe(0);
  });
});
