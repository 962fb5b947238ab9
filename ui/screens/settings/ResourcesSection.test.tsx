import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import hotToast from "react-hot-toast";
import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { websiteBase } from "../../store/buildSettings";
import { ToastArea } from "../../primitives/ToastArea";
import { stubMatchMedia } from "../../primitives/stubMatchMedia";
import { ResourcesSection } from "./ResourcesSection";
import { ResourceLinkChips } from "./ResourceLinkChips";
import { officialPageUrl, websiteHost } from "./resourceLinks";

let host: MemoryHost;
let opened: string[];

beforeAll(stubMatchMedia);

beforeEach(() => {
  host = createMemoryHost();
  opened = [];
  host.handlers.set("shell.opener.open", (args) => (opened.push(String(args.url)), null));
  setTransport(host.transport);
});

afterEach(() => act(() => hotToast.remove()));

const PAGES = [
  ["Explore Tessera", "Overview", "/products/tessera"],
  ["Explore Tessera", "Features", "/products/tessera/features"],
  ["Explore Tessera", "Use Cases", "/products/tessera/use-cases"],
  ["Explore Tessera", "Shortcuts", "/products/tessera/shortcuts"],
  ["Download & Install", "Download", "/products/tessera/download"],
  ["Download & Install", "Install on Windows", "/products/tessera/install/windows"],
  ["Download & Install", "Install on macOS", "/products/tessera/install/macos"],
  ["Download & Install", "Install on Linux", "/products/tessera/install/linux"],
  ["Trust & Privacy", "Security", "/products/tessera/security"],
  ["Trust & Privacy", "Privacy", "/products/tessera/privacy"],
];

describe("resources", () => {
  it("opens exactly base plus path for every link, showing the path alone", async () => {
    const user = userEvent.setup();
    render(<ResourcesSection />);
    expect(screen.getByText(new RegExp(`official Tessera pages on ${websiteHost()}`))).toBeInTheDocument();
    for (const [group, title, path] of PAGES) {
      const button = within(screen.getByRole("region", { name: group })).getByRole("button", { name: new RegExp(`^${title}`) });
      expect(within(button).getByText(path)).toBeInTheDocument();
      await user.click(button);
    }
    expect(opened).toEqual(PAGES.map(([, , path]) => `${websiteBase}${path}`));
  });

  it("chips open the privacy and security pages", async () => {
    const user = userEvent.setup();
    render(<ResourceLinkChips />);
    await user.click(screen.getByRole("button", { name: /Privacy/ }));
    await user.click(screen.getByRole("button", { name: /Security/ }));
    expect(opened).toEqual([officialPageUrl("/products/tessera/privacy"), officialPageUrl("/products/tessera/security")]);
  });

  it("shows one error toast per refused opening and nothing else", async () => {
    const user = userEvent.setup();
    host.handlers.set("shell.opener.open", () => {
      throw "Failed to open: no handler";
    });
    render(
      <>
        <ResourcesSection />
        <ToastArea />
      </>,
    );
    await user.click(screen.getByRole("button", { name: /^Download/ }));
    expect(await screen.findAllByText("Failed to open the requested page")).toHaveLength(1);
  });

  it("builds addresses from any base", () => {
    expect(officialPageUrl("/products/tessera", "http://127.0.0.1:9")).toBe("http://127.0.0.1:9/products/tessera");
    expect(websiteHost("https://ombrel.app")).toBe("ombrel.app");
  });
});
