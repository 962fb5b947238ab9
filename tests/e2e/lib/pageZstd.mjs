// Gives the page `window.fzstd`: the Zstandard decoder the app's page is built with, so a
// test or benchmark that fetches a document read itself decodes it as the app does.
import { readFileSync } from "node:fs";
import path from "node:path";
import { repoRoot } from "./harness.mjs";

const decoderSource = readFileSync(path.join(repoRoot, "ui/node_modules/fzstd/umd/index.js"), "utf8");

export function installZstdDecoder(app) {
  // Passed as script text: run by the automation, not by the page's own (forbidden) eval.
  return app.browser.execute(decoderSource);
}
