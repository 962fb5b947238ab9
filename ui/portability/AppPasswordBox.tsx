import { useState } from "react";
import { KeyRound } from "lucide-react";
import { Input } from "../primitives/Field";

// The typed password and its message; typing clears the message.
export function useAppPasswordEntry() {
  const [value, setValue] = useState("");
  const [error, setError] = useState<string>();
  return {
    value,
    error,
    setError,
    type(text: string) {
      setValue(text);
      setError(undefined);
    },
    clear() {
      setValue("");
      setError(undefined);
    },
  };
}

export type AppPasswordEntry = ReturnType<typeof useAppPasswordEntry>;

export function AppPasswordBox({ tone, text, entry }: { tone: "warning" | "plain"; text: string; entry: AppPasswordEntry }) {
  return (
    <div className={`notice notice-${tone} animate-slide-down`}>
      <p className="notice-text">
        <KeyRound size={16} aria-hidden /> {text}
      </p>
      <Input
        type="password"
        placeholder="Enter your password"
        aria-label="App password"
        value={entry.value}
        error={entry.error}
        autoComplete="current-password"
        onChange={(event) => entry.type(event.target.value)}
      />
    </div>
  );
}
