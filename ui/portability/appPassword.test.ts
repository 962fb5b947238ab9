import { createMemoryHost, type MemoryHost } from "../store/memoryTransport";
import { setTransport } from "../store/transport";
import { appPasswordProblem } from "./appPassword";

const HASH = "hash:open sesame";
let host: MemoryHost;

beforeEach(() => {
  host = createMemoryHost();
  setTransport(host.transport);
});

describe("app password at the export and import prompts", () => {
  it.each<[string, string, string | null]>([
    ["the right password", "open sesame", null],
    ["a wrong password", "open sesame ", "Incorrect password"],
    ["nothing typed", "", "Enter your password to import data"],
  ])("%s", async (_case, typed, expected) => {
    expect(await appPasswordProblem(typed, HASH, "Enter your password to import data")).toBe(expected);
  });

  it("a failed check is its own message, not a wrong password", async () => {
    host.failNext("verify_password", "Keyring locked");
    expect(await appPasswordProblem("open sesame", HASH, "Enter your password to export all data")).toBe("Password verification failed");
  });

  it("asks the host nothing when nothing was typed", async () => {
    await appPasswordProblem("", HASH, "Enter your password to export all data");
    expect(host.calls.some((call) => call.cmd === "verify_password")).toBe(false);
  });
});
