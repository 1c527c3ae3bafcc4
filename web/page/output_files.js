// The engine's outputs as lists of the blocks it wrote. The in-memory file
// system keeps a file in one array that it copies into a larger one each
// time it fills up, by an eighth past the first MiB: a page of 300 MB was
// copied some forty times over and took three quarters of the run. Written
// into a file made here, each block the engine writes is kept as it is,
// copied once; the blocks make a Blob, or one array when the bytes are wanted
// together. The engine writes its outputs from the start to the end and reads
// none of them back; such a file cannot be read.
'use strict';

const kSeekRefused = 70;  // the engine's C library's ESPIPE

// Makes the files `names` in `folder` (which must exist) and gives, for each
// name, the list its blocks go to. With `onBlock(name, bytes)` each block is
// handed to it instead, as a view of the engine's memory that is good only
// during the call, and nothing is kept.
function catchOutputs(FS, folder, names, onBlock = null) {
  const caught = {};
  for (const name of names) {
    const path = folder + '/' + name;
    FS.writeFile(path, new Uint8Array(0));
    const node = FS.lookupPath(path).node;
    const blocks = [];
    caught[name] = blocks;
    node.stream_ops = Object.assign({}, node.stream_ops, {
      write(stream, buffer, offset, length, position) {
        // A truncation (opened again to be written anew) starts the list anew.
        if (node.usedBytes === 0) blocks.length = 0;
        if (position !== node.usedBytes) throw new FS.ErrnoError(kSeekRefused);  // only at the end
        const bytes = new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length);
        if (onBlock) onBlock(name, bytes);
        else blocks.push(bytes.slice());
        node.usedBytes += length;
        node.timestamp = Date.now();
        return length;
      },
      read() { throw new FS.ErrnoError(kSeekRefused); },
      mmap() { throw new FS.ErrnoError(kSeekRefused); },
    });
  }
  return caught;
}

// The blocks as one array.
function joined(blocks) {
  if (blocks.length === 1) return blocks[0];
  const all = new Uint8Array(blocks.reduce((sum, block) => sum + block.length, 0));
  let at = 0;
  for (const block of blocks) {
    all.set(block, at);
    at += block.length;
  }
  return all;
}

if (typeof module !== 'undefined') module.exports = { catchOutputs, joined };
