// A User Timing mark once the frame after the first render of the workspace (and, separately,
// of its first cards) has been painted: what the scale benchmark reads as the start's end.
const marked = new Set<string>();

export function markFirstPaint(name: "workspace-painted" | "first-card-painted"): void {
  if (marked.has(name) || typeof requestAnimationFrame !== "function") return;
  marked.add(name);
  requestAnimationFrame(() => setTimeout(() => performance.mark(name), 0));
}
