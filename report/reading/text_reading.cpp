#include "report/reading/text_reading.h"

#include <cstring>

TextReading::TextReading(unsigned workers) {
    for (unsigned k = 0; k < workers; ++k) m_workers.emplace_back(new Worker);
}

void TextReading::start(const unsigned char* head, size_t size) { m_encoding = readingEncodingOf(head, size); }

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
            readLine(line, static_cast<size_t>(feed - line), m_encoding, w.line);
            w.counts.add(w.line);
            line = feed + 1;
        }
        ends.tail.assign(reinterpret_cast<const char*>(line), static_cast<size_t>(end - line));
    }
    std::lock_guard<std::mutex> hold(m_lock);
    m_ends[piece] = std::move(ends);
}

void TextReading::finish() {
    LineReading line;
    std::string carried;
    auto readCarried = [&] {
        readLine(reinterpret_cast<const unsigned char*>(carried.data()), carried.size(), m_encoding, line);
        m_total.add(line);
    };
    for (auto& entry : m_ends) {
        Ends& ends = entry.second;
        carried += ends.head;
        if (!ends.cut) continue;
        readCarried();
        carried.swap(ends.tail);
    }
    if (!carried.empty()) readCarried();
    m_ends.clear();
    for (auto& w : m_workers) {
        m_total.add(w->counts);
        w->counts = ReadingCounts();
    }
}
