import { act, render, renderHook, screen, waitFor } from "@testing-library/react";
import { AppProvider, useApp, useAppSelector } from "./AppProvider";
import { createAppStore } from "./appStore";
import { createMemoryHost } from "./memoryTransport";
import { setTransport } from "./transport";

it("useApp outside the container is a programming error", () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  expect(() => renderHook(() => useApp())).toThrow("useApp must be used within AppProvider");
});

it("loads once and gives components the current documents", async () => {
  const host = createMemoryHost();
  host.documents.app = JSON.stringify({ profile: { displayName: "Ada" } });
  setTransport(host.transport);
  function Name() {
    const { data, loading } = useApp();
    return <p>{loading ? "loading" : data.profile.displayName}</p>;
  }
  render(
    <AppProvider>
      <Name />
    </AppProvider>,
  );
  await waitFor(() => expect(screen.getByText("Ada")).toBeInTheDocument());
  expect(host.calls.filter((c) => c.cmd === "init_app_dirs")).toHaveLength(1);
});

it("a search keystroke redraws what follows the query, not every reader of the workspace", async () => {
  const host = createMemoryHost();
  setTransport(host.transport);
  const store = createAppStore();
  const draws = { workspace: 0, query: 0 };
  function WorkspaceReader() {
    const { sortMode } = useApp();
    draws.workspace++;
    return <p>{sortMode}</p>;
  }
  function QueryReader() {
    const query = useAppSelector((state) => state.searchQuery);
    draws.query++;
    return <p>query: {query}</p>;
  }
  render(
    <AppProvider store={store}>
      <WorkspaceReader />
      <QueryReader />
    </AppProvider>,
  );
  await waitFor(() => expect(store.getState().loading).toBe(false));
  const before = { ...draws };

  act(() => store.setSearchQuery("gar"));
  expect(screen.getByText("query: gar")).toBeInTheDocument();
  expect(draws).toEqual({ workspace: before.workspace, query: before.query + 1 });

  act(() => store.setSortMode("a-z"));
  expect(screen.getByText("a-z")).toBeInTheDocument();
  expect(draws.workspace).toBe(before.workspace + 1);
  expect(screen.getByText("query: gar")).toBeInTheDocument();
});
