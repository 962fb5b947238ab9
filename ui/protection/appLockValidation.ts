// The field messages of the app-lock forms that set a new password. Every field is checked on
// every attempt, so several messages can show at once; an empty string means no message.
import { isTooShort, MISMATCH_MESSAGE, SHORT_PASSWORD_MESSAGE } from "./passwordRules";

export interface EnableErrors {
  password: string;
  confirmation: string;
}

export function enableErrors(password: string, confirmation: string): EnableErrors {
  return {
    password: password === "" ? "Password is required" : isTooShort(password) ? SHORT_PASSWORD_MESSAGE : "",
    confirmation: confirmation === "" ? "Please confirm password" : confirmation !== password ? MISMATCH_MESSAGE : "",
  };
}

export interface ChangeErrors {
  current: string;
  next: string;
  confirmation: string;
}

export function changeErrors(current: string, next: string, confirmation: string): ChangeErrors {
  return {
    current: current === "" ? "Current password is required" : "",
    next: next === "" ? "New password is required" : isTooShort(next) ? SHORT_PASSWORD_MESSAGE : "",
    confirmation: confirmation === "" ? "Please confirm new password" : confirmation !== next ? MISMATCH_MESSAGE : "",
  };
}

export const hasErrors = (errors: object): boolean => Object.values(errors).some((message) => message !== "");
