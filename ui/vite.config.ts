import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import { inertHoverUnderDialogs } from "./primitives/inertHoverUnderDialogs";

export default defineConfig({
  plugins: [react()],
  base: "/",
  css: { postcss: { plugins: [inertHoverUnderDialogs] } },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // One script and one stylesheet: the host embeds every file, so splitting buys nothing.
    cssCodeSplit: false,
    assetsInlineLimit: 0,
    rollupOptions: { output: { inlineDynamicImports: true } },
  },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["./test-setup.ts"],
    include: ["**/*.test.{ts,tsx}"],
    exclude: ["node_modules", "dist"],
  },
});
