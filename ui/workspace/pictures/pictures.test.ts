import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { validateImageFile, readImageFile } from "./imageFiles";
import { clearImageCacheForTests, deleteStoredImage, loadStoredImage, storeImage } from "./imageStore";
import { faviconDisplayUrl, faviconFileName, faviconServiceUrl, fetchFavicon } from "./favicons";

let host: MemoryHost;
beforeEach(() => {
  host = createMemoryHost("/home/u/.local/share/Ombrel");
  setTransport(host.transport);
  clearImageCacheForTests();
});

const count = (cmd: string) => host.calls.filter((c) => c.cmd === cmd).length;

describe("validateImageFile", () => {
  const MiB = 1024 * 1024;
  it.each([
    [{ type: "image/png", size: 10 }, undefined],
    [{ type: "IMAGE/JPG", size: 10 }, undefined],
    [{ type: "image/svg+xml", size: 5 * MiB }, undefined],
    [{ type: "image/png", size: 5 * MiB + 1 }, "Image must be smaller than 5MB"],
    [{ type: "image/tiff", size: 10 }, "Use PNG, JPG, WEBP, GIF, BMP, SVG, or AVIF images."],
    [{ type: "image/tiff", size: 6 * MiB }, "Use PNG, JPG, WEBP, GIF, BMP, SVG, or AVIF images."],
    [{ type: "", size: 10 }, "Use PNG, JPG, WEBP, GIF, BMP, SVG, or AVIF images."],
  ])("%j → %s", (file, message) => {
    expect(validateImageFile(file)).toBe(message);
  });

  it("reads a chosen file as a data URL", async () => {
    const url = await readImageFile(new File([new Uint8Array([1, 2, 3])], "a.png", { type: "image/png" }));
    expect(url).toBe("data:image/png;base64,AQID");
  });
});

describe("stored images", () => {
  it("stores under a fresh name with the type's extension and serves it from the cache", async () => {
    const path = await storeImage("data:image/jpg;base64,QUJD", "/images/links/");
    expect(path).toMatch(/^\/home\/u\/\.local\/share\/Ombrel\/images\/links\/[0-9a-f-]{36}\.jpg$/);
    expect(host.files.get(path)).toBe("QUJD");
    expect(await loadStoredImage(path)).toBe("data:image/jpg;base64,QUJD");
    expect(count("read_file_base64")).toBe(0);
  });

  it("replacing deletes the old file and never reuses its name", async () => {
    const first = await storeImage("data:image/png;base64,AA==", "images/profile");
    const second = await storeImage("data:image/webp;base64,AQ==", "images/profile", first);
    expect(second).not.toBe(first);
    expect(host.files.has(first)).toBe(false);
    expect(host.files.has(second)).toBe(true);
  });

  it("refuses data that is not an accepted picture", async () => {
    for (const url of ["data:text/plain;base64,AA==", "data:image/tiff;base64,AA==", "nonsense"]) {
      await expect(storeImage(url, "images/links")).rejects.toThrow("Unsupported image format");
    }
    expect(host.files.size).toBe(0);
  });

  it("reads a file once, typed by its extension, and remembers a missing file", async () => {
    host.files.set("/d/a.jpg", "/9j/");
    expect(await loadStoredImage("/d/a.jpg")).toBe("data:image/jpeg;base64,/9j/");
    expect(await loadStoredImage("/d/a.jpg")).toBe("data:image/jpeg;base64,/9j/");
    expect(count("read_file_base64")).toBe(1);
    expect(await loadStoredImage("/d/b.tga")).toBeNull();
    host.files.set("/d/b.tga", "AA==");
    expect(await loadStoredImage("/d/b.tga")).toBeNull();
    host.files.set("/d/c.xyz", "AA==");
    expect(await loadStoredImage("/d/c.xyz")).toBe("data:image/png;base64,AA==");
    host.files.set("/d/e.constructor", "AA==");
    expect(await loadStoredImage("/d/e.constructor")).toBe("data:image/png;base64,AA==");
    expect(await loadStoredImage("")).toBeNull();
  });

  it("deleting drops the cache entry and ignores a failing delete", async () => {
    const path = await storeImage("data:image/png;base64,AA==", "images/links");
    host.failNext("delete_file", "Failed to delete file: busy");
    await expect(deleteStoredImage(path)).resolves.toBeUndefined();
    host.files.delete(path);
    expect(await loadStoredImage(path)).toBeNull();
  });
});

describe("favicons", () => {
  it.each([
    ["https://Docs.Example:8443/x", "docs.example.png"],
    ["http://[::1]:8080/", "___1_.png"],
    ["localhost:3000", "localhost.png"],
  ])("names the cache file of %s %s", (address, name) => {
    expect(faviconFileName(address)).toBe(name);
  });

  it("forms the service address with the encoded host", () => {
    expect(faviconServiceUrl("Docs.Example/a", "https://svc.test")).toBe(
      "https://svc.test/s2/favicons?domain=docs.example&sz=64",
    );
    expect(faviconServiceUrl("not a url", "https://svc.test")).toBe(
      "https://svc.test/s2/favicons?domain=not%20a%20url&sz=64",
    );
  });

  it("fetches once per host and stores the bytes", async () => {
    host.handlers.set("shell.http.get", () => ({ status: 200, contentType: "image/png", bodyBase64: "iVBORw==" }));
    const first = await fetchFavicon("https://site.example/a");
    expect(first.localPath).toBe("/home/u/.local/share/Ombrel/cache/favicons/site.example.png");
    expect(first.remoteUrl).toContain("/s2/favicons?domain=site.example&sz=64");
    expect(host.files.get(first.localPath)).toBe("iVBORw==");
    const second = await fetchFavicon("site.example/b");
    expect(second.localPath).toBe(first.localPath);
    expect(count("shell.http.get")).toBe(1);
  });

  it.each([
    ["a failed status", () => ({ status: 404, contentType: "", bodyBase64: "" })],
    ["an oversized body", () => ({ status: 200, contentType: "", bodyBase64: "A".repeat(((512 * 1024 + 3) / 3) * 4) })],
    ["a refused request", () => {
      throw "Response too large";
    }],
  ])("stores nothing for %s", async (_label, handler) => {
    host.handlers.set("shell.http.get", handler);
    const result = await fetchFavicon("site.example");
    expect(result.localPath).toBe("");
    expect(result.remoteUrl).not.toBe("");
    expect(count("save_file_bytes")).toBe(0);
  });

  it("shows a cached file through the shell's local-file address", () => {
    expect(faviconDisplayUrl("/home/a b/Ombrel/cache/favicons/site.example.png")).toBe(
      "asset://localhost/home/a%20b/Ombrel/cache/favicons/site.example.png",
    );
    expect(faviconDisplayUrl("")).toBe("");
  });
});
