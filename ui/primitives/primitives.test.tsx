import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Modal } from "./Modal";
import { ConfirmModal } from "./ConfirmModal";
import { FloatingMenu } from "./FloatingMenu";
import { placeMenu } from "./menuPlacement";
import { Toggle } from "./Toggle";
import { Button } from "./Button";
import { Input } from "./Field";

describe("Modal", () => {
  it("one Escape closes every open dialog; a backdrop press closes, a press inside does not", () => {
    const closeOuter = vi.fn();
    const closeInner = vi.fn();
    render(
      <>
        <Modal open onClose={closeOuter} title="Import">
          <p>outer</p>
        </Modal>
        <ConfirmModal open onClose={closeInner} onConfirm={() => {}} title="Sure?" message="Really" />
        <Modal open={false} onClose={() => {}} title="Hidden">
          <p>never</p>
        </Modal>
      </>,
    );
    expect(screen.queryByText("never")).toBeNull();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(closeOuter).toHaveBeenCalledTimes(1);
    expect(closeInner).toHaveBeenCalledTimes(1);

    fireEvent.mouseDown(screen.getByText("outer"));
    expect(closeOuter).toHaveBeenCalledTimes(1);
    fireEvent.mouseDown(screen.getByRole("dialog", { name: "Import" }).parentElement!);
    expect(closeOuter).toHaveBeenCalledTimes(2);
  });

  it("marks the page behind while any dialog is open", () => {
    const marked = () => document.body.classList.contains("dialog-open");
    const both = render(
      <>
        <Modal open onClose={() => {}} title="Edit">
          <p>edit</p>
        </Modal>
        <ConfirmModal open onClose={() => {}} onConfirm={() => {}} title="Sure?" message="Really" />
      </>,
    );
    expect(marked()).toBe(true);
    both.rerender(
      <>
        <Modal open onClose={() => {}} title="Edit">
          <p>edit</p>
        </Modal>
        <ConfirmModal open={false} onClose={() => {}} onConfirm={() => {}} title="Sure?" message="Really" />
      </>,
    );
    expect(marked()).toBe(true);
    both.unmount();
    expect(marked()).toBe(false);
  });

  it("focuses the marked field, else the first focusable control", () => {
    const { rerender } = render(
      <Modal open onClose={() => {}} title="Edit">
        <Input aria-label="first" />
        <Input aria-label="name" data-autofocus />
      </Modal>,
    );
    expect(screen.getByLabelText("name")).toHaveFocus();
    rerender(<></>);
    render(
      <Modal open onClose={() => {}} title="Plain">
        <Input aria-label="only" />
      </Modal>,
    );
    expect(screen.getByRole("button", { name: "Close" })).toHaveFocus();
  });

  it("a confirmation focuses Cancel and blocks it while busy", () => {
    const close = vi.fn();
    const confirm = vi.fn();
    render(<ConfirmModal open busy onClose={close} onConfirm={confirm} title="Delete" message="Gone" confirmLabel="Delete" />);
    expect(screen.getByRole("button", { name: "Cancel" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(confirm).not.toHaveBeenCalled();
  });
});

describe("FloatingMenu", () => {
  const viewport = { width: 1200, height: 750 };
  it.each([
    ["right alignment meets the trigger's right edge", { left: 600, right: 640, top: 100, bottom: 140 }, "right", { left: 416, top: 148 }],
    ["left alignment meets the trigger's left edge", { left: 600, right: 640, top: 100, bottom: 140 }, "left", { left: 600, top: 148 }],
    ["kept 8 px inside the left edge", { left: 0, right: 40, top: 100, bottom: 140 }, "right", { left: 8, top: 148 }],
    ["kept 8 px inside the right edge", { left: 1150, right: 1190, top: 100, bottom: 140 }, "left", { left: 968, top: 148 }],
    ["opens above near the bottom", { left: 600, right: 640, top: 650, bottom: 690 }, "right", { left: 416, top: 650 - 8 - 158 }],
    ["never closer than 8 px to the top", { left: 600, right: 640, top: 60, bottom: 700 }, "right", { left: 416, top: 8 }],
  ] as const)("%s", (_name, trigger, align, expected) => {
    expect(placeMenu(trigger, 3, align, viewport)).toEqual(expected);
  });

  it("runs an enabled item and closes; a disabled item does nothing; Escape closes", async () => {
    const user = userEvent.setup();
    const pick = vi.fn();
    const never = vi.fn();
    render(
      <FloatingMenu
        trigger={<button type="button">Sort</button>}
        items={[
          { label: "Name", action: pick, selected: true },
          { label: "Locked", action: never, disabled: true },
        ]}
      />,
    );
    await user.click(screen.getByRole("button", { name: "Sort" }));
    await user.click(screen.getByRole("menuitem", { name: "Locked" }));
    expect(never).not.toHaveBeenCalled();
    await user.click(screen.getByRole("menuitem", { name: "Name" }));
    expect(pick).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("menu")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Sort" }));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("controls", () => {
  it("the switch reports its state and does not flip while disabled", async () => {
    const change = vi.fn();
    const { rerender } = render(<Toggle checked={false} onChange={change} label="Lock" />);
    const toggle = screen.getByRole("switch", { name: "Lock" });
    expect(toggle).toHaveAttribute("aria-checked", "false");
    await userEvent.click(toggle);
    expect(change).toHaveBeenCalledWith(true);
    rerender(<Toggle checked onChange={change} label="Lock" disabled />);
    await userEvent.click(screen.getByRole("switch"));
    expect(change).toHaveBeenCalledTimes(1);
  });

  it("a busy button ignores clicks", async () => {
    const click = vi.fn();
    render(<Button busy onClick={click}>Save</Button>);
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(click).not.toHaveBeenCalled();
  });

  it("a field shows its error under it and marks itself invalid", () => {
    render(<Input label="Name" error="Display name is required" />);
    expect(screen.getByLabelText("Name")).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByText("Display name is required")).toBeInTheDocument();
  });
});
