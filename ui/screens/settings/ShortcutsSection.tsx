// Placeholder until the shortcuts section lands.
export function ShortcutsSection() {
  return null;
}
