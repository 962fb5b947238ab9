// The form in which two saved addresses count as the same link: the scheme and host in lower
// case, the scheme's default port and a lone trailing "/" dropped. Everything else (user
// information, the path's letter case, the query, the fragment) is kept as typed, because two
// addresses that differ there can lead to different pages.
import { normalizeUrl } from "../addressRules";

const SPLIT = /^([A-Za-z][A-Za-z0-9+.-]*):\/\/([^/?#]*)([^?#]*)(.*)$/s;
const DEFAULT_PORTS: Readonly<Record<string, string>> = { http: "80", https: "443", ftp: "21", ws: "80", wss: "443" };

function comparableAuthority(scheme: string, authority: string): string {
  const at = authority.lastIndexOf("@");
  const userInfo = at >= 0 ? authority.slice(0, at + 1) : "";
  let host = authority.slice(at + 1).toLowerCase();
  const port = /:(\d*)$/.exec(host);
  // A bracketed IPv6 host holds colons of its own; only a colon after the bracket starts a port.
  if (port && (!host.startsWith("[") || host.lastIndexOf("]") < port.index)) {
    const value = port[1];
    if (value === "" || (Object.hasOwn(DEFAULT_PORTS, scheme) && DEFAULT_PORTS[scheme] === value)) host = host.slice(0, port.index);
  }
  return userInfo + host;
}

function dropLoneTrailingSlash(path: string): string {
  return path.endsWith("/") && !path.endsWith("//") ? path.slice(0, -1) : path;
}

// Most saved addresses are in that form already: a lower-case scheme and plain host, no port,
// no lone trailing "/", nothing to trim. Recognising them without taking them apart keeps
// grouping 100 000 links (each time the link editor opens) cheap.
const ALREADY_COMPARABLE = /^[a-z][a-z0-9+.-]*:\/\/[a-z0-9._~-]*(?:\/[^?#]*(?:[^?#/]|\/\/))?(?:[?#][^]*)?$/;
const ENDS_IN_WHITESPACE = /\s$/;

export function comparableAddress(address: string): string {
  if (ALREADY_COMPARABLE.test(address) && !ENDS_IN_WHITESPACE.test(address)) return address;
  const normalized = normalizeUrl(address);
  const parts = SPLIT.exec(normalized);
  if (!parts) return normalized;
  const [, scheme, authority, path, rest] = parts;
  const lowerScheme = scheme.toLowerCase();
  return `${lowerScheme}://${comparableAuthority(lowerScheme, authority)}${dropLoneTrailingSlash(path)}${rest}`;
}
