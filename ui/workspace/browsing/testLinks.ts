import type { BrowsableLink } from "./browsableLink";

// A small link builder for browsing tests: only the fields a case cares about need naming.
export function link(name: string, extra: Partial<BrowsableLink> = {}): BrowsableLink & { id: string } {
  return {
    id: name,
    categoryId: "c1",
    name,
    url: `https://${name.toLowerCase().replace(/\s+/g, "-")}.example`,
    description: "",
    extraFields: [],
    pinned: false,
    position: 0,
    createdAt: "2026-01-01T00:00:00.000Z",
    lastOpenedAt: "",
    visitCount: 0,
    ...extra,
  };
}
