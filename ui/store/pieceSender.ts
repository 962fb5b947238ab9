// The sender of a document's pieces: an upload queue (uploadQueue.ts) on a worker thread
// (uploadWorker.ts) where workers run, on the page's thread where they do not (unit tests) or
// once the worker has failed. Answers as fetch does: the response, or a TypeError when the
// request was not made.
import { uploadQueue } from "./uploadQueue";

export interface UploadAsk {
  id: number;
  url: string;
  init: RequestInit;
}

export type UploadAnswer =
  | { id: number; status: number; type: string | null; body: ArrayBuffer }
  | { id: number; failure: string };

interface Waiting {
  resolve: (response: Response) => void;
  reject: (reason: unknown) => void;
}

const NULL_BODY_STATUSES = new Set([101, 204, 205, 304]);

let worker: Worker | null = null;
let workerFailed = typeof Worker === "undefined";
const waiting = new Map<number, Waiting>();
let lastId = 0;

function startedWorker(): Worker | null {
  if (worker || workerFailed) return worker;
  try {
    worker = new Worker(new URL("./uploadWorker.ts", import.meta.url), { type: "module" });
  } catch {
    workerFailed = true;
    return null;
  }
  worker.onmessage = (event: MessageEvent<UploadAnswer>) => answer(event.data);
  // A worker that cannot run fails what it was given, as a fetch that could not be made; later
  // requests go from the page's thread.
  worker.onerror = (event: ErrorEvent) => {
    workerFailed = true;
    worker?.terminate();
    worker = null;
    const reason = new TypeError(`the document could not be sent: ${event.message || "its sender stopped"}`);
    for (const [, ask] of waiting) ask.reject(reason);
    waiting.clear();
  };
  return worker;
}

function answer(message: UploadAnswer): void {
  const ask = waiting.get(message.id);
  if (!ask) return;
  waiting.delete(message.id);
  if ("failure" in message) return ask.reject(new TypeError(message.failure));
  const headers = message.type === null ? undefined : { "Content-Type": message.type };
  try {
    ask.resolve(new Response(NULL_BODY_STATUSES.has(message.status) ? null : message.body, { status: message.status, headers }));
  } catch (error) {
    ask.reject(error);
  }
}

const onThisThread = uploadQueue((url, init) => fetch(url, init));

export function sendPiece(url: string, init: RequestInit): Promise<Response> {
  const sender = startedWorker();
  if (!sender) return onThisThread(url, init);
  return new Promise((resolve, reject) => {
    const id = ++lastId;
    waiting.set(id, { resolve, reject });
    sender.postMessage({ id, url, init } satisfies UploadAsk);
  });
}
