import { afterEach, describe, expect, it, vi } from "vitest";
import type { UploadAnswer, UploadAsk } from "./pieceSender";

// The worker is the seam: a stand-in records what it is given and answers when told.
class StandInWorker {
  static last: StandInWorker | null = null;
  asked: UploadAsk[] = [];
  onmessage: ((event: MessageEvent<UploadAnswer>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  terminated = false;
  constructor() {
    StandInWorker.last = this;
  }
  postMessage(ask: UploadAsk) {
    this.asked.push(ask);
  }
  terminate() {
    this.terminated = true;
  }
  answer(message: UploadAnswer) {
    this.onmessage?.({ data: message } as MessageEvent<UploadAnswer>);
  }
}

async function freshSender() {
  vi.resetModules();
  return (await import("./pieceSender")).sendPiece;
}

const init: RequestInit = { method: "POST", body: "[1]", headers: { "Tessera-Piece": "u 0 last" } };
const bytesOf = (text: string) => new TextEncoder().encode(text).buffer as ArrayBuffer;

afterEach(() => {
  vi.unstubAllGlobals();
  StandInWorker.last = null;
});

describe("sendPiece", () => {
  it("answers what the worker answers, as fetch would", async () => {
    vi.stubGlobal("Worker", StandInWorker);
    const sendPiece = await freshSender();
    const written = sendPiece("/~host/write_app_data", init);
    const refused = sendPiece("/~host/write_app_data", init);
    const lost = sendPiece("/~host/write_app_data", init);
    const worker = StandInWorker.last!;
    expect(worker.asked.map((ask) => ask.init.body)).toEqual(["[1]", "[1]", "[1]"]);
    const [first, second, third] = worker.asked.map((ask) => ask.id);
    worker.answer({ id: third, failure: "Load failed" });
    worker.answer({ id: second, status: 500, type: "text/plain; charset=utf-8", body: bytesOf("Invalid JSON: cut short") });
    worker.answer({ id: first, status: 204, type: "text/plain; charset=utf-8", body: new ArrayBuffer(0) });
    const done = await written;
    expect(done.status).toBe(204);
    expect(done.body).toBeNull();
    const refusal = await refused;
    expect(refusal.status).toBe(500);
    expect(await refusal.text()).toBe("Invalid JSON: cut short");
    await expect(lost).rejects.toThrow(new TypeError("Load failed"));
  });

  it("a worker that fails fails what it was given; later pieces go from the page's thread", async () => {
    vi.stubGlobal("Worker", StandInWorker);
    const fetched: unknown[] = [];
    vi.stubGlobal("fetch", async (_url: string, given: RequestInit) => {
      fetched.push(given.body);
      return new Response(null, { status: 204 });
    });
    const sendPiece = await freshSender();
    const given = sendPiece("/~host/write_app_data", init);
    const worker = StandInWorker.last!;
    worker.onerror!({ message: "SyntaxError: import failed" } as ErrorEvent);
    await expect(given).rejects.toThrow("the document could not be sent: SyntaxError: import failed");
    expect(worker.terminated).toBe(true);

    expect((await sendPiece("/~host/write_app_data", init)).status).toBe(204);
    expect(fetched.map((body) => new TextDecoder().decode(body as Uint8Array))).toEqual(["[1]"]);
    expect(StandInWorker.last).toBe(worker);
  });
});
