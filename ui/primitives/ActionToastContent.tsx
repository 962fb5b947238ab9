interface ActionToastContentProps {
  text: string;
  actionLabel: string;
  onAction: () => void;
}

// The text of a toast followed by one button.
export function ActionToastContent({ text, actionLabel, onAction }: ActionToastContentProps) {
  return (
    <span className="toast-with-action">
      <span>{text}</span>
      <button type="button" className="toast-action" onClick={onAction}>
        {actionLabel}
      </button>
    </span>
  );
}
