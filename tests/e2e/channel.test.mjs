// The request channel between the page and the host, through the real binary.
import assert from "node:assert/strict";
import { describeApp } from "./lib/harness.mjs";

describeApp("request channel", (app) => {
  app.test("a command round trip writes app.json on disk and reads it back", async (a) => {
    const id = await a.invoke("generate_uuid");
    assert.equal(id.ok, true);
    assert.match(id.value, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);

    assert.deepEqual(await a.invoke("init_app_dirs"), { ok: true, value: a.dataDir });
    const document = JSON.stringify({ profile: { name: "Zoë" }, links: [{ id: id.value }] }, null, 2);
    assert.deepEqual(await a.invoke("write_app_data", { jsonStr: document }), { ok: true, value: null });
    assert.equal(await a.readDataFile("data/app.json"), document);
    assert.deepEqual(await a.invoke("read_app_data"), { ok: true, value: document });
  });

  app.test("names that are not offered are refused with their own name", async (a) => {
    for (const name of ["no_such_command", "Generate_uuid", "generate_uuid ", "shell.window.explode"]) {
      assert.deepEqual(await a.invoke(name), { ok: false, failure: `command ${name} not found` });
    }
  });

  app.test("a failure text reaches the page as the rejection reason", async (a) => {
    const answer = await a.invoke("write_app_data", {});
    assert.deepEqual(answer, {
      ok: false,
      failure: "invalid args `jsonStr` for command `write_app_data`: command write_app_data missing required key jsonStr",
    });
    const raw = await a.inPage(() =>
      window.webkit.messageHandlers.tessera.postMessage({ cmd: "nope", args: {} }).then(
        () => "resolved",
        (reason) => ({ isError: reason instanceof Error, message: reason.message }),
      ),
    );
    // The channel rejects with an Error carrying exactly the failure text.
    assert.deepEqual(raw, { isError: true, message: "command nope not found" });
  });

  app.test("malformed requests get one refusal each", async (a) => {
    const reasons = await a.inPage(() =>
      Promise.all(
        ["text", { args: {} }, { cmd: 5 }, { cmd: "generate_uuid", args: [1] }].map((message) =>
          window.webkit.messageHandlers.tessera.postMessage(message).then(() => "resolved", (r) => r.message),
        ),
      ),
    );
    assert.deepEqual(reasons.map((r) => r.startsWith("invalid request")), [true, true, true, true]);
  });

  app.test("the app version comes from the host", async (a) => {
    assert.deepEqual(await a.invoke("shell.app.version"), { ok: true, value: "1.4.2" });
  });
});
