// What the page makes of a file before the engine grades it, in the worker.
// A text in UTF-8 (with or without a byte order mark) or GBK goes to the
// engine as its bytes, and the engine's report decides the encoding as the
// native report does. A text with a UTF-16 byte order mark is graded as its
// UTF-8 text. A Word document (.docx) is graded as the text of its
// word/document.xml, a paragraph a line. Anything else is refused with a
// line that says what it is.
'use strict';

const kPlainTextAdvice = '请另存为纯文本 (.txt) 后再试。';
const kLookedAt = 65536;  // a NUL byte in the first 64 KiB: not a text

function startsWith(bytes, prefix) {
  if (bytes.length < prefix.length) return false;
  for (let i = 0; i < prefix.length; ++i) if (bytes[i] !== prefix[i]) return false;
  return true;
}

// What a file that is plainly not text is, or null when it may be a text.
function nonTextKind(bytes) {
  const kinds = [
    [[0x25, 0x50, 0x44, 0x46, 0x2d], 'PDF 文档'],
    [[0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1], 'Word 97-2003 文档 (.doc) 或其它 Office 旧格式文件'],
    [[0x50, 0x4b, 0x03, 0x04], 'ZIP 压缩包'],
    [[0x50, 0x4b, 0x05, 0x06], 'ZIP 压缩包'],
    [[0x89, 0x50, 0x4e, 0x47], 'PNG 图片'],
    [[0xff, 0xd8, 0xff], 'JPEG 图片'],
    [[0x47, 0x49, 0x46, 0x38], 'GIF 图片'],
    [[0x7b, 0x5c, 0x72, 0x74, 0x66], 'RTF 文档'],
    [[0x1f, 0x8b], 'gzip 压缩文件'],
    [[0x52, 0x61, 0x72, 0x21], 'RAR 压缩包'],
    [[0x37, 0x7a, 0xbc, 0xaf], '7z 压缩包'],
  ];
  for (const [magic, kind] of kinds) if (startsWith(bytes, magic)) return kind;
  const end = Math.min(bytes.length, kLookedAt);
  for (let i = 0; i < end; ++i) if (bytes[i] === 0) return '二进制文件（含有 0 字节）';
  return null;
}

function readUint16(bytes, at) { return bytes[at] | (bytes[at + 1] << 8); }
function readUint32(bytes, at) { return (readUint16(bytes, at) | (readUint16(bytes, at + 2) << 16)) >>> 0; }

// The bytes of one member of a zip file, unpacked, or null when it has none
// such (or none that this reader can unpack).
async function zipMember(bytes, wanted) {
  // The end of the central directory: its signature within the last 64 KiB and 22 bytes.
  let end = -1;
  for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); --i)
    if (readUint32(bytes, i) === 0x06054b50) { end = i; break; }
  if (end < 0) return null;
  const entries = readUint16(bytes, end + 10);
  let at = readUint32(bytes, end + 16);
  const decoder = new TextDecoder('utf-8');
  for (let n = 0; n < entries && at + 46 <= bytes.length; ++n) {
    if (readUint32(bytes, at) !== 0x02014b50) return null;
    const method = readUint16(bytes, at + 10);
    const packedSize = readUint32(bytes, at + 20);
    const nameLength = readUint16(bytes, at + 28);
    const extraLength = readUint16(bytes, at + 30);
    const commentLength = readUint16(bytes, at + 32);
    const local = readUint32(bytes, at + 42);
    const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
    at += 46 + nameLength + extraLength + commentLength;
    if (name !== wanted) continue;
    if (local + 30 > bytes.length || readUint32(bytes, local) !== 0x04034b50) return null;
    const start = local + 30 + readUint16(bytes, local + 26) + readUint16(bytes, local + 28);
    const packed = bytes.subarray(start, start + packedSize);
    if (method === 0) return packed;
    if (method !== 8) return null;
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  return null;
}

function xmlText(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|lt|gt|amp|quot|apos);/g, (whole, name) => {
    switch (name) {
      case 'lt': return '<';
      case 'gt': return '>';
      case 'amp': return '&';
      case 'quot': return '"';
      case 'apos': return "'";
    }
    const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
    return code <= 0x10ffff ? String.fromCodePoint(code) : '\ufffd';
  });
}

// The text of a Word document's body: each paragraph (w:p) a line, a tab
// (w:tab) a tab, a line break (w:br, w:cr) a line end; runs' text (w:t) as it stands.
function documentText(xml) {
  const lines = [];
  let line = '';
  const tags = /<(\/?)w:(p|t|tab|br|cr)(?=[\s>/])([^>]*)>/g;
  let match;
  let textFrom = -1;
  while ((match = tags.exec(xml)) !== null) {
    const [whole, closing, name, rest] = match;
    const empty = rest.endsWith('/');
    if (name === 't') {
      if (!closing && !empty) textFrom = tags.lastIndex;
      else if (closing && textFrom >= 0) { line += xmlText(xml.slice(textFrom, match.index)); textFrom = -1; }
    } else if (name === 'p') {
      if (closing || empty) { lines.push(line); line = ''; }
    } else if (!closing) {
      line += name === 'tab' ? '\t' : '\n';
    }
    void whole;
  }
  if (line) lines.push(line);
  return lines.map((l) => l + '\n').join('');
}

// What the engine grades of one file: {bytes} or {refused: the line that says why}.
async function textOfFile(name, bytes) {
  // UTF-16 goes to the engine as it is: the engine reads it as its UTF-8
  // text (its mark becoming UTF-8's), as the native program does.
  if (startsWith(bytes, [0xff, 0xfe]) || startsWith(bytes, [0xfe, 0xff])) return { bytes, encoding: 'UTF-16' };
  if (startsWith(bytes, [0x50, 0x4b, 0x03, 0x04])) {
    const xml = await zipMember(bytes, 'word/document.xml');
    if (xml) return { bytes: new TextEncoder().encode(documentText(new TextDecoder('utf-8').decode(xml))), encoding: 'docx' };
  }
  const kind = nonTextKind(bytes);
  if (kind) return { refused: `${name}：这是${kind}，不是纯文本，没有分级。${kPlainTextAdvice}` };
  return { bytes };
}

if (typeof module !== 'undefined') module.exports = { textOfFile, documentText, nonTextKind };
