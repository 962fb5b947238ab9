// Sends what it is handed one request at a time, in the order handed, each once the one before
// is answered: the host takes a document's pieces in the order they arrive. A body given as
// text is turned into UTF-8 as it is handed over, so a piece is ready while the one before
// travels. After a piece that failed, the later pieces of its upload are not sent, so a
// document is written whole or not at all even when its pieces were handed over early.
import type { Send } from "./documentCarriage";

export const NOT_SENT = "not sent: an earlier piece of the document failed";

const uploadOf = (init: RequestInit): string | null => {
  const piece = new Headers(init.headers).get("Tessera-Piece");
  return piece === null ? null : piece.split(" ")[0];
};

export function uploadQueue(send: Send): Send {
  const encoder = new TextEncoder();
  const failed = new Set<string>();
  let before: Promise<unknown> = Promise.resolve();
  return (url, init) => {
    const body = typeof init.body === "string" ? encoder.encode(init.body) : init.body;
    const upload = uploadOf(init);
    const answered = before.then(async () => {
      if (upload !== null && failed.has(upload)) throw new TypeError(NOT_SENT);
      try {
        const response = await send(url, { ...init, body });
        if (!response.ok && upload !== null) failed.add(upload);
        return response;
      } catch (error) {
        if (upload !== null) failed.add(upload);
        throw error;
      }
    });
    before = answered.catch(() => undefined);
    return answered;
  };
}
