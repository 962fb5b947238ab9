import { changeErrors, enableErrors } from "./appLockValidation";

describe("Enable without a password", () => {
  it.each([
    ["", "", "Password is required", "Please confirm password"],
    ["abc", "abd", "Password must be at least 4 characters", "Passwords do not match"],
    ["abc", "abc", "Password must be at least 4 characters", ""],
    ["    ", "    ", "", ""],
    ["abcd", "", "", "Please confirm password"],
  ])("%j / %j", (password, confirmation, first, second) => {
    expect(enableErrors(password, confirmation)).toEqual({ password: first, confirmation: second });
  });
});

describe("Change", () => {
  it.each([
    ["", "", "", { current: "Current password is required", next: "New password is required", confirmation: "Please confirm new password" }],
    ["old", "abc", "abcd", { current: "", next: "Password must be at least 4 characters", confirmation: "Passwords do not match" }],
    ["old", "abcd", "abcd", { current: "", next: "", confirmation: "" }],
  ])("%j / %j / %j", (current, next, confirmation, errors) => {
    expect(changeErrors(current, next, confirmation)).toEqual(errors);
  });
});
