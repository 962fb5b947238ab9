import { render, renderHook, screen, waitFor } from "@testing-library/react";
import { AppProvider, useApp } from "./AppProvider";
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
