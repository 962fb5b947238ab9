import { describe, expect, it } from "vitest";
import {
  TEXT,
  applyStatus,
  dismiss,
  hasNotes,
  idleState,
  installFailed,
  isWindowsUserAgent,
  offerUpdate,
  startInstall,
} from "./updateDialogState";

const offered = offerUpdate({ version: "1.5.0", body: "Notes" });

describe("status listener", () => {
  it.each([
    { event: { status: "PENDING" as const }, windows: false, phase: "installing", progress: TEXT.downloading, error: "" },
    { event: { status: "DONE" as const }, windows: false, phase: "available", progress: TEXT.doneOther, error: "" },
    { event: { status: "DONE" as const }, windows: true, phase: "available", progress: TEXT.doneWindows, error: "" },
    { event: { status: "ERROR" as const, error: "Failed to download x: 404" }, windows: false, phase: "error", progress: "", error: "Failed to download x: 404" },
    { event: { status: "ERROR" as const }, windows: false, phase: "error", progress: "", error: TEXT.statusErrorFallback },
    { event: { status: "UPTODATE" as const }, windows: false, phase: "available", progress: "", error: "" },
    { event: { status: "DOWNLOADED" as const }, windows: false, phase: "available", progress: "", error: "" },
  ])("$event.status (windows: $windows)", ({ event, windows, phase, progress, error }) => {
    const next = applyStatus(offered, event, windows);
    expect(next).toMatchObject({ phase, progressMessage: progress, errorMessage: error, offer: offered.offer });
  });

  it("an error clears the progress message", () => {
    const installing = startInstall(offered);
    expect(applyStatus(installing, { status: "ERROR", error: "boom" }, false).progressMessage).toBe("");
  });
});

describe("install and dismiss", () => {
  it("starting an install clears an earlier error", () => {
    const failed = installFailed(startInstall(offered), false);
    expect(failed).toMatchObject({ phase: "error", errorMessage: TEXT.installFailedOther, progressMessage: "" });
    expect(startInstall(failed)).toMatchObject({ phase: "installing", progressMessage: TEXT.preparing, errorMessage: "" });
  });

  it("the failure text depends on the system", () => {
    expect(installFailed(offered, true).errorMessage).toBe(TEXT.installFailedWindows);
  });

  it("dismissing forgets the update except while installing", () => {
    expect(dismiss(offered)).toEqual(idleState);
    expect(dismiss(installFailed(offered, false))).toEqual(idleState);
    const installing = startInstall(offered);
    expect(dismiss(installing)).toBe(installing);
  });
});

it("recognises Windows in any letter case", () => {
  expect(isWindowsUserAgent("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36")).toBe(true);
  expect(isWindowsUserAgent("mozilla/5.0 (WINDOWS nt)")).toBe(true);
  expect(isWindowsUserAgent("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15")).toBe(false);
});

it("treats missing, null and empty notes alike", () => {
  expect(hasNotes({ version: "1" })).toBe(false);
  expect(hasNotes({ version: "1", body: null })).toBe(false);
  expect(hasNotes({ version: "1", body: "" })).toBe(false);
  expect(hasNotes({ version: "1", body: "x" })).toBe(true);
});
