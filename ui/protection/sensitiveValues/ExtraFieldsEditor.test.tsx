import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { toast } from "../../primitives/toasts";
import { createMemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { ExtraFieldsEditor } from "./ExtraFieldsEditor";
import { createDraftIdGenerator, type WorkingField } from "./workingField";

function Harness({ initial = [] as WorkingField[] }) {
  const [fields, setFields] = useState(initial);
  const [newId] = useState(() => createDraftIdGenerator(() => 1700000000000));
  return (
    <>
      <ExtraFieldsEditor fields={fields} onChange={setFields} newId={newId} />
      <output data-testid="fields">{JSON.stringify(fields)}</output>
    </>
  );
}

const fields = () => JSON.parse(screen.getByTestId("fields").textContent!) as WorkingField[];
const sensitiveSwitch = () => screen.getByRole("switch", { name: "Sensitive" });

beforeEach(() => vi.restoreAllMocks());

it("derives the mark from every label change, overriding a manual switch", async () => {
  render(<Harness />);
  const user = userEvent.setup();
  await user.click(screen.getByRole("button", { name: "Add field" }));
  expect(fields()).toEqual([{ id: "draft-1-1700000000000", label: "", value: "", isSensitive: false }]);
  const label = screen.getByPlaceholderText("Label (e.g. Email, API Key)");
  await user.type(label, "API Key");
  expect(sensitiveSwitch()).toHaveAttribute("aria-checked", "true");
  await user.clear(label);
  await user.type(label, "Email");
  expect(sensitiveSwitch()).toHaveAttribute("aria-checked", "false");
  await user.click(sensitiveSwitch());
  expect(fields()[0].isSensitive).toBe(true);
  await user.type(label, " address");
  expect(fields()[0].isSensitive).toBe(false);
});

it("masks a sensitive value until revealed, and typing the value keeps the mark", async () => {
  render(<Harness initial={[{ id: "f1", label: "Note", value: "", isSensitive: true }]} />);
  const user = userEvent.setup();
  const value = screen.getByPlaceholderText("Value");
  await user.type(value, "s3cret");
  expect(fields()[0]).toMatchObject({ value: "s3cret", isSensitive: true });
  expect(value).toHaveAttribute("type", "password");
  await user.click(screen.getByRole("button", { name: "Reveal value" }));
  expect(value).toHaveAttribute("type", "text");
  await user.click(screen.getByRole("button", { name: "Hide value" }));
  expect(value).toHaveAttribute("type", "password");
  await user.click(sensitiveSwitch());
  expect(value).toHaveAttribute("type", "text");
  expect(screen.queryByRole("button", { name: /^(Reveal|Hide) value$/ })).toBeNull();
});

it.each([
  [true, "plain", "shell.clipboard.writeText", "Copied to clipboard"],
  [false, "plain", "shell.clipboard.writeText", "Copied"],
  [true, "sensitive", "shell.clipboard.writeSecret", "Copied to clipboard"],
  [false, "sensitive", "shell.clipboard.writeSecret", "Copied"],
])("copies the value (clipboard accepts: %s) of a %s field through %s and toasts %j", async (accepts, kind, capability, message) => {
  const host = createMemoryHost();
  const copied: unknown[] = [];
  for (const name of ["shell.clipboard.writeText", "shell.clipboard.writeSecret"])
    host.handlers.set(name, (args) => {
      if (!accepts) throw "clipboard refused";
      copied.push([name, args.text]);
      return name.endsWith("Secret") ? "token-1" : null;
    });
  setTransport(host.transport);
  const success = vi.spyOn(toast, "success");
  const isSensitive = kind === "sensitive";
  render(<Harness initial={[{ id: "f1", label: "Token", value: "abc", isSensitive }]} />);
  await userEvent.setup().click(screen.getByRole("button", { name: "Copy value" }));
  await waitFor(() => expect(success).toHaveBeenCalledWith(message));
  expect(copied).toEqual(accepts ? [[capability, "abc"]] : []);
});

it("removes a field from the list", async () => {
  render(<Harness initial={[{ id: "a", label: "One", value: "", isSensitive: false }, { id: "b", label: "Two", value: "", isSensitive: false }]} />);
  await userEvent.setup().click(screen.getAllByRole("button", { name: "Remove field" })[0]);
  expect(fields().map((f) => f.id)).toEqual(["b"]);
});
