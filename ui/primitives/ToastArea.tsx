import { Toaster } from "react-hot-toast";

export function ToastArea() {
  return (
    <Toaster
      position="bottom-right"
      gutter={10}
      containerStyle={{ bottom: 20, right: 20 }}
      toastOptions={{
        className: "toast",
        style: {
          maxWidth: 380,
          background: "var(--color-surface)",
          color: "var(--color-text)",
          border: "1px solid var(--color-border-hover)",
          borderRadius: "var(--radius-lg)",
          fontSize: "13.5px",
          fontWeight: 500,
          lineHeight: 1.45,
          padding: "12px 16px",
          boxShadow: "var(--shadow-lg)",
          backdropFilter: "blur(28px) saturate(150%)",
        },
        success: { iconTheme: { primary: "var(--color-success)", secondary: "var(--color-bg)" } },
        error: { iconTheme: { primary: "var(--color-danger)", secondary: "var(--color-bg)" } },
        loading: { iconTheme: { primary: "var(--color-primary)", secondary: "var(--color-border-hover)" } },
      }}
    />
  );
}
