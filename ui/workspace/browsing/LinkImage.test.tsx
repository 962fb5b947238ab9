import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { Link } from "../../store/types";
import { createMemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { clearImageCacheForTests } from "../pictures/imageStore";
import { linkRecord } from "../testing/renderWorkspace";
import { LinkImage } from "./LinkImage";

const IMAGE_PATH = "/data/Ombrel/images/links/a.png";

function setUp() {
  const host = createMemoryHost();
  host.files.set(IMAGE_PATH, "aW1n");
  setTransport(host.transport);
  clearImageCacheForTests();
}

const record = (extra: Partial<Link> = {}) =>
  linkRecord("a", "c1", "docs", { faviconRemoteUrl: "https://icons.example/a.png", ...extra }) as Link;

describe("link picture", () => {
  beforeEach(setUp);

  it("a source that fails to load gives the initial, and no further source is tried", () => {
    const { container } = render(<LinkImage link={record({ faviconLocalPath: "/data/Ombrel/cache/favicons/a.example.png" })} size={40} />);
    fireEvent.error(container.querySelector("img")!);
    expect(container.querySelector("img")).toBeNull();
    expect(screen.getByText("D")).toBeInTheDocument();
  });

  it("a picture chosen later for the same link is shown, even after its favicon failed", async () => {
    const { container, rerender } = render(<LinkImage link={record()} size={40} />);
    fireEvent.error(container.querySelector("img")!);
    expect(screen.getByText("D")).toBeInTheDocument();

    rerender(<LinkImage link={record({ customImageLocalPath: IMAGE_PATH })} size={40} />);
    await waitFor(() => expect(container.querySelector("img")?.getAttribute("src")).toBe("data:image/png;base64,aW1n"));
  });
});
