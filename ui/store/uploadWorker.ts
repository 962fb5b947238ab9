// The worker that sends a document written in pieces: each piece's text is turned into UTF-8
// here, off the page's thread (about half a second of a save at 100 000 links), while the piece
// before it travels.
import type { UploadAnswer, UploadAsk } from "./pieceSender";
import { uploadQueue } from "./uploadQueue";

const scope = self as unknown as { postMessage(message: UploadAnswer, transfer?: Transferable[]): void };
const send = uploadQueue((url, init) => fetch(url, init));

self.onmessage = (event: MessageEvent<UploadAsk>) => {
  const { id, url, init } = event.data;
  send(url, init).then(
    async (response) => {
      const body = await response.arrayBuffer();
      scope.postMessage({ id, status: response.status, type: response.headers.get("Content-Type"), body }, [body]);
    },
    (error: unknown) => scope.postMessage({ id, failure: error instanceof Error ? error.message : String(error) }),
  );
};
