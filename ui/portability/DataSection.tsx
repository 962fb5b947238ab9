// Placeholder until the data section lands.
export function DataSection() {
  return null;
}
