import { createAppStore } from "../../store/appStore";
import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import type { Link } from "../../store/types";
import { clearImageCacheForTests } from "../pictures/imageStore";
import { linkSaveDeps } from "./linkSaveDeps";
import { saveLink, type LinkDraft } from "./saveLink";
import { KeyUnavailableError } from "../../protection/sensitiveValues/workspaceKey";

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

  it("a retry after a failed write replaces the record the failed attempt left in memory", async () => {
    let placed: string | null = null;
    host.failNext("write_app_data", "disk full");
    await expect(saveLink(draft(), null, linkSaveDeps(store), (id) => (placed = id))).rejects.toBe("disk full");
    const left = store.getState().data.links.find((l) => l.id === placed) ?? null;
    expect(left).not.toBeNull();
    await saveLink(draft({ name: "Mail again" }), left, linkSaveDeps(store));
    expect(appFile().links.map((l: Link) => [l.id, l.name])).toEqual([[placed, "Mail again"]]);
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

  const GONE = [
    "Encryption key not found in keychain. App data may need to be reset.",
    "Encryption key file not found. App data may need to be reset.",
  ];
  it.each(GONE)("creates a new key only when the key store says it is gone: %s", async (text) => {
    const link = await addWith([{ id: "draft-1-1", label: "Password", value: "one", isSensitive: true }]);
    const oldKeyId = store.getState().secrets.encryptionKeyId;
    host.failNext("get_encryption_key", text);
    await saveLink(draft({ fields: [{ ...link.extraFields[0], value: "two" }] }), link, linkSaveDeps(store));
    expect(commands().slice(0, 3)).toEqual(["get_encryption_key", "init_encryption_key", "write_secrets_data"]);
    expect(secretsFile().encryptionKeyId).not.toBe(oldKeyId);
  });

  it.each([
    ["a locked keyring", "Failed to get key from keychain: the keyring is locked"],
    ["no answer in time", "Failed to get key from keychain: Timeout was reached"],
    ["a not-found text with more to it", "Encryption key not found in keychain. App data may need to be reset. (twice)"],
  ])("fails without writing or replacing anything on %s", async (_name, text) => {
    const link = await addWith([{ id: "draft-1-1", label: "Password", value: "one", isSensitive: true }]);
    const before = { app: host.documents.app, secrets: host.documents.secrets, state: store.getState() };
    for (const [existing, fields] of [
      [link, [{ ...link.extraFields[0], value: "two" }]],
      [null, [{ id: "draft-1-2", label: "Token", value: "t", isSensitive: true }]],
    ] as const) {
      host.failNext("get_encryption_key", text);
      const failure = saveLink(draft({ name: "Renamed", fields: [...fields] }), existing, linkSaveDeps(store));
      await expect(failure).rejects.toBeInstanceOf(KeyUnavailableError);
      await expect(failure).rejects.toMatchObject({ reason: text });
    }
    expect(commands()).not.toContain("init_encryption_key");
    expect(host.documents).toEqual({ app: before.app, secrets: before.secrets });
    expect(store.getState().data).toBe(before.state.data);
    expect(store.getState().secrets).toBe(before.state.secrets);
  });

  it("keeps an unreadable value unless it is retyped, removed or unmarked", async () => {
    const link = await addWith([
      { id: "draft-1-1", label: "Password", value: "a", isSensitive: true },
      { id: "draft-2-1", label: "Token", value: "b", isSensitive: true },
      { id: "draft-3-1", label: "PIN pass", value: "c", isSensitive: true },
      { id: "draft-4-1", label: "", value: "d", isSensitive: true },
    ]);
    const [kept, retyped, unmarked, blankLabel] = link.extraFields;
    const stored = secretsFile().sensitiveFieldValues;
    const unreadable = (f: { id: string; label: string }, patch = {}) => ({ id: f.id, label: f.label, value: "", isSensitive: true, unreadable: true, ...patch });
    await saveLink(
      draft({
        name: "Renamed",
        fields: [unreadable(kept), unreadable(retyped, { value: "new" }), unreadable(unmarked, { isSensitive: false }), unreadable(blankLabel)],
      }),
      link,
      linkSaveDeps(store),
    );
    const after = secretsFile().sensitiveFieldValues;
    expect(Object.keys(after).sort()).toEqual([kept.id, retyped.id, blankLabel.id].sort());
    expect(after[kept.id]).toEqual(stored[kept.id]);
    expect(after[blankLabel.id]).toEqual(stored[blankLabel.id]);
    expect(after[retyped.id]).not.toEqual(stored[retyped.id]);
    expect(appFile().links[0].extraFields.map((f: { id: string }) => f.id)).toEqual([kept.id, retyped.id, unmarked.id, blankLabel.id]);
  });

  it("keeps unknown keys and the key order of a stored field; a record without extra fields saves", async () => {
    const link = await addWith([{ id: "draft-1-1", label: "User", value: "ann", isSensitive: false }]);
    const [f] = link.extraFields;
    const odd = { ...link, extraFields: [{ linkId: f.linkId, id: f.id, note: "mine", label: f.label, isSensitive: false, value: "ann", createdAt: f.createdAt, updatedAt: f.updatedAt }] };
    store.setData((d) => ({ ...d, links: [odd] }));
    await saveLink(draft({ fields: [{ id: f.id, label: "User", value: "bob", isSensitive: false }, { id: "draft-2-2", label: "New", value: "x", isSensitive: false }] }), odd, linkSaveDeps(store));
    const [old, added] = appFile().links[0].extraFields;
    expect(Object.keys(old)).toEqual(["linkId", "id", "note", "label", "isSensitive", "value", "createdAt", "updatedAt"]);
    expect(old).toMatchObject({ note: "mine", value: "bob" });
    expect(Object.keys(added)).toEqual(["id", "linkId", "label", "isSensitive", "value", "createdAt", "updatedAt"]);

    const bare = { ...store.getState().data.links[0] } as Partial<Link>;
    delete bare.extraFields;
    store.setData((d) => ({ ...d, links: [bare as Link] }));
    await expect(saveLink(draft({ name: "Bare" }), bare as Link, linkSaveDeps(store))).resolves.toMatchObject({ name: "Bare" });
  });

  it("keeps a sensitive value under an id such as __proto__ as an ordinary entry", async () => {
    const link = await addWith([]);
    const odd = { ...link, extraFields: [{ id: "__proto__", linkId: link.id, label: "Password", isSensitive: true, value: "", createdAt: "", updatedAt: "" }] };
    store.setData((d) => ({ ...d, links: [odd] }));
    await saveLink(draft({ fields: [{ id: "__proto__", label: "Password", value: "pw", isSensitive: true }] }), odd, linkSaveDeps(store));
    expect(Object.keys(secretsFile().sensitiveFieldValues)).toEqual(["__proto__"]);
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
