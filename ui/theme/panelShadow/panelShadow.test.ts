// @vitest-environment node
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { generate, THEMES } from "./generate.mjs";

const here = path.dirname(new URL(import.meta.url).pathname);

// The blurred part of --shadow-md, per theme, as theme.css states it.
function themeShadow(theme: "dark" | "light") {
  const css = readFileSync(path.join(here, "../theme.css"), "utf8");
  const block = css.slice(css.indexOf(`:root[data-theme="${theme}"]`));
  const [, offsetY, blur, spread, hex] = /--shadow-md:\s*0 (\d+)px (\d+)px (-?\d+)px #([0-9a-f]{8})/i.exec(block)!;
  const channels = hex.match(/../g)!.map((pair) => parseInt(pair, 16));
  return { offsetY: Number(offsetY), blur: Number(blur), spread: Number(spread), rgb: channels.slice(0, 3), alpha: channels[3] / 255 };
}

describe("the cards' shadow images", () => {
  it.each(["dark", "light"] as const)("are drawn from the %s theme's --shadow-md", (theme) => {
    expect(THEMES[theme]).toEqual(themeShadow(theme));
  });

  it("are the ones the generator writes today", () => {
    const out = mkdtempSync(path.join(os.tmpdir(), "panel-shadow-"));
    try {
      for (const file of generate(out)) {
        expect([file, readFileSync(path.join(out, file)).equals(readFileSync(path.join(here, file)))]).toEqual([file, true]);
      }
    } finally {
      rmSync(out, { recursive: true, force: true });
    }
  });
});
