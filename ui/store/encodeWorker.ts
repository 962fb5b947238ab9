// Turns a document's pieces into UTF-8 off the page's thread, where it took about 4 ns a
// character: a third of a second of a save at 100 000 links.
const scope = self as unknown as { postMessage(message: unknown, transfer?: Transferable[]): void };
const encoder = new TextEncoder();

self.onmessage = (event: MessageEvent<{ id: number; text: string }>) => {
  const { id, text } = event.data;
  const bytes = encoder.encode(text);
  scope.postMessage({ id, bytes }, [bytes.buffer]);
};
