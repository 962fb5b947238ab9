// Placeholder until the update dialog lands.
export function UpdateDialog() {
  return null;
}
