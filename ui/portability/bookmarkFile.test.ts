import { NOT_A_BOOKMARK_FILE, parseBookmarkFile, type ParsedBookmark } from "./bookmarkFile";

const HEAD = `<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
`;

type Shape = Pick<ParsedBookmark, "title" | "href" | "folders"> & Partial<ParsedBookmark>;

// Each case: a file, and the bookmarks it must give (only the members named are compared).
const cases: [string, string, Shape[]][] = [
  [
    "Firefox: menu bookmarks outside any folder, toolbar folder, a folder nested in it",
    `${HEAD}<DL><p>
    <DT><A HREF="https://menu.example/" ADD_DATE="1700000000" LAST_MODIFIED="1700000001">Menu item</A>
    <DT><H3 ADD_DATE="1700000000" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="https://bar.example/" ADD_DATE="1700000100" LAST_VISIT="1700000200" ICON="data:image/png;base64,iVBORw0KGgo=">Bar</A>
        <DT><H3>Dev</H3>
        <DL><p>
            <DT><A HREF="https://dev.example/a">Deep</A>
        </DL><p>
        <DT><A HREF="https://after.example/">After nested</A>
    </DL><p>
</DL>`,
    [
      { title: "Menu item", href: "https://menu.example/", folders: [], addedAt: "2023-11-14T22:13:20.000Z", lastVisitAt: null },
      {
        title: "Bar",
        href: "https://bar.example/",
        folders: ["Bookmarks Toolbar"],
        addedAt: "2023-11-14T22:15:00.000Z",
        lastVisitAt: "2023-11-14T22:16:40.000Z",
        icon: "data:image/png;base64,iVBORw0KGgo=",
      },
      { title: "Deep", href: "https://dev.example/a", folders: ["Bookmarks Toolbar", "Dev"] },
      { title: "After nested", href: "https://after.example/", folders: ["Bookmarks Toolbar"] },
    ],
  ],
  [
    "Chromium: every bookmark inside the bar or other folders, lower-case tags",
    `<!DOCTYPE netscape-bookmark-file-1><title>Bookmarks</title><h1>Bookmarks</h1><dl><p>
<dt><h3 add_date="1" personal_toolbar_folder="true">Bookmarks bar</h3><dl><p>
<dt><a href="https://b.example">B</a></dl><p>
<dt><h3>Other bookmarks</h3><dl><p><dt><a href="https://o.example">O</a></dl><p></dl><p>`,
    [
      { title: "B", href: "https://b.example", folders: ["Bookmarks bar"] },
      { title: "O", href: "https://o.example", folders: ["Other bookmarks"] },
    ],
  ],
  [
    "descriptions in DD, a folder's own description holding its list, entities and blanks",
    `${HEAD}<DL><p>
<DT><A HREF="https://d.example/?a=1&amp;b=2">  Tom &amp; Jerry  </A>
<DD>Cartoons &lt;classic&gt;
<DT><H3>Folder</H3>
<DD>About the folder
<DL><p><DT><A HREF="https://in.example">In</A></DL><p>
</DL>`,
    [
      { title: "Tom & Jerry", href: "https://d.example/?a=1&b=2", folders: [], description: "Cartoons <classic>" },
      { title: "In", href: "https://in.example", folders: ["Folder"], description: "" },
    ],
  ],
  [
    "a folder without a name adds no level; an empty title and a missing HREF are kept for the plan to judge",
    `${HEAD}<DL><p><DT><H3></H3><DL><p><DT><A HREF="https://x.example"></A><DT><A>no address</A></DL><p></DL>`,
    [
      { title: "", href: "https://x.example", folders: [] },
      { title: "no address", href: "", folders: [] },
    ],
  ],
  [
    "dates that are not whole seconds, zero or out of range count as absent",
    `${HEAD}<DL><p>
<DT><A HREF="https://t.example/1" ADD_DATE="soon" LAST_VISIT="-5">1</A>
<DT><A HREF="https://t.example/2" ADD_DATE="0" LAST_VISIT="99999999999999999">2</A>
</DL>`,
    [
      { title: "1", href: "https://t.example/1", folders: [], addedAt: null, lastVisitAt: null },
      { title: "2", href: "https://t.example/2", folders: [], addedAt: null, lastVisitAt: null },
    ],
  ],
  ["a declared bookmark file with no bookmarks at all", `${HEAD}<DL><p></DL><p>`, []],
  ["a file without the declaration that still holds bookmark items", `<DL><DT><A HREF="https://n.example">N</A></DL>`, [{ title: "N", href: "https://n.example", folders: [] }]],
];

describe("parseBookmarkFile", () => {
  it.each(cases)("%s", (_label, text, expected) => {
    const result = parseBookmarkFile(text);
    if (!result.ok) throw new Error(result.error);
    expect(result.bookmarks).toHaveLength(expected.length);
    expected.forEach((shape, index) => expect(result.bookmarks[index]).toMatchObject(shape));
  });

  it.each([
    ["a Tessera JSON export", JSON.stringify({ version: "1.0", appData: { links: [] } })],
    ["an ordinary web page with links outside any bookmark list", "<html><body><a href='https://x.example'>x</a><ul><li>y</li></ul></body></html>"],
    ["an empty file", ""],
  ])("refuses %s with a clear message", (_label, text) => {
    expect(parseBookmarkFile(text)).toEqual({ ok: false, error: NOT_A_BOOKMARK_FILE });
  });
});
