import { render, screen, waitFor } from "@testing-library/react";
import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { ShortcutsSection } from "./ShortcutsSection";

let host: MemoryHost;

beforeEach(() => {
  host = createMemoryHost();
  setTransport(host.transport);
});

// The command sits in its own element inside the line.
const HINT = (_: string, element: Element | null) =>
  element?.tagName === "P" && /bind the command tessera-quick-add to a key/.test(element.textContent ?? "");

describe("the line about the quick-add command", () => {
  it("appears when the host holds no global key", async () => {
    host.handlers.set("shell.globalShortcut.registered", () => false);
    render(<ShortcutsSection />);
    expect(await screen.findByText(HINT)).toBeInTheDocument();
    // The section's own texts stay.
    expect(screen.getByText("Cross-platform behavior")).toBeInTheDocument();
    expect(screen.getByText("Global Quick Add")).toBeInTheDocument();
  });

  it.each([
    ["the key is registered", () => true],
    ["the host cannot say", () => {
      throw "command shell.globalShortcut.registered not found";
    }],
  ])("stays away when %s", async (_, answer) => {
    host.handlers.set("shell.globalShortcut.registered", answer);
    render(<ShortcutsSection />);
    await waitFor(() => expect(host.calls.some((c) => c.cmd === "shell.globalShortcut.registered")).toBe(true));
    await Promise.resolve();
    expect(screen.queryByText(HINT)).toBeNull();
  });
});
