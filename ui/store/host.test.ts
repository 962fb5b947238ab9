import { setTransport } from "./transport";
import { createMemoryHost } from "./memoryTransport";
import { RECORDS_PER_SLICE } from "./documentText";
import { documentCommandsSettled, readAppData, resetAllData, writeAppData, writeSecretsData } from "./host";

const links = (count: number) => Array.from({ length: count }, (_, i) => ({ id: `l${i}`, name: `Link ${i}` }));

describe("document commands", () => {
  it("leave in call order, however long a document takes to write", async () => {
    const host = createMemoryHost();
    setTransport(host.transport);
    // Large enough to be written in pieces: the request carries their bytes, piece by piece.
    const pieces: Uint8Array<ArrayBuffer>[] = [];
    host.handlers.set("write_app_data", async (a) => {
      if (typeof a.jsonStr !== "object") return null;
      for await (const piece of a.jsonStr as AsyncIterable<Uint8Array<ArrayBuffer>>) pieces.push(piece);
      return null;
    });
    const big = { links: links(3 * RECORDS_PER_SLICE) };
    const answers = [
      writeAppData(big),
      writeSecretsData({ entries: {} }),
      writeAppData({ links: links(1) }),
      resetAllData(),
      readAppData(),
    ];
    const results = await Promise.all(answers);
    expect(host.calls.map((c) => c.cmd)).toEqual(["write_app_data", "write_secrets_data", "write_app_data", "reset_all_data", "read_app_data"]);
    expect(pieces.length).toBeGreaterThan(1);
    expect(JSON.parse(await new Blob(pieces).text())).toEqual(big);
    expect(results.at(-1)).toBeNull();
  });

  it("a failed write is reported to its caller and the next command still leaves", async () => {
    const host = createMemoryHost();
    setTransport(host.transport);
    host.failNext("write_app_data", "disk full");
    const failed = writeAppData({ links: links(2) });
    const next = writeAppData({ links: links(3) });
    await expect(failed).rejects.toBe("disk full");
    await next;
    expect(JSON.parse(host.documents.app!).links).toHaveLength(3);
  });

  it("after a document written in pieces, the next command leaves only once it is answered", async () => {
    let answer!: () => void;
    const seen: string[] = [];
    setTransport((cmd) => {
      seen.push(cmd);
      return cmd === "write_app_data" ? new Promise((resolve) => (answer = () => resolve(null))) : Promise.resolve(null);
    });
    const write = writeAppData({ links: links(2 * RECORDS_PER_SLICE) });
    const reset = resetAllData();
    await vi.waitFor(() => expect(seen).toEqual(["write_app_data"]));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(seen).toEqual(["write_app_data"]);
    answer();
    await Promise.all([write, reset]);
    expect(seen).toEqual(["write_app_data", "reset_all_data"]);
  });

  it("are settled for closing only once every earlier one has its answer", async () => {
    let answer!: () => void;
    const seen: string[] = [];
    setTransport((cmd) => {
      seen.push(cmd);
      return new Promise((resolve) => (answer = () => resolve(null)));
    });
    const write = writeAppData({ links: links(2 * RECORDS_PER_SLICE) });
    let settled = false;
    const closing = documentCommandsSettled().then(() => (settled = true));
    await vi.waitFor(() => expect(seen).toEqual(["write_app_data"]));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(settled).toBe(false);
    answer();
    await Promise.all([write, closing]);
    expect(settled).toBe(true);
  });
});
