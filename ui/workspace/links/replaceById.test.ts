import { replaceRecord } from "./replaceById";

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
