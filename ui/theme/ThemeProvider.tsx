import { createContext, useContext, useEffect, useLayoutEffect, useMemo, useState, type ReactNode } from "react";
import { DARK_SCHEME_QUERY, queryPrefersDark, resolveTheme, type ResolvedTheme } from "./resolveTheme";
import "./theme.css";

export interface ThemeContextValue {
  theme: string;
  resolvedTheme: ResolvedTheme;
  setTheme: (choice: string) => void;
}

const ThemeContext = createContext<ThemeContextValue | null>(null);

// `input` is "system" while the documents load and the stored theme afterwards; the current
// choice follows it whenever it changes, and the Appearance section may set it directly.
export function ThemeProvider({ input, children }: { input: string; children: ReactNode }) {
  const [theme, setTheme] = useState(input);
  const [prefersDark, setPrefersDark] = useState<boolean | null>(() => queryPrefersDark());

  useEffect(() => setTheme(input), [input]);

  const followsSystem = theme !== "dark" && theme !== "light";
  useEffect(() => {
    if (!followsSystem) return;
    setPrefersDark(queryPrefersDark());
    let media: MediaQueryList;
    try {
      media = window.matchMedia(DARK_SCHEME_QUERY);
    } catch {
      return;
    }
    const onChange = (event: MediaQueryListEvent) => setPrefersDark(event.matches);
    media.addEventListener?.("change", onChange);
    return () => media.removeEventListener?.("change", onChange);
  }, [followsSystem]);

  const resolvedTheme = resolveTheme(theme, prefersDark);
  useLayoutEffect(() => {
    document.documentElement.setAttribute("data-theme", resolvedTheme);
  }, [resolvedTheme]);

  const value = useMemo(() => ({ theme, resolvedTheme, setTheme }), [theme, resolvedTheme]);
  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeContextValue {
  const value = useContext(ThemeContext);
  if (!value) throw new Error("useTheme must be used within ThemeProvider");
  return value;
}
