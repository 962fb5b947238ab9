import { describe, expect, it } from "vitest";
import { PieceEncoder } from "./pieceEncoder";

const decoded = (bytes: Uint8Array) => new TextDecoder("utf-8", { fatal: true }).decode(bytes);

describe("PieceEncoder", () => {
  it("writes each piece's UTF-8 in turn, whatever the pieces before it left in the buffer", () => {
    const pieces = [
      "plain ASCII text, long enough to leave bytes behind",
      "short",
      "Zoë — “quoted” 🧭 and 日本語, more bytes than characters",
      '{"name": "🧭🧭🧭"}',
      "",
      "ascii again after the buffer grew",
    ];
    const encoder = new PieceEncoder();
    for (const piece of pieces) {
      const bytes = encoder.bytesOf(piece);
      expect(decoded(bytes)).toBe(piece);
      expect(Array.from(bytes)).toEqual(Array.from(new TextEncoder().encode(piece)));
    }
  });

  it("writes a lone surrogate as U+FFFD, as TextEncoder does", () => {
    expect(decoded(new PieceEncoder().bytesOf("a\ud800b"))).toBe("a\uFFFDb");
  });
});
