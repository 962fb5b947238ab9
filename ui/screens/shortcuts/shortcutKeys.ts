export type ShortcutKey = "k" | "n" | "," | "1" | "2";
const KEYS: readonly string[] = ["k", "n", ",", "1", "2"];

// Ctrl or Cmd held, key value compared exactly: Shift+K gives "K" and does not match.
export function matchShortcut(event: { key: string; ctrlKey: boolean; metaKey: boolean }): ShortcutKey | null {
  if (!event.ctrlKey && !event.metaKey) return null;
  return KEYS.includes(event.key) ? (event.key as ShortcutKey) : null;
}

export function shortcutsActive(screen: string): boolean {
  return screen === "home" || screen === "settings";
}
