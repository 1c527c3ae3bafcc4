#include "report/reading/text_reading.h"

#include <cstring>

#include "os/threads.h"

namespace {

// Reads one segment of a line into `counts`.
void readSegment(const unsigned char* bytes, size_t size, ReadingEncoding encoding, LineReading& line,
                 ReadingCounts& counts) {
    readLine(bytes, size, encoding, line);
    counts.add(line);
}

}  // namespace

TextReading::TextReading(unsigned workers) : m_shardLocks(new std::mutex[EvidenceTable::kShards]) {
    for (unsigned k = 0; k < workers; ++k) m_workers.emplace_back(new Worker);
}

// One shard of words joins the text's.
void TextReading::addShard(size_t shard, const ReadingCounts& from) {
    const EvidenceTable::Shard& words = from.words.shard(shard);
    if (words.entries().empty()) return;
    std::lock_guard<std::mutex> hold(m_shardLocks[shard]);
    m_total.words.shard(shard).add(words);
}

// A thread's words join the text's, shard by shard.
void TextReading::addPieceWords(Worker& w) {
    for (size_t k = 0; k < EvidenceTable::kShards; ++k) addShard(k, w.counts);
    w.counts.words.clear(false);
}

void TextReading::start(const unsigned char* head, size_t size) { m_encoding = readingEncodingOf(head, size); }

// A whole line, in segments as long lines are read (see the header).
void TextReading::readLongLine(const unsigned char* bytes, size_t size, LineReading& line, ReadingCounts& counts) {
    if (size <= kLongLine) {
        readSegment(bytes, size, m_encoding, line, counts);
        return;
    }
    const unsigned char* end = bytes + size;
    const unsigned char* p = bytes;
    while (p < end) {
        if (static_cast<size_t>(end - p) <= kLongLine) {
            readSegment(p, static_cast<size_t>(end - p), m_encoding, line, counts);
            return;
        }
        // The segment ends at the first space past kLongLine bytes, unless a
        // chunk longer than that comes first: then it ends before the chunk,
        // which is left out up to the space after it.
        const unsigned char* space = p;
        const unsigned char* lastSpace = nullptr;
        bool tooLong = false;
        for (; space < end; ++space) {
            if (*space == ' ') {
                if (space - p >= static_cast<ptrdiff_t>(kLongLine)) break;
                lastSpace = space;
            } else if (space - (lastSpace ? lastSpace + 1 : p) >= static_cast<ptrdiff_t>(kLongLine)) {
                tooLong = true;
                break;
            }
        }
        if (!tooLong) {
            readSegment(p, static_cast<size_t>(space - p), m_encoding, line, counts);
            p = space + 1;
            continue;
        }
        const unsigned char* chunk = lastSpace ? lastSpace + 1 : p;
        if (chunk > p) readSegment(p, static_cast<size_t>(chunk - p), m_encoding, line, counts);
        ++counts.skipped[kSkippedCode];
        const unsigned char* after = static_cast<const unsigned char*>(std::memchr(chunk, ' ', static_cast<size_t>(end - chunk)));
        if (!after) return;
        p = after + 1;
    }
}

void TextReading::read(unsigned worker, uint64_t piece, const unsigned char* data, size_t size) {
    Worker& w = *m_workers.at(worker);
    Ends ends;
    const unsigned char* end = data + size;
    const unsigned char* first = static_cast<const unsigned char*>(std::memchr(data, '\n', size));
    if (!first) {
        ends.head.assign(reinterpret_cast<const char*>(data), size);
    } else {
        ends.cut = true;
        ends.head.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(first - data));
        const unsigned char* line = first + 1;
        for (;;) {
            const unsigned char* feed =
                static_cast<const unsigned char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
            if (!feed) break;
            readLongLine(line, static_cast<size_t>(feed - line), w.line, w.counts);
            line = feed + 1;
        }
        ends.tail.assign(reinterpret_cast<const char*>(line), static_cast<size_t>(end - line));
    }
    // The thread's words join the text's once they are many, and the
    // piece's ends those of the pieces before it: the text's words are kept
    // about once, not once by every thread.
    if (w.counts.words.size() >= kWorkerWords) addPieceWords(w);
    std::lock_guard<std::mutex> hold(m_lock);
    for (int k = 0; k < kSkippedKinds; ++k) {
        m_total.skipped[k] += w.counts.skipped[k];
        w.counts.skipped[k] = 0;
    }
    m_total.otherLetters += w.counts.otherLetters;
    w.counts.otherLetters = 0;
    if (piece != m_joined) {
        m_ends[piece] = std::move(ends);
        return;
    }
    join(ends);
    for (auto next = m_ends.begin(); next != m_ends.end() && next->first == m_joined; next = m_ends.erase(next))
        join(next->second);
}

// The next piece's ends, in the order of the text.
void TextReading::join(Ends& ends) {
    ++m_joined;
    carry(ends.head);
    if (!ends.cut) return;
    endCarried();
    carry(ends.tail);
}

// Bytes of the line being carried. Once it holds more than kLongLine bytes
// its segments are read as readLongLine reads them, so it never holds much
// more.
void TextReading::carry(const std::string& bytes) {
    std::string& held = m_carried.bytes;
    size_t from = 0;
    if (m_carried.skipping) {
        const char* space = static_cast<const char*>(std::memchr(bytes.data(), ' ', bytes.size()));
        if (!space) return;
        m_carried.skipping = false;
        from = static_cast<size_t>(space - bytes.data()) + 1;
    }
    held.append(bytes, from, std::string::npos);
    while (held.size() > 2 * kLongLine) {
        size_t kept = held.size();
        // What readLongLine does with the first segment, which is whole now.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(held.data());
        size_t space = 0, lastSpace = std::string::npos;
        bool tooLong = false;
        for (; space < held.size(); ++space) {
            if (held[space] == ' ') {
                if (space >= kLongLine) break;
                lastSpace = space;
            } else if (space - (lastSpace == std::string::npos ? 0 : lastSpace + 1) >= kLongLine) {
                tooLong = true;
                break;
            }
        }
        if (!tooLong) {
            readSegment(p, space, m_encoding, m_line, m_joinedLines);
            held.erase(0, space + 1);
        } else {
            size_t chunk = lastSpace == std::string::npos ? 0 : lastSpace + 1;
            if (chunk) readSegment(p, chunk, m_encoding, m_line, m_joinedLines);
            ++m_joinedLines.skipped[kSkippedCode];
            size_t after = held.find(' ', chunk);
            if (after == std::string::npos) {
                held.clear();
                m_carried.skipping = true;
            } else {
                held.erase(0, after + 1);
            }
        }
        if (held.size() == kept) break;
    }
}

// The carried line is whole.
void TextReading::endCarried() {
    std::string& held = m_carried.bytes;
    if (!m_carried.skipping)
        readLongLine(reinterpret_cast<const unsigned char*>(held.data()), held.size(), m_line, m_joinedLines);
    held.clear();
    m_carried.skipping = false;
}

void TextReading::finish() {
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto& entry : m_ends) join(entry.second);  // none are left when every piece was read
    m_ends.clear();
    endCarried();
    // The threads' words and the joined lines' join the text's, shard by
    // shard on as many threads as read.
    size_t threads = m_workers.empty() ? 1 : m_workers.size();
    sideBySide(threads, [&](size_t thread) {
        for (size_t k = thread; k < EvidenceTable::kShards; k += threads) {
            for (auto& w : m_workers) addShard(k, w->counts);
            addShard(k, m_joinedLines);
        }
    });
    for (auto& w : m_workers) w->counts.words.clear();
    m_joinedLines.words.clear();
    for (int k = 0; k < kSkippedKinds; ++k) m_total.skipped[k] += m_joinedLines.skipped[k];
    m_total.otherLetters += m_joinedLines.otherLetters;
}
