// The UTF-8 bytes of one piece of a document after another, written into one buffer kept for the
// whole document. TextEncoder.encode makes a new buffer each time and took a 3.5 MB piece 13-25 ms
// on the page's thread (so a worker did it, whose trips cost more); encodeInto into a kept buffer
// takes a few. The buffer cannot go to a worker and back: once the page's bridge has read it,
// it is pinned to this thread.
type Bytes = Uint8Array<ArrayBuffer>;

export class PieceEncoder {
  private readonly encoder = new TextEncoder();
  private buffer = new ArrayBuffer(0);

  // The bytes of `text`, valid until the next call: the caller hands them on before that.
  bytesOf(text: string): Bytes {
    // As many bytes as characters fit ASCII text; text beyond it goes on in a larger buffer (at
    // most three bytes a UTF-16 unit; encodeInto never stops inside a surrogate pair).
    if (this.buffer.byteLength < text.length) this.buffer = new ArrayBuffer(text.length);
    let { read, written } = this.encoder.encodeInto(text, new Uint8Array(this.buffer));
    if (read < text.length) {
      const larger = new ArrayBuffer(written + (text.length - read) * 3);
      new Uint8Array(larger).set(new Uint8Array(this.buffer, 0, written));
      written += this.encoder.encodeInto(text.slice(read), new Uint8Array(larger, written)).written;
      this.buffer = larger;
    }
    return new Uint8Array(this.buffer, 0, written);
  }
}
