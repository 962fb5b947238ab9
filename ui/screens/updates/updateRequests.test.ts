import { describe, expect, it } from "vitest";
import { emit } from "../../store/events";
import { createMemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { UPDATE_AVAILABLE_EVENT, UPDATE_STATUS_EVENT } from "../../store/updater";
import { checkForUpdate, installUpdate } from "./updateRequests";

// A host whose answers to the two requests are events sent right after the reply.
function hostAnswering(check: () => void, install: () => void = () => {}) {
  const host = createMemoryHost();
  host.handlers.set("shell.updater.check", () => (setTimeout(check), null));
  host.handlers.set("shell.updater.install", () => (setTimeout(install), null));
  setTransport(host.transport);
  return host;
}

const status = (value: string, error?: string) => emit(UPDATE_STATUS_EVENT, error ? { status: value, error } : { status: value });

describe("check", () => {
  it("takes the offered update", async () => {
    hostAnswering(() => emit(UPDATE_AVAILABLE_EVENT, { version: "1.5.0", body: "Notes" }));
    await expect(checkForUpdate()).resolves.toEqual({ version: "1.5.0", body: "Notes" });
  });

  it.each([
    { name: "up to date", answer: () => status("UPTODATE") },
    { name: "a failure", answer: () => status("ERROR", "Failed to download") },
  ])("answers null for $name", async ({ answer }) => {
    hostAnswering(answer);
    await expect(checkForUpdate()).resolves.toBeNull();
  });

  it("answers null when the request itself fails", async () => {
    const host = hostAnswering(() => {});
    host.failNext("shell.updater.check", "command shell.updater.check not found");
    await expect(checkForUpdate()).resolves.toBeNull();
  });
});

describe("install", () => {
  it("waits through the progress statuses for DONE", async () => {
    hostAnswering(() => {}, () => (status("PENDING"), status("DOWNLOADED"), status("DONE")));
    await expect(installUpdate()).resolves.toBeUndefined();
  });

  it("fails with the host's text", async () => {
    hostAnswering(() => {}, () => (status("PENDING"), status("ERROR", "Failed to verify the update package: bad")));
    await expect(installUpdate()).rejects.toBe("Failed to verify the update package: bad");
  });
});
