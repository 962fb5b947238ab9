// Placeholder until the resources section lands.
export function ResourcesSection() {
  return null;
}
