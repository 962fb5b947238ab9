import { comparableAddress } from "./comparableAddress";
import { duplicateGroups, findSavedMatch, savedAddressGroups } from "./duplicateLinks";

describe("comparableAddress", () => {
  it.each([
    ["HTTPS://Docs.Example.COM/Guide", "https://docs.example.com/Guide"],
    ["https://site.example:443/", "https://site.example"],
    ["http://site.example:80/a/", "http://site.example/a"],
    ["https://site.example:8443/", "https://site.example:8443"],
    ["http://site.example:443/", "http://site.example:443"],
    ["https://site.example/a//", "https://site.example/a//"],
    ["https://site.example/a/?q=B#Frag", "https://site.example/a?q=B#Frag"],
    ["https://site.example/#top", "https://site.example#top"],
    ["https://User:Pw@Site.Example/", "https://User:Pw@site.example"],
    ["http://[::1]:80/x", "http://[::1]/x"],
    ["http://[::1]/", "http://[::1]"],
    ["docs.example/guide/", "https://docs.example/guide"],
    ["  localhost:5173  ", "http://localhost:5173"],
    ["https://site.example/a%2Fb", "https://site.example/a%2Fb"],
    // Already in the compared form, or one step from it.
    ["https://site.example/a?next=/b/", "https://site.example/a?next=/b/"],
    ["https://site.example/?q=1", "https://site.example?q=1"],
    ["https://site.example//", "https://site.example//"],
    ["https://site.example:/x", "https://site.example/x"],
    ["ftp://files.example:21/", "ftp://files.example"],
    ["https://site.example/a/ ", "https://site.example/a"],
    ["https://site.example/a\u00a0", "https://site.example/a"],
    ["https://MÜNCHEN.example/", "https://münchen.example"],
  ])("%s compares as %s", (address, expected) => {
    expect(comparableAddress(address)).toBe(expected);
  });

  it("keeps apart what may name another page", () => {
    const pairs = [
      ["https://site.example/Page", "https://site.example/page"],
      ["https://site.example/a#one", "https://site.example/a#two"],
      ["http://site.example", "https://site.example"],
      ["https://site.example/?a=1", "https://site.example/?a=2"],
    ];
    for (const [a, b] of pairs) expect(comparableAddress(a)).not.toBe(comparableAddress(b));
  });
});

const categories = [
  { id: "pub", name: "Reading", isLocked: false },
  { id: "vault", name: "Vault", isLocked: true },
  { id: "open", name: "Open vault", isLocked: true },
];
const link = (id: string, categoryId: string, url: string) => ({ id, categoryId, url, name: `Name ${id}` });

describe("findSavedMatch", () => {
  const links = [link("a", "vault", "https://bank.example/"), link("b", "pub", "https://news.example/"), link("c", "pub", "https://bank.example")];
  const opened = new Set(["open"]);

  it("names a visible match before a locked one, and only says 'locked' when that is all there is", () => {
    expect(findSavedMatch("BANK.example", links, categories, opened)).toEqual({ kind: "visible", link: links[2], categoryName: "Reading" });
    expect(findSavedMatch("bank.example", links.slice(0, 2), categories, opened)).toEqual({ kind: "locked" });
    expect(findSavedMatch("bank.example", links.slice(0, 2), categories, new Set(["vault"]))).toEqual({
      kind: "visible",
      link: links[0],
      categoryName: "Vault",
    });
  });

  it("never matches the edited link itself, nor an empty address", () => {
    expect(findSavedMatch("https://news.example", links, categories, opened, "b")).toBeNull();
    expect(findSavedMatch("https://news.example", links, categories, opened, "a")?.kind).toBe("visible");
    expect(findSavedMatch("   ", [link("e", "pub", "")], categories, opened)).toBeNull();
  });
});

describe("duplicateGroups", () => {
  it("groups visible links sharing an address and leaves closed categories out", () => {
    const links = [
      link("1", "pub", "https://a.example/"),
      link("2", "vault", "https://a.example"),
      link("3", "open", "https://A.example"),
      link("4", "pub", "https://b.example"),
      link("5", "vault", "https://b.example"),
      link("6", "pub", "https://a.example/#x"),
    ];
    expect(duplicateGroups(links, categories, new Set(["open"])).map((g) => g.map((l) => l.id))).toEqual([["1", "3"]]);
    expect(duplicateGroups(links, categories, new Set(["open", "vault"])).map((g) => g.map((l) => l.id))).toEqual([
      ["1", "2", "3"],
      ["4", "5"],
    ]);
  });
});

describe("savedAddressGroups", () => {
  it("answers for the records it is given, each set of records on its own", () => {
    const before = [link("1", "pub", "https://a.example/"), link("2", "pub", "https://b.example")];
    const after = [...before, link("3", "pub", "HTTPS://A.example")];
    const ids = (links: typeof before, address: string) => (savedAddressGroups(links).get(comparableAddress(address)) ?? []).map((l) => l.id);
    expect(ids(before, "a.example")).toEqual(["1"]);
    expect(ids(after, "a.example")).toEqual(["1", "3"]);
    expect(ids(before, "a.example")).toEqual(["1"]);
    expect(ids(after.slice(1), "a.example")).toEqual(["3"]);
  });
});
