export interface ShadowValues {
  offsetY: number;
  blur: number;
  spread: number;
  rgb: number[];
  alpha: number;
}
export const THEMES: Record<"dark" | "light", ShadowValues>;
export function generate(outDir: string): string[];
