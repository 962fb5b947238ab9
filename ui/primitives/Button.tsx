import { forwardRef, type ButtonHTMLAttributes, type ReactNode } from "react";
import { Loader2 } from "lucide-react";
import "./primitives.css";

export type ButtonVariant = "primary" | "secondary" | "danger" | "ghost" | "outline" | "subtle";
export type ButtonSize = "sm" | "md" | "lg" | "icon";

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  busy?: boolean;
  icon?: ReactNode;
  fullWidth?: boolean;
}

// While busy the icon becomes a spinner and clicks are ignored.
export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = "primary", size = "md", busy = false, icon, fullWidth, className, children, onClick, type, ...rest },
  ref,
) {
  const classes = ["btn", `btn-${variant}`, size === "icon" ? "btn-square" : `btn-${size}`, fullWidth ? "btn-full" : "", busy ? "is-busy" : "", className ?? ""]
    .filter(Boolean)
    .join(" ");
  return (
    <button
      ref={ref}
      type={type ?? "button"}
      className={classes}
      aria-busy={busy || undefined}
      onClick={(event) => {
        if (busy) {
          event.preventDefault();
          return;
        }
        onClick?.(event);
      }}
      {...rest}
    >
      {busy ? <Loader2 className="btn-glyph animate-spin" aria-hidden /> : icon ? <span className="btn-glyph">{icon}</span> : null}
      {children !== undefined && children !== null && children !== false ? <span className="btn-label">{children}</span> : null}
    </button>
  );
});

export interface IconButtonProps extends Omit<ButtonProps, "size" | "children"> {
  title: string;
  icon: ReactNode;
}

// Icon-only: the title is its tooltip and its accessible name.
export const IconButton = forwardRef<HTMLButtonElement, IconButtonProps>(function IconButton(
  { title, icon, variant = "ghost", ...rest },
  ref,
) {
  return <Button ref={ref} variant={variant} size="icon" title={title} aria-label={title} icon={icon} {...rest} />;
});
