import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { Category } from "../../store/types";
import { category } from "../testing/renderWorkspace";
import { CategoryPicker } from "./CategoryPicker";

const list = (n: number) => ["Work", "Home", "Banking", "Travel", "Reading", "Music"].slice(0, n).map((name, i) => category(`c${i}`, name, i, name === "Banking")) as Category[];

it.each([
  [5, false],
  [6, true],
])("with %i categories the search input is shown: %s", async (n, shown) => {
  render(<CategoryPicker categories={list(n)} value="c0" onChange={() => {}} label="Category" />);
  await userEvent.setup().click(screen.getByRole("button", { name: /Work/ }));
  expect(screen.queryByPlaceholderText("Search categories...") !== null).toBe(shown);
  expect(screen.getByRole("option", { name: /Work/ })).toHaveAttribute("aria-selected", "true");
  expect(screen.getByRole("option", { name: /Banking/ })).toContainElement(screen.getByLabelText("Locked"));
});

it("filters by the lower-cased text, reports a choice, and clears the search when it closes", async () => {
  const onChange = vi.fn();
  render(<CategoryPicker categories={list(6)} value="" onChange={onChange} />);
  const user = userEvent.setup();
  await user.click(screen.getByRole("button", { name: "Select category..." }));
  await user.type(screen.getByPlaceholderText("Search categories..."), "ZZZ");
  expect(screen.getByText("No categories found")).toBeInTheDocument();
  await user.clear(screen.getByPlaceholderText("Search categories..."));
  await user.type(screen.getByPlaceholderText("Search categories..."), "TRAV");
  expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["Travel"]);
  await user.click(screen.getByRole("option", { name: /Travel/ }));
  expect(onChange).toHaveBeenCalledWith("c3");
  await user.click(screen.getByRole("button", { name: "Select category..." }));
  expect(screen.getByPlaceholderText("Search categories...")).toHaveValue("");
  await user.keyboard("{Escape}");
  expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
});
