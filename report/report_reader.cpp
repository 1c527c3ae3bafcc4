#include "report/report_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "report/json_reader.h"
#include "report/json_schema.h"
#include "report/left_out.h"
#include "text/builtins.h"

namespace {

using namespace json_keys;
using Type = JsonReader::Type;

enum class Verdict { kRead, kNotAReport, kTooLarge };

// A value read whole where the report has a number or a string.
struct Scalar {
    enum Kind { kNone, kNumber, kString, kOther };
    Kind kind = kNone;  // kNone: no such member
    JsonNumber number;
    std::string text;  // of a string, where it is kept
};

bool isCount(const Scalar& v) { return v.kind == Scalar::kNumber && v.number.kind == JsonNumber::kUnsigned; }
bool isString(const Scalar& v) { return v.kind == Scalar::kString; }

// Whether a number the report states is `n`, as reports have always been
// compared with what their words give: a negative integer as its 64 bits, a
// double as the nearest double to n.
bool sameNumber(const Scalar& v, uint64_t n) {
    if (v.kind != Scalar::kNumber) return false;
    switch (v.number.kind) {
        case JsonNumber::kUnsigned: return v.number.unsignedValue == n;
        case JsonNumber::kInteger: return v.number.integer == static_cast<int64_t>(n);
        case JsonNumber::kFloat: return v.number.real == static_cast<double>(n);
    }
    return false;
}

// A member's name where only the format's own names matter: a longer one is
// none of them and is not kept.
class Name {
public:
    void operator()(const char* bytes, size_t n) {
        if (m_size + n > sizeof m_bytes) {
            m_long = true;
            return;
        }
        std::memcpy(m_bytes + m_size, bytes, n);
        m_size += n;
    }
    bool is(const char* name) const {
        return !m_long && m_size == std::strlen(name) && std::memcmp(m_bytes, name, m_size) == 0;
    }
    // The word class it names, or -1.
    int wordClass() const {
        for (int c = 0; c < kWordClasses; ++c)
            if (is(kClasses[c])) return c;
        return -1;
    }

private:
    char m_bytes[16];
    size_t m_size = 0;
    bool m_long = false;
};

Name readName(JsonReader& in) {
    Name name;
    in.readString(name);
    return name;
}

std::string readText(JsonReader& in) {
    std::string text;
    in.readString([&text](const char* b, size_t n) { text.append(b, n); });
    return text;
}

// Begins the next value: true when it is an object, whose members follow;
// any other is read and let go.
bool beginObject(JsonReader& in) {
    Type type = in.begin();
    if (type == Type::kObject) return true;
    in.skip(type);
    return false;
}

Scalar readScalar(JsonReader& in, bool keepText) {
    Scalar v;
    Type type = in.begin();
    if (type == Type::kNumber) {
        v.kind = Scalar::kNumber;
        v.number = in.number();
    } else if (type == Type::kString) {
        v.kind = Scalar::kString;
        if (keepText)
            v.text = readText(in);
        else
            in.skip(type);
    } else {
        v.kind = Scalar::kOther;
        in.skip(type);
    }
    return v;
}

// The bytes of one word as it is read. A word may be as long as its text: it
// grows where it lies (realloc moves the pages of a large block and copies
// none), and a long one is then kept as it is by the profile's store.
class WordBytes {
public:
    WordBytes() = default;
    WordBytes(const WordBytes&) = delete;
    WordBytes& operator=(const WordBytes&) = delete;
    ~WordBytes() { std::free(m_data); }

    void operator()(const char* bytes, size_t n) {
        if (n > m_capacity - m_size) grow(m_size + n);
        std::memcpy(m_data + m_size, bytes, n);
        m_size += n;
    }
    // The word in `store`, and this empty for the next.
    std::string_view keepIn(WordStore& store) {
        std::string_view word(m_data, m_size);
        if (m_size <= kShort) {
            m_size = 0;
            return store.keep(word);
        }
        char* data = static_cast<char*>(std::realloc(m_data, m_size));
        if (data) m_data = data;
        std::shared_ptr<const char> owner(m_data, [](const char* p) { std::free(const_cast<char*>(p)); });
        word = std::string_view(m_data, m_size);
        m_data = nullptr;
        m_size = m_capacity = 0;
        store.keepAlive(std::move(owner));
        return word;
    }

private:
    // A shorter word is copied into the store's blocks, as a store keeps it.
    static constexpr size_t kShort = 16u << 10;
    void grow(size_t need) {
        size_t capacity = std::max({need, 2 * m_capacity, size_t(64)});
        char* data = static_cast<char*>(std::realloc(m_data, capacity));
        if (!data) throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// An object's members as the report's JSON library has always read them: in
// ascending byte order of their names, and of a name given twice the last.
// Those the report's writer writes are in that order already.
template <typename T, typename Key>
void keepLastOfEach(std::vector<T>& members, Key key) {
    bool ordered = true;
    for (size_t k = 1; k < members.size() && ordered; ++k) ordered = key(members[k - 1]) < key(members[k]);
    if (ordered) return;
    std::stable_sort(members.begin(), members.end(), [&key](const T& a, const T& b) { return key(a) < key(b); });
    size_t kept = 0;
    for (size_t k = 0; k < members.size(); ++k) {
        if (k + 1 < members.size() && !(key(members[k]) < key(members[k + 1]))) continue;  // a later one follows
        if (kept != k) members[kept] = std::move(members[k]);
        ++kept;
    }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(kept), members.end());
}

// A member held by its name until what it refers to is read: a name of the
// names, a headword's word.
struct Held {
    std::string word;
    Scalar value;
};
void keepLastOfEach(std::vector<Held>& held) {
    keepLastOfEach(held, [](const Held& h) -> const std::string& { return h.word; });
}

// An object of held members; false when the value is no object.
bool readHeld(JsonReader& in, bool keepTexts, std::vector<Held>& held) {
    held.clear();
    if (!beginObject(in)) return false;
    while (in.nextMember()) {
        std::string word = readText(in);
        held.push_back({std::move(word), readScalar(in, keepTexts)});
    }
    return true;
}

// "tokens" and "types", as a class's figures and the names' state them.
struct StatedPair {
    bool object = false;
    Scalar tokens, types;
    bool agrees(const ClassFigures& figures) const {
        return object && sameNumber(tokens, figures.tokens) && sameNumber(types, figures.types);
    }
};

void readPair(JsonReader& in, StatedPair& pair) {
    pair = StatedPair();
    if (!beginObject(in)) return;
    pair.object = true;
    while (in.nextMember()) {
        Name name = readName(in);
        if (name.is(kTokens))
            pair.tokens = readScalar(in, false);
        else if (name.is(kTypes))
            pair.types = readScalar(in, false);
        else
            in.skip(in.begin());
    }
}

// The words listed apart among the other words, by the flag each sets, and
// their figures in a profile: names, acronyms, abbreviations.
const int kApartLists = 3;
const char* const kApartKeys[kApartLists] = {kNames, kAcronyms, kAbbreviations};
bool WordCount::*const kApartFlags[kApartLists] = {&WordCount::name, &WordCount::acronym, &WordCount::abbreviation};
ClassFigures TextProfile::*const kApartFigures[kApartLists] = {&TextProfile::names, &TextProfile::acronyms,
                                                               &TextProfile::abbreviations};

int apartList(const Name& name) {
    for (int a = 0; a < kApartLists; ++a)
        if (name.is(kApartKeys[a])) return a;
    return -1;
}

// What a text's entry, or the total's, states beside its words' counts.
struct Entry {
    bool object = false;
    Scalar name, bytes, tokens, types, otherCharacters;
    StatedPair classes[kWordClasses], apart[kApartLists];
    bool skippedObject = false;             // "skipped" is an object
    Scalar skipped[kSkippedKinds];
    bool words = false;                     // "words" is an object
    bool wordClasses[kWordClasses] = {};    // and each class's words in it
    bool apartObjects[kApartLists] = {};    // and its names, acronyms, abbreviations
    std::vector<Held> apartHeld[kApartLists];
    bool headwords = false;                 // "headwords" is an object
    bool headwordClasses[kWordClasses] = {};  // and the level-6 and other words' in it
    std::vector<Held> headwordsHeld[kWordClasses];
    bool writtenObject = false;             // "written" is an object
    std::vector<Held> writtenHeld;

    // What the reading left out and the other characters, each a count.
    bool leftOutCounted() const {
        if (!skippedObject || !isCount(otherCharacters)) return false;
        for (const Scalar& kind : skipped)
            if (!isCount(kind)) return false;
        return true;
    }
    bool figuresAgree(const TextProfile& p) const {
        if (!sameNumber(tokens, p.tokens) || !sameNumber(types, p.types)) return false;
        for (int c = 0; c < kWordClasses; ++c)
            if (!classes[c].agrees(p.classes[c])) return false;
        for (int a = 0; a < kApartLists; ++a)
            if (!apart[a].agrees(p.*kApartFigures[a])) return false;
        if (!sameNumber(otherCharacters, p.otherCharacters)) return false;
        for (int k = 0; k < kSkippedKinds; ++k)
            if (!sameNumber(skipped[k], p.skipped[k])) return false;
        return true;
    }
};

void readSkipped(JsonReader& in, Entry& entry) {
    for (Scalar& kind : entry.skipped) kind = Scalar();
    entry.skippedObject = beginObject(in);
    if (!entry.skippedObject) return;
    while (in.nextMember()) {
        Name name = readName(in);
        int kind = -1;
        for (int k = 0; k < kSkippedKinds; ++k)
            if (name.is(kSkippedLooks[k].key)) kind = k;
        if (kind >= 0)
            entry.skipped[kind] = readScalar(in, false);
        else
            in.skip(in.begin());
    }
}

// The words of an entry; `classes` reads each class's words (`begin` gave
// an object) after its reset(class), as TextWords and StatedWords do.
template <typename ClassReader>
void readWords(JsonReader& in, Entry& entry, ClassReader& classes) {
    entry.words = false;
    for (int a = 0; a < kApartLists; ++a) {
        entry.apartObjects[a] = false;
        entry.apartHeld[a].clear();
    }
    for (int c = 0; c < kWordClasses; ++c) {
        entry.wordClasses[c] = false;
        classes.reset(c);
    }
    if (!beginObject(in)) return;
    entry.words = true;
    while (in.nextMember()) {
        Name name = readName(in);
        int c = name.wordClass();
        if (c >= 0) {
            classes.reset(c);
            entry.wordClasses[c] = beginObject(in);
            if (entry.wordClasses[c]) classes.read(in, c);
        } else if (apartList(name) >= 0) {
            int a = apartList(name);
            entry.apartObjects[a] = readHeld(in, false, entry.apartHeld[a]);
        } else {
            in.skip(in.begin());
        }
    }
}

void readHeadwords(JsonReader& in, Entry& entry, bool keepTexts) {
    entry.headwords = false;
    for (int c = 0; c < kWordClasses; ++c) {
        entry.headwordClasses[c] = false;
        entry.headwordsHeld[c].clear();
    }
    if (!beginObject(in)) return;
    entry.headwords = true;
    while (in.nextMember()) {
        int c = readName(in).wordClass();
        if (c == kLevel6 || c == kOther)
            entry.headwordClasses[c] = readHeld(in, keepTexts, entry.headwordsHeld[c]);
        else
            in.skip(in.begin());
    }
}

// One entry, a text's or the total's: its words' counts go to `classes`;
// the texts of its headwords and written forms are kept with `keepHeadwords`.
template <typename ClassReader>
void readEntry(JsonReader& in, Entry& entry, ClassReader& classes, bool keepHeadwords) {
    if (!beginObject(in)) return;
    entry.object = true;
    while (in.nextMember()) {
        Name name = readName(in);
        int c = name.wordClass();
        if (name.is(kName))
            entry.name = readScalar(in, true);
        else if (name.is(kBytes))
            entry.bytes = readScalar(in, false);
        else if (name.is(kTokens))
            entry.tokens = readScalar(in, false);
        else if (name.is(kTypes))
            entry.types = readScalar(in, false);
        else if (name.is(kOtherCharacters))
            entry.otherCharacters = readScalar(in, false);
        else if (c >= 0)
            readPair(in, entry.classes[c]);
        else if (apartList(name) >= 0)
            readPair(in, entry.apart[apartList(name)]);
        else if (name.is(kSkipped))
            readSkipped(in, entry);
        else if (name.is(kWords))
            readWords(in, entry, classes);
        else if (name.is(kHeadwords))
            readHeadwords(in, entry, keepHeadwords);
        else if (name.is(kWritten))
            entry.writtenObject = readHeld(in, keepHeadwords, entry.writtenHeld);
        else
            in.skip(in.begin());
    }
}

// A text's words, each straight into its profile's store. Until the entry is
// read, a word whose count is no count has `name` set.
class TextWords {
public:
    explicit TextWords(WordStore& store) : m_store(store) {}
    void reset(int c) { lists[c].clear(); }
    void read(JsonReader& in, int c) {
        while (in.nextMember()) {
            in.readString(m_word);
            std::string_view word = m_word.keepIn(m_store);
            Scalar count = readScalar(in, false);
            bool counted = isCount(count);
            lists[c].push_back({word, counted ? count.number.unsignedValue : 0, std::string_view(), !counted});
        }
    }
    std::vector<WordCount> lists[kWordClasses];

private:
    WordStore& m_store;
    WordBytes m_word;
};

Verdict textVerdict(Entry& entry, TextWords& words, bool named, const std::shared_ptr<WordStore>& store,
                    TextProfile& profile, const ReportReader* reader) {
    if (!entry.object || (named && !isString(entry.name))) return Verdict::kNotAReport;
    if (!isCount(entry.bytes) || !entry.words) return Verdict::kNotAReport;
    std::vector<WordCount>(&lists)[kWordClasses] = words.lists;
    for (int c = 0; c < kWordClasses; ++c) {
        if (!entry.wordClasses[c]) return Verdict::kNotAReport;
        keepLastOfEach(lists[c], [](const WordCount& w) { return w.word; });
        for (WordCount& w : lists[c]) {
            if (w.name) return Verdict::kNotAReport;  // no count
        }
    }
    if (!entry.headwords || !entry.writtenObject || !entry.leftOutCounted()) return Verdict::kNotAReport;
    // The names, acronyms and abbreviations, each an other word with its
    // count; a word is one of them at most.
    std::vector<WordCount>& other = lists[kOther];
    for (int a = 0; a < kApartLists; ++a) {
        if (!entry.apartObjects[a]) return Verdict::kNotAReport;
        keepLastOfEach(entry.apartHeld[a]);
        size_t at = 0;
        for (const Held& name : entry.apartHeld[a]) {
            while (at < other.size() && other[at].word < name.word) ++at;
            if (at == other.size() || other[at].word != name.word || !sameNumber(name.value, other[at].count))
                return Verdict::kNotAReport;
            WordCount& w = other[at];
            if (w.name || w.acronym || w.abbreviation) return Verdict::kNotAReport;
            w.*kApartFlags[a] = true;
        }
    }
    // The written forms, each of a word of a class.
    keepLastOfEach(entry.writtenHeld);
    size_t from[kWordClasses] = {};
    for (Held& form : entry.writtenHeld) {
        WordCount* w = nullptr;
        for (int c = 0; c < kWordClasses && !w; ++c) {
            while (from[c] < lists[c].size() && lists[c][from[c]].word < form.word) ++from[c];
            if (from[c] < lists[c].size() && lists[c][from[c]].word == form.word) w = &lists[c][from[c]];
        }
        if (!w || !isString(form.value) || form.value.text.empty()) return Verdict::kNotAReport;
        w->written = store->keep(std::move(form.value.text));
    }
    // The headwords of the level-6 and other words that are not their own.
    for (int c : {kLevel6, kOther}) {
        if (!entry.headwordClasses[c]) return Verdict::kNotAReport;
        for (WordCount& w : lists[c]) w.headword = w.word;
        keepLastOfEach(entry.headwordsHeld[c]);
        size_t k = 0;
        for (Held& word : entry.headwordsHeld[c]) {
            while (k < lists[c].size() && lists[c][k].word < word.word) ++k;
            if (k == lists[c].size() || lists[c][k].word != word.word || !isString(word.value))
                return Verdict::kNotAReport;
            lists[c][k].headword = store->keep(std::move(word.value.text));
        }
    }
    if (!countsFit(lists)) return Verdict::kTooLarge;
    profile = profileOfWords(named ? entry.name.text : std::string(), entry.bytes.number.unsignedValue, lists, store,
                             reader);
    profile.otherCharacters = entry.otherCharacters.number.unsignedValue;
    for (int k = 0; k < kSkippedKinds; ++k) profile.skipped[k] = entry.skipped[k].number.unsignedValue;
    return entry.figuresAgree(profile) ? Verdict::kRead : Verdict::kNotAReport;
}

// A key of the stated total compared, as it is read, with the word the total
// made from the texts has next: nothing is held while they agree (a word
// may be as long as its text); from where they part, the key is.
class KeyMatch {
public:
    explicit KeyMatch(const std::string_view* expected) : m_expected(expected), m_parted(expected == nullptr) {}
    void operator()(const char* bytes, size_t n) {
        if (!m_parted) {
            size_t same = 0;
            size_t most = std::min(n, m_expected->size() - m_matched);
            while (same < most && bytes[same] == (*m_expected)[m_matched + same]) ++same;
            if (same == n) {
                m_matched += n;
                return;
            }
            m_parted = true;
            m_key.assign(m_expected->data(), m_matched + same);
            bytes += same;
            n -= same;
        }
        m_key.append(bytes, n);
    }
    // Whether the key was the expected word.
    bool matched() const { return !m_parted && m_matched == m_expected->size(); }
    // The key, where it was not.
    std::string key() {
        if (!m_parted) return std::string(m_expected->data(), m_matched);
        return std::move(m_key);
    }

private:
    const std::string_view* m_expected;
    bool m_parted;
    size_t m_matched = 0;
    std::string m_key;
};

// The stated total's words, against the total the texts make: of each of
// its words whether the stated total has it and its count there, and the
// words it has beside them (held).
class StatedWords {
public:
    enum State : unsigned char { kAbsent, kCounted, kNoCount };
    // Against `expected`, or none (every word held).
    explicit StatedWords(const TextProfile* expected) : m_expected(expected) {}
    void reset(int c) {
        size_t n = m_expected ? m_expected->words[c].size() : 0;
        state[c].assign(n, kAbsent);
        counts[c].assign(n, 0);
        extra[c].clear();
    }
    void read(JsonReader& in, int c) {
        const std::vector<WordCount> none;
        const std::vector<WordCount>& words = m_expected ? m_expected->words[c] : none;
        size_t next = 0;
        while (in.nextMember()) {
            KeyMatch key(next < words.size() ? &words[next].word : nullptr);
            in.readString(key);
            Scalar count = readScalar(in, false);
            size_t k = next;
            if (!key.matched()) {
                std::string held = key.key();
                auto at = std::lower_bound(words.begin(), words.end(), held,
                                           [](const WordCount& w, const std::string& s) { return w.word < s; });
                k = static_cast<size_t>(at - words.begin());
                if (at == words.end() || at->word != held) {
                    extra[c].push_back({std::move(held), count});
                    next = k;
                    continue;
                }
            }
            state[c][k] = isCount(count) ? kCounted : kNoCount;
            counts[c][k] = count.number.unsignedValue;
            next = k + 1;
        }
    }
    // Against `expected` now: the words matched before are held, those held
    // that it has are matched.
    void rebase(const TextProfile* expected) {
        const TextProfile* before = m_expected;
        m_expected = expected;
        for (int c = 0; c < kWordClasses; ++c) {
            std::vector<Held> held = std::move(extra[c]);
            for (size_t k = 0; k < state[c].size(); ++k) {
                if (state[c][k] == kAbsent) continue;
                Held h{std::string(before->words[c][k].word), Scalar()};
                h.value.kind = state[c][k] == kCounted ? Scalar::kNumber : Scalar::kOther;
                h.value.number.unsignedValue = counts[c][k];
                held.push_back(std::move(h));
            }
            reset(c);
            keepLastOfEach(held);
            const std::vector<WordCount> none;
            const std::vector<WordCount>& words = expected ? expected->words[c] : none;
            for (Held& h : held) {
                auto at = std::lower_bound(words.begin(), words.end(), h.word,
                                           [](const WordCount& w, const std::string& s) { return w.word < s; });
                if (at == words.end() || at->word != h.word) {
                    extra[c].push_back(std::move(h));
                    continue;
                }
                size_t k = static_cast<size_t>(at - words.begin());
                state[c][k] = isCount(h.value) ? kCounted : kNoCount;
                counts[c][k] = h.value.number.unsignedValue;
            }
        }
    }
    const TextProfile* expected() const { return m_expected; }

    // The count of a word of the stated total's class c, if it has it, and
    // its index in the expected total's (or npos, when it is one beside them).
    bool find(int c, const std::string& word, uint64_t& count, size_t& index) const {
        const std::vector<WordCount>& words = m_expected->words[c];
        auto at = std::lower_bound(words.begin(), words.end(), word,
                                   [](const WordCount& w, const std::string& s) { return w.word < s; });
        if (at != words.end() && at->word == word) {
            index = static_cast<size_t>(at - words.begin());
            count = counts[c][index];
            return state[c][index] != kAbsent;
        }
        index = std::string::npos;
        auto held = std::lower_bound(extra[c].begin(), extra[c].end(), word,
                                     [](const Held& h, const std::string& s) { return h.word < s; });
        if (held == extra[c].end() || held->word != word) return false;
        count = held->value.number.unsignedValue;
        return true;
    }

    std::vector<State> state[kWordClasses];
    std::vector<uint64_t> counts[kWordClasses];
    std::vector<Held> extra[kWordClasses];

private:
    const TextProfile* m_expected;
};

// The stated total against the total the texts make, as if it had been read
// into a profile of its own and compared word by word.
Verdict totalVerdict(Entry& entry, StatedWords& words, const TextProfile& total) {
    if (words.expected() != &total) words.rebase(&total);
    if (!entry.object || !isCount(entry.bytes) || !entry.words) return Verdict::kNotAReport;
    bool same = entry.bytes.number.unsignedValue == total.bytes;
    uint64_t tokens = 0;
    bool fits = true;
    for (int c = 0; c < kWordClasses; ++c) {
        if (!entry.wordClasses[c]) return Verdict::kNotAReport;
        keepLastOfEach(words.extra[c]);
        for (const Held& h : words.extra[c]) {
            if (!isCount(h.value)) return Verdict::kNotAReport;
            fits = fits && addWithoutOverflow(tokens, h.value.number.unsignedValue);
        }
        same = same && words.extra[c].empty();
        for (size_t k = 0; k < words.state[c].size(); ++k) {
            if (words.state[c][k] == StatedWords::kNoCount) return Verdict::kNotAReport;
            if (words.state[c][k] == StatedWords::kAbsent) {
                same = false;
                continue;
            }
            fits = fits && addWithoutOverflow(tokens, words.counts[c][k]);
            same = same && words.counts[c][k] == total.words[c][k].count;
        }
    }
    if (!entry.headwords || !entry.writtenObject || !entry.leftOutCounted()) return Verdict::kNotAReport;
    uint64_t count = 0;
    size_t index = 0;
    for (int a = 0; a < kApartLists; ++a) {
        if (!entry.apartObjects[a]) return Verdict::kNotAReport;
        keepLastOfEach(entry.apartHeld[a]);
        for (const Held& name : entry.apartHeld[a]) {
            if (!words.find(kOther, name.word, count, index) || !sameNumber(name.value, count))
                return Verdict::kNotAReport;
            same = same && index != std::string::npos && total.words[kOther][index].*kApartFlags[a];
        }
        same = same && entry.apartHeld[a].size() == (total.*kApartFigures[a]).types;
    }
    // Each written form a string of a word the total has.
    keepLastOfEach(entry.writtenHeld);
    for (const Held& form : entry.writtenHeld) {
        bool found = false;
        for (int c = 0; c < kWordClasses && !found; ++c) found = words.find(c, form.word, count, index);
        if (!found || !isString(form.value)) return Verdict::kNotAReport;
    }
    for (int c : {kLevel6, kOther}) {
        if (!entry.headwordClasses[c]) return Verdict::kNotAReport;
        keepLastOfEach(entry.headwordsHeld[c]);
        for (const Held& word : entry.headwordsHeld[c])
            if (!words.find(c, word.word, count, index) || !isString(word.value)) return Verdict::kNotAReport;
    }
    if (!fits) return Verdict::kTooLarge;
    return same && entry.figuresAgree(total) ? Verdict::kRead : Verdict::kNotAReport;
}

// What the report's members say, each as the last of its name gives it.
struct ReadState {
    const ReportReader* reader = nullptr;  // its texts' profiles count the rungs for it
    bool formatOurs = false;
    Scalar version, lists;
    enum Part { kAbsent, kRead, kNoList };
    Part failedPart = kAbsent;  // "failed": none or null (every text graded), a list, or no list of failed texts
    std::vector<FailedText> failed;
    Part textsPart = kAbsent;
    Verdict texts = Verdict::kRead;  // of the first text that is not one, or kRead
    std::vector<TextProfile> profiles;
    // The total the texts make, once the stated total is met (or at the end).
    bool totalMade = false;
    bool totalFits = true;
    TextProfile total;
    // The stated total.
    bool totalStated = false;
    Entry statedEntry;
    std::unique_ptr<StatedWords> statedWords;

    // The total of the texts read, if they are texts and add up.
    const TextProfile* expected() {
        if (textsPart != kRead || texts != Verdict::kRead) return nullptr;
        if (!totalMade) {
            totalMade = true;
            std::vector<const TextProfile*> all;
            all.reserve(profiles.size());
            for (const TextProfile& text : profiles) all.push_back(&text);
            totalFits = totalOf(all, total);
        }
        return totalFits ? &total : nullptr;
    }
};

void readFailed(JsonReader& in, ReadState& state) {
    state.failed.clear();
    Type type = in.begin();
    if (type == Type::kNull) {
        state.failedPart = ReadState::kAbsent;
        return;
    }
    if (type != Type::kArray) {
        in.skip(type);
        state.failedPart = ReadState::kNoList;
        return;
    }
    state.failedPart = ReadState::kRead;
    while (in.nextElement()) {
        if (!beginObject(in)) {
            state.failedPart = ReadState::kNoList;
            continue;
        }
        Scalar name, reason;
        while (in.nextMember()) {
            Name key = readName(in);
            if (key.is(kName))
                name = readScalar(in, true);
            else if (key.is(kReason))
                reason = readScalar(in, true);
            else
                in.skip(in.begin());
        }
        if (!isString(name) || !isString(reason)) state.failedPart = ReadState::kNoList;
        if (state.failedPart == ReadState::kRead) state.failed.push_back({name.text, name.text, reason.text});
    }
}

void readTexts(JsonReader& in, ReadState& state) {
    // A total stated before compared with these texts' total, not the last.
    if (state.statedWords && state.statedWords->expected()) state.statedWords->rebase(nullptr);
    state.profiles.clear();
    state.total = TextProfile();
    state.totalMade = false;
    state.texts = Verdict::kRead;
    Type type = in.begin();
    if (type != Type::kArray) {
        in.skip(type);
        state.textsPart = ReadState::kNoList;
        return;
    }
    state.textsPart = ReadState::kRead;
    // One store keeps the words of all the texts read from the report.
    auto store = std::make_shared<WordStore>();
    TextWords words(*store);
    while (in.nextElement()) {
        if (state.texts != Verdict::kRead) {  // the report is refused by an earlier text
            in.skip(in.begin());
            continue;
        }
        Entry entry;
        for (int c = 0; c < kWordClasses; ++c) words.reset(c);
        readEntry(in, entry, words, true);
        TextProfile profile;
        state.texts = textVerdict(entry, words, true, store, profile, state.reader);
        if (state.texts == Verdict::kRead)
            state.profiles.push_back(std::move(profile));
        else
            state.profiles.clear();
    }
}

void readTotal(JsonReader& in, ReadState& state) {
    state.totalStated = true;
    state.statedEntry = Entry();
    state.statedWords = std::make_unique<StatedWords>(state.expected());
    readEntry(in, state.statedEntry, *state.statedWords, false);
}

ReadResult verdictOf(ReadState& state, ReadReport& report) {
    if (!state.formatOurs) return ReadResult::kNotAReport;
    if (!sameNumber(state.version, kReportVersion)) {
        if (isCount(state.version)) {
            report.version = static_cast<int64_t>(state.version.number.unsignedValue);
            return ReadResult::kOtherVersion;
        }
        return ReadResult::kNotAReport;
    }
    if (!isString(state.lists) || state.textsPart != ReadState::kRead || state.failedPart == ReadState::kNoList)
        return ReadResult::kNotAReport;
    if (state.texts != Verdict::kRead)
        return state.texts == Verdict::kTooLarge ? ReadResult::kTooLarge : ReadResult::kNotAReport;
    const TextProfile* total = state.expected();
    if (!total) return ReadResult::kTooLarge;
    if (!state.totalStated) return ReadResult::kNotAReport;
    Verdict stated = totalVerdict(state.statedEntry, *state.statedWords, *total);
    if (stated != Verdict::kRead) return stated == Verdict::kTooLarge ? ReadResult::kTooLarge : ReadResult::kNotAReport;
    report.lists = std::move(state.lists.text);
    report.texts = std::move(state.profiles);
    report.total = std::move(state.total);
    report.failed = std::move(state.failed);
    return ReadResult::kRead;
}

ReadResult readReport(JsonReader& in, ReadReport& report, const ReportReader* reader) {
    Type type = in.begin();
    if (type != Type::kObject) {
        in.skip(type);
        in.end();
        return ReadResult::kNotAReport;
    }
    ReadState state;
    state.reader = reader;
    while (in.nextMember()) {
        Name name = readName(in);
        if (name.is(kFormat)) {
            Type of = in.begin();
            Name format;
            if (of == Type::kString)
                in.readString(format);
            else
                in.skip(of);
            state.formatOurs = of == Type::kString && format.is(kReportFormatName);
        } else if (name.is(kVersion)) {
            state.version = readScalar(in, false);
        } else if (name.is(kLists)) {
            state.lists = readScalar(in, true);
        } else if (name.is(kFailed)) {
            readFailed(in, state);
        } else if (name.is(kTexts)) {
            readTexts(in, state);
        } else if (name.is(kTotal)) {
            readTotal(in, state);
        } else {
            in.skip(in.begin());
        }
    }
    in.end();
    return verdictOf(state, report);
}

ReadResult readFrom(const JsonBlocks& next, ReadReport& report, const ReportReader* reader) {
    report = ReadReport();
    ReadResult result = ReadResult::kNotAReport;
    try {
        JsonReader in(next, kDeepestNesting);
        result = readReport(in, report, reader);
    } catch (const NotJson&) {
    } catch (const std::exception&) {  // no memory
    }
    if (result == ReadResult::kRead) return result;
    int64_t version = report.version;
    report = ReadReport();
    if (result == ReadResult::kOtherVersion) report.version = version;
    return result;
}

}  // namespace

ReadResult readJsonReport(const std::string& text, ReadReport& report, const ReportReader* reader) {
    bool given = false;
    JsonBlocks next = [&text, &given](const unsigned char*& data, size_t& size) {
        if (given) return false;
        given = true;
        data = reinterpret_cast<const unsigned char*>(text.data());
        size = text.size();
        return true;
    };
    return readFrom(next, report, reader);
}

ReadResult readJsonReport(const JsonBlocks& next, ReadReport& report, const ReportReader* reader) {
    return readFrom(next, report, reader);
}
