// How a request reaches the host. In the app: the WebKit message handler with reply.
// In unit tests: whatever `setTransport` installs (see memoryTransport.ts).

export type Transport = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

interface WebKitHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function webkitHandler(): WebKitHandler | undefined {
  const w = window as unknown as { webkit?: { messageHandlers?: { tessera?: WebKitHandler } } };
  return w.webkit?.messageHandlers?.tessera;
}

const webkitTransport: Transport = (cmd, args) => {
  const handler = webkitHandler();
  if (!handler) return Promise.reject("host channel unavailable");
  // The channel rejects with an Error whose message is the host's failure text; page code
  // expects that text itself as the reason.
  return handler
    .postMessage({ cmd, args })
    .catch((reason: unknown) => Promise.reject(reason instanceof Error ? reason.message : reason));
};

let current: Transport = webkitTransport;

export function setTransport(transport: Transport): void {
  current = transport;
}

export function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return current(cmd, args) as Promise<T>;
}
