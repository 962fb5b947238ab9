import { hostnameOf, isValidUrl, normalizeUrl } from "./addressRules";

describe("address rules", () => {
  it.each([
    // input, normalised, valid, host
    ["  Site.EXAMPLE/path  ", "https://Site.EXAMPLE/path", true, "site.example"],
    ["localhost:5173", "http://localhost:5173", true, "localhost"],
    ["127.0.0.1", "http://127.0.0.1", true, "127.0.0.1"],
    ["[::1]:8080", "http://[::1]:8080", true, "[::1]"],
    ["localhostel.example", "http://localhostel.example", true, "localhostel.example"],
    ["HTTPS://site.example", "HTTPS://site.example", true, "site.example"],
    ["ftp://files.example", "ftp://files.example", true, "files.example"],
    ["mailto:someone", "https://mailto:someone", false, "mailto:someone"],
    ["mailto:user@mail.example", "https://mailto:user@mail.example", true, "mail.example"],
    ["tel:12345", "https://tel:12345", true, "tel"],
    ["bad host.example", "https://bad host.example", false, "bad host.example"],
    ["https://Docs.Example:8443/a", "https://Docs.Example:8443/a", true, "docs.example"],
    ["bücher.example", "https://bücher.example", true, "xn--bcher-kva.example"],
    ["", "", false, ""],
    ["   ", "", false, "   "],
  ])("%j", (input, normalized, valid, host) => {
    expect(normalizeUrl(input)).toBe(normalized);
    expect(isValidUrl(input)).toBe(valid);
    expect(hostnameOf(input)).toBe(host);
  });
});
