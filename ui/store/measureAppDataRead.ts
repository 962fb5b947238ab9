// A User Timing measure of the page's latest read of app.json, from its request to its text
// (before parsing): what the scale benchmark reports as the read the page makes as it starts.
const NAME = "app-data-read";

export function measureAppDataRead(askedAt: number): void {
  performance.clearMeasures(NAME);
  performance.measure(NAME, { start: askedAt, end: performance.now() });
}
