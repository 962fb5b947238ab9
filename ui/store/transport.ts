// How a request reaches the host. In the app: the WebKit message handler with reply, and for
// the documents the page's bridge when the web process has it (documentBridge.ts), otherwise a
// fetch of the page's own scheme (documentCarriage.ts).
// In unit tests: whatever `setTransport` installs (see memoryTransport.ts).
import { throughBridge } from "./documentBridge";
import { documentRequests, sendDocumentRequests } from "./documentCarriage";
import { sendPiece } from "./pieceSender";

export type Transport = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

interface WebKitHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function webkitHandler(): WebKitHandler | undefined {
  const w = window as unknown as { webkit?: { messageHandlers?: { tessera?: WebKitHandler } } };
  return w.webkit?.messageHandlers?.tessera;
}

// A fetch that fails outright (no host behind the scheme) rejects with a TypeError; the page
// gets its message as a plain string, as from the channel.
const asText = (reason: unknown) => Promise.reject(reason instanceof Error ? reason.message : reason);

const webkitTransport: Transport = (cmd, args) => {
  const viaBridge = throughBridge(cmd, args);
  if (viaBridge) return viaBridge.catch(asText);
  const viaScheme = documentRequests(cmd, args);
  // A document in pieces leaves from a worker, through its own queue: the only requests that
  // may, as the next document command waits for its answer (host.ts), so none can overtake it.
  if (viaScheme && Symbol.asyncIterator in viaScheme) return sendDocumentRequests(viaScheme, sendPiece, { ahead: true }).catch(asText);
  if (viaScheme) return sendDocumentRequests(viaScheme).catch(asText);
  const handler = webkitHandler();
  if (!handler) return Promise.reject("host channel unavailable");
  // The channel rejects with an Error whose message is the host's failure text; page code
  // expects that text itself as the reason.
  return handler.postMessage({ cmd, args }).catch(asText);
};

let current: Transport = webkitTransport;

export function setTransport(transport: Transport): void {
  current = transport;
}

export function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return current(cmd, args) as Promise<T>;
}
