import { useState } from "react";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { SearchField } from "./SearchField";

// The field over a query held outside it, as the store holds it; every search is recorded.
function setUp(initial = "", searchesAtOnce?: (query: string) => boolean) {
  const searches: string[] = [];
  let setOutside: (query: string) => void = () => {};
  function Harness() {
    const [query, setQuery] = useState(initial);
    setOutside = setQuery;
    return (
      <SearchField
        query={query}
        onQuery={(q) => {
          searches.push(q);
          setQuery(q);
        }}
        searchesAtOnce={searchesAtOnce}
      />
    );
  }
  render(<Harness />);
  const field = screen.getByPlaceholderText("Search links... (Ctrl/Cmd + K)") as HTMLInputElement;
  return { field, searches, setOutside: (q: string) => act(() => setOutside(q)) };
}

describe("the search field", () => {
  it("shows each key at once and searches once for the keys of one frame, with the last text", async () => {
    const { field, searches } = setUp();
    fireEvent.change(field, { target: { value: "g" } });
    fireEvent.change(field, { target: { value: "ga" } });
    expect(field.value).toBe("ga");
    expect(searches).toEqual([]);
    await waitFor(() => expect(searches).toEqual(["ga"]));
    fireEvent.change(field, { target: { value: "gar" } });
    await waitFor(() => expect(searches).toEqual(["ga", "gar"]));
    expect(field.value).toBe("gar");
  });

  it("searches at once when the search fits in the key's frame, but never ahead of one still waiting", async () => {
    // Quick only for texts that extend "ga": the first key waits for its frame.
    const { field, searches } = setUp("", (q) => q.startsWith("ga"));
    fireEvent.change(field, { target: { value: "g" } });
    fireEvent.change(field, { target: { value: "ga" } });
    expect(searches).toEqual([]);
    await waitFor(() => expect(searches).toEqual(["ga"]));
    fireEvent.change(field, { target: { value: "gar" } });
    expect(searches).toEqual(["ga", "gar"]);
    fireEvent.change(field, { target: { value: "x" } });
    fireEvent.change(field, { target: { value: "gard" } });
    expect(searches).toEqual(["ga", "gar"]);
    await waitFor(() => expect(searches).toEqual(["ga", "gar", "gard"]));
  });

  it("follows a query set elsewhere, but not over a typed one still on its way", async () => {
    const { field, searches, setOutside } = setUp("old");
    setOutside("");
    expect(field.value).toBe("");
    fireEvent.change(field, { target: { value: "new" } });
    setOutside("reset");
    expect(field.value).toBe("new");
    await waitFor(() => expect(searches).toEqual(["new"]));
    expect(field.value).toBe("new");
    setOutside("");
    expect(field.value).toBe("");
  });
});
