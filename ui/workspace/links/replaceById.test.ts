import { removeRecord, replaceRecord } from "./replaceById";

describe("replacing the record a card holds", () => {
  const records = [{ id: "a", n: 1 }, { id: "b", n: 1 }, { id: "c", n: 1 }];
  const bump = (r: { id: string; n: number }) => ({ ...r, n: r.n + 1 });

  it("changes that record in a new array and keeps the others as they were", () => {
    const next = replaceRecord(records, records[1], bump);
    expect(next).toEqual([{ id: "a", n: 1 }, { id: "b", n: 2 }, { id: "c", n: 1 }]);
    expect(next[0]).toBe(records[0]);
    expect(records[1].n).toBe(1);
  });

  it("applies the change to the current record when the one held was replaced meanwhile", () => {
    const current = [records[0], { id: "b", n: 5 }, records[2]];
    expect(replaceRecord(current, records[1], bump)[1]).toEqual({ id: "b", n: 6 });
  });
});

describe("removing the record a card holds", () => {
  const records = [{ id: "a" }, { id: "b" }, { id: "c" }];

  it.each([
    ["the record held", records, records[1], ["a", "c"]],
    ["its current version, replaced since", [records[0], { id: "b" }, records[2]], records[1], ["a", "c"]],
    ["nothing, when it is gone", [records[0], records[2]], records[1], ["a", "c"]],
    ["the first", records, records[0], ["b", "c"]],
    ["the last", records, records[2], ["a", "b"]],
  ])("takes out %s in a new array, leaving the old one as it was", (_what, current, held, expected) => {
    const was = [...current];
    expect(removeRecord(current, held).map((r) => r.id)).toEqual(expected);
    expect(current).toEqual(was);
  });
});
