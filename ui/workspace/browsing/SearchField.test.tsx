import { useState } from "react";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { SearchField } from "./SearchField";

// The field over a query held outside it, as the store holds it; every search is recorded.
function setUp(initial = "") {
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
