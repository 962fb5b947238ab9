import { describe, expect, it } from "vitest";
import { NOT_SENT, uploadQueue } from "./uploadQueue";

const piece = (upload: string, index: number, text: string): RequestInit => ({
  method: "POST",
  body: text,
  headers: { "Tessera-Piece": `${upload} ${index}` },
});

// A host that answers each request when told, recording what reached it.
function slowHost(status: (url: string) => number | Error = () => 204) {
  const reached: { url: string; body: unknown; open: number }[] = [];
  const answers: (() => void)[] = [];
  let open = 0;
  const send = (url: string, init: RequestInit) => {
    open += 1;
    reached.push({ url, body: init.body, open });
    return new Promise<Response>((resolve, reject) => {
      answers.push(() => {
        open -= 1;
        const outcome = status(url);
        if (outcome instanceof Error) reject(outcome);
        else resolve(new Response(outcome === 204 ? null : "refused", { status: outcome }));
      });
    });
  };
  const answerNext = async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
    answers.shift()?.();
  };
  return { send, reached, answerNext };
}

describe("uploadQueue", () => {
  it("sends in the order handed, one at a time, each piece already as UTF-8 bytes", async () => {
    const host = slowHost();
    const send = uploadQueue(host.send);
    const texts = ['{"a": "Zoë 🧭"', ', "b": [1, 2]', "}"];
    const answered = texts.map((text, i) => send(`/w#${i}`, piece("u1", i, text)));
    for (let i = 0; i < texts.length; i++) await host.answerNext();
    const responses = await Promise.all(answered);
    expect(responses.map((r) => r.status)).toEqual([204, 204, 204]);
    expect(host.reached.map((r) => r.url)).toEqual(["/w#0", "/w#1", "/w#2"]);
    expect(host.reached.every((r) => r.open === 1)).toBe(true);
    expect(host.reached.map((r) => new TextDecoder().decode(r.body as Uint8Array))).toEqual(texts);
  });

  it.each([
    ["refused by the host", () => 500],
    ["not reached", () => new TypeError("Load failed")],
  ])("after a piece %s, the rest of its upload is not sent; another upload is", async (_, failure) => {
    const host = slowHost((url) => (url === "/w#1" ? failure() : 204));
    const send = uploadQueue(host.send);
    const outcomes = [
      send("/w#0", piece("u1", 0, "[")),
      send("/w#1", piece("u1", 1, "1")),
      send("/w#2", piece("u1", 2, "]")),
      send("/v#0", piece("u2", 0, "[]")),
    ].map((answer) => answer.then((r) => r.status, (error: Error) => error.message));
    for (let i = 0; i < 3; i++) await host.answerNext();
    const settled = await Promise.all(outcomes);
    expect(settled[0]).toBe(204);
    expect(settled[1]).toBe(failure() instanceof Error ? "Load failed" : 500);
    expect(settled[2]).toBe(NOT_SENT);
    expect(settled[3]).toBe(204);
    expect(host.reached.map((r) => r.url)).toEqual(["/w#0", "/w#1", "/v#0"]);
  });
});
