import "@testing-library/jest-dom/vitest";
import { vi } from "vitest";

// In the app a save waits for the painted frame before serialising; page tests check which
// documents are written and in what order, not frames, so their saves go out at once.
vi.mock("./store/afterNextFrame", () => ({ afterNextFrame: () => Promise.resolve() }));
