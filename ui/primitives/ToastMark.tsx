// The success and error marks of toasts, drawn still in the look of the toast library's own last
// frame. The library's marks draw themselves in over a spinner that turns for as long as the
// toast shows; without a GPU their frames took up to 220 ms each at 1 000 links.
export function ToastMark({ kind }: { kind: "success" | "error" }) {
  return <span className={`toast-mark toast-mark-${kind}`} data-toast-mark={kind} aria-hidden="true" />;
}
