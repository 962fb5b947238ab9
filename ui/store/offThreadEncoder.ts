// The UTF-8 bytes of a text, made on a worker (encodeWorker.ts) where workers run, on the page's
// thread where they do not (unit tests) or once the worker has failed.
type Bytes = Uint8Array<ArrayBuffer>;

let worker: Worker | null = null;
let workerFailed = typeof Worker === "undefined";
const waiting = new Map<number, { text: string; resolve: (bytes: Bytes) => void }>();
let lastId = 0;

const onThisThread = (text: string) => new TextEncoder().encode(text) as Bytes;

function startedWorker(): Worker | null {
  if (worker || workerFailed) return worker;
  try {
    worker = new Worker(new URL("./encodeWorker.ts", import.meta.url), { type: "module" });
  } catch {
    workerFailed = true;
    return null;
  }
  worker.onmessage = (event: MessageEvent<{ id: number; bytes: Bytes }>) => {
    waiting.get(event.data.id)?.resolve(event.data.bytes);
    waiting.delete(event.data.id);
  };
  // What the worker was given is encoded here instead; later texts too.
  worker.onerror = () => {
    workerFailed = true;
    worker?.terminate();
    worker = null;
    for (const [, ask] of waiting) ask.resolve(onThisThread(ask.text));
    waiting.clear();
  };
  return worker;
}

export function encodeOffThread(text: string): Promise<Bytes> {
  const encoder = startedWorker();
  if (!encoder) return Promise.resolve(onThisThread(text));
  return new Promise((resolve) => {
    const id = ++lastId;
    waiting.set(id, { text, resolve });
    encoder.postMessage({ id, text });
  });
}
