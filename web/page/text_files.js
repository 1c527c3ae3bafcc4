// What the page makes of a file before the engine grades it, in the worker.
// The engine reads every file and judges what is text, in the program's own
// words; the page only unpacks what this build of the engine cannot: it has
// no zlib, so the parts of a document (.docx, .odt) that the engine names (once their
// sizes are within what it reads) are unpacked here and handed back stored,
// in a zip of their own, which the engine then reads and checks as it reads
// any. Every other file goes to the engine as it is.
'use strict';

function readUint16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8); }
function readUint32(bytes, at) { return (readUint16(bytes, at) | (readUint16(bytes, at + 2) << 16)) >>> 0; }

// The members of a zip by its central directory, or null when it has none
// that this reader makes sense of (the engine then says what the file is).
function zipMembers(bytes) {
  let end = -1;
  for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); --i)
    if (readUint32(bytes, i) === 0x06054b50) { end = i; break; }
  if (end < 0) return null;
  const count = readUint16(bytes, end + 10);
  let at = readUint32(bytes, end + 16);
  const members = [];
  const decoder = new TextDecoder('utf-8');
  for (let n = 0; n < count; ++n) {
    if (at + 46 > bytes.length || readUint32(bytes, at) !== 0x02014b50) return null;
    const nameLength = readUint16(bytes, at + 28);
    const local = readUint32(bytes, at + 42);
    const member = {
      name: decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength)),
      method: readUint16(bytes, at + 10),
      crc: readUint32(bytes, at + 16),
      packedSize: readUint32(bytes, at + 20),
      size: readUint32(bytes, at + 24),
    };
    if (local + 30 > bytes.length || readUint32(bytes, local) !== 0x04034b50) return null;
    const start = local + 30 + readUint16(bytes, local + 26) + readUint16(bytes, local + 28);
    member.packed = bytes.subarray(start, start + member.packedSize);
    members.push(member);
    at += 46 + nameLength + readUint16(bytes, at + 30) + readUint16(bytes, at + 32);
  }
  return members;
}

// A deflated member unpacked, never to more than one byte past the size its
// directory gives (so a member that says less than it holds is seen, and is
// no bomb); what it held up to a fault when it does not unpack.
async function inflated(member) {
  const reader = new Blob([member.packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let size = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      size += value.length;
      if (size > member.size) { reader.cancel().catch(() => {}); break; }
    }
  } catch (fault) {
    // Broken data: what came before the fault, which its CRC-32 then refuses.
  }
  const out = new Uint8Array(Math.min(size, member.size + 1));
  let at = 0;
  for (const chunk of chunks) {
    const take = Math.min(chunk.length, out.length - at);
    out.set(chunk.subarray(0, take), at);
    at += take;
  }
  return out;
}

// A zip of these members, each stored ({name, method, crc, bytes}), under the
// CRC-32 that the original's directory gave.
function zipOf(members) {
  const encoder = new TextEncoder();
  const parts = [];
  const directory = [];
  let offset = 0;
  const header = (signature, fields) => {
    const out = new Uint8Array(fields.reduce((n, [, bytes]) => n + bytes, 4));
    const view = new DataView(out.buffer);
    view.setUint32(0, signature, true);
    let at = 4;
    for (const [value, bytes] of fields) {
      if (bytes === 2) view.setUint16(at, value, true); else view.setUint32(at, value, true);
      at += bytes;
    }
    return out;
  };
  for (const m of members) {
    const name = encoder.encode(m.name);
    const common = [[m.method, 2], [0, 4], [m.crc, 4], [m.bytes.length, 4], [m.bytes.length, 4], [name.length, 2], [0, 2]];
    parts.push(header(0x04034b50, [[20, 2], [0, 2], ...common]), name, m.bytes);
    directory.push(header(0x02014b50, [[20, 2], [20, 2], [0, 2], ...common, [0, 2], [0, 2], [0, 2], [0, 4], [offset, 4]]), name);
    offset += 30 + name.length + m.bytes.length;
  }
  const directorySize = directory.reduce((n, p) => n + p.length, 0);
  const end = header(0x06054b50, [[0, 2], [0, 2], [members.length, 2], [members.length, 2], [directorySize, 4], [offset, 4], [0, 2]]);
  return new Blob([...parts, ...directory, end]).arrayBuffer().then((buffer) => new Uint8Array(buffer));
}

// The bytes the engine is to grade for a file's `bytes`: its own, or, for a
// document (.docx, .odt) whose parts the engine names (`partsOf(bytes)`: their names,
// or null), those parts unpacked and stored.
async function bytesForEngine(bytes, partsOf) {
  const isZip = bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b &&
                ((bytes[2] === 3 && bytes[3] === 4) || (bytes[2] === 5 && bytes[3] === 6));
  if (!isZip) return bytes;
  const names = partsOf(bytes);
  const members = names && zipMembers(bytes);
  if (!members) return bytes;
  const wanted = [];
  for (const name of names) {
    const m = members.find((member) => member.name === name);
    if (!m) return bytes;
    if (m.method === 8) wanted.push({ name, method: 0, crc: m.crc, bytes: await inflated(m) });
    else wanted.push({ name, method: m.method, crc: m.crc, bytes: m.packed });
  }
  return zipOf(wanted);
}

if (typeof module !== 'undefined') module.exports = { bytesForEngine, zipMembers };
