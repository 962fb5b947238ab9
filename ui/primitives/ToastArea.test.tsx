import { act, render, screen } from "@testing-library/react";
import hotToast from "react-hot-toast";
import { markDialogOpen } from "./dialogOpenMark";
import { ToastArea } from "./ToastArea";
import { stubMatchMedia } from "./stubMatchMedia";

// Taking a toast off the page repaints the blurred page behind an open dialog, so one dismissed
// under a dialog stays until the last dialog closes.
describe("a dismissed toast", () => {
  beforeAll(stubMatchMedia);
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    act(() => hotToast.remove());
    vi.useRealTimers();
  });

  const dismissAndWait = (id: string, ms: number) => {
    act(() => hotToast.dismiss(id));
    act(() => vi.advanceTimersByTime(ms));
  };

  it("goes once its exit has played when no dialog is open", () => {
    render(<ToastArea />);
    let id = "";
    act(() => void (id = hotToast.success("Link pinned")));
    dismissAndWait(id, 1500);
    expect(screen.queryByText("Link pinned")).not.toBeInTheDocument();
  });

  it("stays while any dialog is open and goes when the last one closes", () => {
    render(<ToastArea />);
    let id = "";
    let closeFirst = () => {};
    let closeSecond = () => {};
    act(() => void (closeFirst = markDialogOpen()));
    act(() => void (id = hotToast.success("Link pinned")));
    dismissAndWait(id, 60_000);
    expect(screen.getByText("Link pinned")).toBeInTheDocument();
    act(() => void (closeSecond = markDialogOpen()));
    act(() => closeFirst());
    act(() => vi.advanceTimersByTime(60_000));
    expect(screen.getByText("Link pinned")).toBeInTheDocument();
    act(() => closeSecond());
    expect(screen.queryByText("Link pinned")).not.toBeInTheDocument();
  });

  it("that is still showing when the dialog closes stays until it is dismissed", () => {
    render(<ToastArea />);
    let id = "";
    const close = markDialogOpen();
    act(() => void (id = hotToast.success("Copied")));
    act(() => close());
    expect(screen.getByText("Copied")).toBeInTheDocument();
    dismissAndWait(id, 1500);
    expect(screen.queryByText("Copied")).not.toBeInTheDocument();
  });
});

// The library's own success and error marks animate over a spinner for as long as the toast
// shows, and each of their frames repainted the toast without a GPU.
describe("a toast's mark", () => {
  beforeAll(stubMatchMedia);
  afterEach(() => act(() => hotToast.remove()));

  it.each([
    ["success", (text: string) => hotToast.success(text)],
    ["error", (text: string) => hotToast.error(text)],
  ])("of a %s toast is drawn still, beside its text and nothing else", (kind, show) => {
    render(<ToastArea />);
    act(() => void show("Saved"));
    const bar = screen.getByText("Saved").closest(".toast")!;
    expect([...bar.children].map((child) => child.getAttribute("data-toast-mark"))).toEqual([kind, null]);
  });

  it("of a loading toast is the library's spinner", () => {
    render(<ToastArea />);
    act(() => void hotToast.loading("Saving theme..."));
    const bar = screen.getByText("Saving theme...").closest(".toast")!;
    expect(bar.children).toHaveLength(2);
    expect(bar.querySelector("[data-toast-mark]")).toBeNull();
  });
});
