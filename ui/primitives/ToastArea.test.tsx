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
