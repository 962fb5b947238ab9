// One bus for host events (delivered by the host through `window.__tesseraEmit`) and
// in-page events.

export type EventHandler<T = unknown> = (payload: T) => void;

const handlers = new Map<string, Set<EventHandler>>();

export function listen<T = unknown>(event: string, handler: EventHandler<T>): () => void {
  let set = handlers.get(event);
  if (!set) handlers.set(event, (set = new Set()));
  set.add(handler as EventHandler);
  return () => unlisten(event, handler);
}

export function unlisten<T = unknown>(event: string, handler: EventHandler<T>): void {
  handlers.get(event)?.delete(handler as EventHandler);
}

export function emit<T = unknown>(event: string, payload?: T): void {
  for (const handler of [...(handlers.get(event) ?? [])]) {
    try {
      handler(payload);
    } catch (error) {
      console.error(`[events] handler for ${event} failed:`, error);
    }
  }
}

declare global {
  interface Window {
    __tesseraEmit?: (event: string, payload?: unknown) => void;
  }
}

if (typeof window !== "undefined") window.__tesseraEmit = emit;
