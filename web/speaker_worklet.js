// Plays the speaker's sound as the page renders it: blocks of samples arrive by message and are
// played in order. When the queue runs dry the output is silence until a little is queued again,
// so that blocks arriving a few milliseconds apart never stutter. After a second with nothing to
// play it tells the page how many blocks it has had, and the page lets the sound output sleep
// unless another is on its way.
class SpeakerPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.blocks = [];
    this.offset = 0;      // into the first block
    this.queued = 0;      // samples queued
    this.playing = false;
    this.start_at = Math.round(sampleRate * 0.02);  // queued before playing starts
    this.most = Math.round(sampleRate * 0.15);      // more than this is dropped from the front
    this.dry = 0;         // samples of silence since the queue ran dry
    this.received = 0;    // blocks
    this.port.onmessage = (e) => {
      this.dry = 0;
      ++this.received;
      this.blocks.push(e.data);
      this.queued += e.data.length;
      while (this.queued > this.most && this.blocks.length > 1) {
        this.queued -= this.blocks[0].length - this.offset;
        this.blocks.shift();
        this.offset = 0;
      }
    };
  }
  process(inputs, outputs) {
    const out = outputs[0][0];
    if (!this.playing && this.queued >= this.start_at) this.playing = true;
    let i = 0;
    while (this.playing && i < out.length && this.blocks.length > 0) {
      const block = this.blocks[0];
      const n = Math.min(out.length - i, block.length - this.offset);
      out.set(block.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === block.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    if (this.blocks.length === 0) {
      this.playing = false;
      if (this.dry < sampleRate && (this.dry += out.length) >= sampleRate) this.port.postMessage(this.received);
    }
    out.fill(0, i);
    for (let c = 1; c < outputs[0].length; ++c) outputs[0][c].set(out);
    return true;
  }
}
registerProcessor("zelmot-speaker", SpeakerPlayer);
