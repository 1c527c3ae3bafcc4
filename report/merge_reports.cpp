#include "report/merge_reports.h"

#include <functional>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "report/json_schema.h"

namespace {

using nlohmann::json;
using namespace json_keys;

// The report, a text or the total, its words, a class's words: four objects
// deep, and a count in them. "failed" goes two deep.
const int kDeepestValue = 4;

struct TooDeep {};
// A report of this format but of another version: `version` is its own.
struct OtherVersion {
    int64_t version;
};
struct TooLarge {};

bool isCount(const json& value) { return value.is_number_unsigned(); }

// A member of an object, or null when there is none, without a copy (the
// library's value() copies: the words of every text twice over).
const json& member(const json& object, const char* key) {
    static const json kNone;
    auto found = object.find(key);
    return found == object.end() ? kNone : *found;
}

// The figures the report states must be those its words give.
bool figuresAgree(const json& stated, const TextProfile& profile) {
    if (member(stated, kTokens) != profile.tokens || member(stated, kTypes) != profile.types)
        return false;
    for (int c = 0; c < kWordClasses; ++c) {
        const json& figures = member(stated, kClasses[c]);
        if (!figures.is_object() || member(figures, kTokens) != profile.classes[c].tokens ||
            member(figures, kTypes) != profile.classes[c].types)
            return false;
    }
    const json& names = member(stated, kNames);
    return names.is_object() && member(names, kTokens) == profile.names.tokens &&
           member(names, kTypes) == profile.names.types;
}

// The names, each an other word with its count, and the headwords of the
// level-6 and other words that are not their own.
bool readNamesAndHeadwords(const json& words, const json& headwords, WordStore& store,
                           std::vector<WordCount> (&lists)[kWordClasses]) {
    const json& names = member(words, kNames);
    if (!names.is_object() || !headwords.is_object()) return false;
    std::vector<WordCount>& other = lists[kOther];
    size_t at = 0;
    for (auto name = names.begin(); name != names.end(); ++name) {
        while (at < other.size() && other[at].word < name.key()) ++at;
        if (at == other.size() || other[at].word != name.key() || name.value() != other[at].count) return false;
        other[at].name = true;
    }
    // A word that is not there is its own headword.
    for (int c : {kLevel6, kOther}) {
        const json& of = member(headwords, kClasses[c]);
        if (!of.is_object()) return false;
        for (WordCount& w : lists[c]) w.headword = w.word;
        size_t k = 0;
        for (auto word = of.begin(); word != of.end(); ++word) {
            while (k < lists[c].size() && lists[c][k].word < word.key()) ++k;
            if (k == lists[c].size() || lists[c][k].word != word.key() || !word.value().is_string()) return false;
            lists[c][k].headword = store.keep(std::string_view(word.value().get_ref<const std::string&>()));
        }
    }
    return true;
}

// One text, or a total (which has no name). Its words are moved out of the
// parsed report (which loses them) into `store`.
bool readProfile(json& entry, bool named, const std::shared_ptr<WordStore>& store, TextProfile& profile) {
    if (!entry.is_object()) return false;
    std::string name;
    if (named) {
        const json& given = member(entry, kName);
        if (!given.is_string()) return false;
        name = given.get<std::string>();
    }
    const json& bytes = member(entry, kBytes);
    auto words = entry.find(kWords);
    if (!isCount(bytes) || words == entry.end() || !words->is_object()) return false;
    std::vector<WordCount> lists[kWordClasses];
    for (int c = 0; c < kWordClasses; ++c) {
        auto counts = words->find(kClasses[c]);
        if (counts == words->end() || !counts->is_object()) return false;
        // The library keeps an object's keys in ascending byte order, the
        // order a profile keeps its words in. Each word is taken out of it
        // as it is read: its bytes move, never copied, and the parsed
        // report shrinks as the profile grows.
        json::object_t& object = counts->get_ref<json::object_t&>();
        lists[c].reserve(object.size());
        while (!object.empty()) {
            auto word = object.extract(object.begin());
            if (!isCount(word.mapped())) return false;
            lists[c].push_back({store->keep(std::move(word.key())), word.mapped().get<uint64_t>()});
        }
    }
    if (!readNamesAndHeadwords(*words, member(entry, kHeadwords), *store, lists)) return false;
    if (!countsFit(lists)) throw TooLarge();
    profile = profileOfWords(name, bytes.get<uint64_t>(), lists, store);
    return figuresAgree(entry, profile);
}

bool readFailed(const json& failed, std::vector<FailedText>& texts) {
    if (failed.is_null()) return true;  // every text was graded
    if (!failed.is_array()) return false;
    for (const json& entry : failed) {
        if (!entry.is_object()) return false;
        const json& name = member(entry, kName);
        const json& reason = member(entry, kReason);
        if (!name.is_string() || !reason.is_string()) return false;
        texts.push_back({name.get<std::string>(), name.get<std::string>(), reason.get<std::string>()});
    }
    return true;
}

bool readParsed(json& parsed, ReadReport& report) {
    if (!parsed.is_object() || member(parsed, kFormat) != kReportFormatName) return false;
    const json& version = member(parsed, kVersion);
    if (version != kReportVersion) {
        if (version.is_number_unsigned()) throw OtherVersion{version.get<int64_t>()};
        return false;
    }
    const json& lists = member(parsed, kLists);
    auto texts = parsed.find(kTexts);
    if (!lists.is_string() || texts == parsed.end() || !texts->is_array()) return false;
    report.lists = lists.get<std::string>();
    if (!readFailed(member(parsed, kFailed), report.failed)) return false;
    report.texts.reserve(texts->size());
    // One store keeps the words of all the texts read from the report.
    auto store = std::make_shared<WordStore>();
    for (json& entry : *texts) {
        TextProfile profile;
        if (!readProfile(entry, true, store, profile)) return false;
        report.texts.push_back(std::move(profile));
    }
    // The total is made anew when merged; the one stated must still be the
    // sum of the texts, or the report is not what it says.
    std::vector<const TextProfile*> all;
    for (const TextProfile& text : report.texts) all.push_back(&text);
    TextProfile total, stated;
    if (!totalOf(all, total)) throw TooLarge();
    // The total stated is compared and let go: its words in a store of its own.
    auto statedTotal = parsed.find(kTotal);
    if (statedTotal == parsed.end() || !readProfile(*statedTotal, false, std::make_shared<WordStore>(), stated))
        return false;
    for (int c = 0; c < kWordClasses; ++c) {
        if (stated.words[c].size() != total.words[c].size()) return false;
        for (size_t k = 0; k < total.words[c].size(); ++k)
            if (stated.words[c][k].word != total.words[c][k].word || stated.words[c][k].count != total.words[c][k].count ||
                stated.words[c][k].name != total.words[c][k].name)
                return false;
    }
    return stated.bytes == total.bytes;
}

// The bytes that a function gives one at a time, as the parse takes them.
class ByteIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    ByteIterator() = default;  // the end
    explicit ByteIterator(const std::function<int()>& next) : m_next(&next) { ++*this; }
    char operator*() const { return static_cast<char>(m_byte); }
    ByteIterator& operator++() {
        m_byte = (*m_next)();
        if (m_byte < 0) m_next = nullptr;
        return *this;
    }
    bool operator==(const ByteIterator& other) const { return (m_next == nullptr) == (other.m_next == nullptr); }
    bool operator!=(const ByteIterator& other) const { return !(*this == other); }

private:
    const std::function<int()>* m_next = nullptr;
    int m_byte = -1;
};

// The parsed report, made as the library's parse makes it but for two
// things: the parse stops at the first value deeper than any the format has
// (a file of nothing but "[" would otherwise cost memory with every byte),
// and each key and string is moved out of the parse into its place, never
// copied (a word may be as long as its text: the library's own would hold
// it two or three times over for a moment).
class ReportBuilder {
public:
    explicit ReportBuilder(json& root) : m_root(root) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(json::number_integer_t value) { return add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return add(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(value); }
    bool string(json::string_t& value) { return add(std::move(value)); }
    bool binary(json::binary_t& value) { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool key(json::string_t& key) {
        m_key = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // The value in its place: the whole, the next of an array, or the
    // member of an object under the last key.
    json* place(json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.get_ref<json::array_t&>().push_back(std::move(value));
            return &parent.get_ref<json::array_t&>().back();
        }
        json& member = parent.get_ref<json::object_t&>()[std::move(m_key)];
        member = std::move(value);
        return &member;
    }
    bool add(json value) {
        place(std::move(value));
        return true;
    }
    bool open(json value) {
        if (m_open.size() > static_cast<size_t>(kDeepestValue)) throw TooDeep();
        m_open.push_back(place(std::move(value)));
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }

    json& m_root;
    std::vector<json*> m_open;  // the arrays and objects not yet closed, the innermost last
    json::string_t m_key;
};

// The report parsed from bytes from `first` to `last`; a value that is
// discarded (no object) when they are no JSON.
template <typename Iterator>
json parsed(Iterator first, Iterator last) {
    json root;
    ReportBuilder builder(root);
    if (!json::sax_parse(first, last, &builder)) return json(json::value_t::discarded);
    return root;
}

// The report that `parse` gives.
template <typename Parse>
ReadResult readReport(const Parse& parse, ReadReport& report) {
    report = ReadReport();
    try {
        json parsed = parse();
        if (readParsed(parsed, report)) return ReadResult::kRead;
    } catch (const TooLarge&) {
        report = ReadReport();
        return ReadResult::kTooLarge;
    } catch (const OtherVersion& other) {
        report = ReadReport();
        report.version = other.version;
        return ReadResult::kOtherVersion;
    } catch (const TooDeep&) {
    } catch (const std::exception&) {  // the library's own, or no memory
    }
    report = ReadReport();
    return ReadResult::kNotAReport;
}

}  // namespace

ReadResult readJsonReport(const std::string& text, ReadReport& report) {
    return readReport([&text] { return parsed(text.begin(), text.end()); }, report);
}

ReadResult readJsonReport(const std::function<int()>& next, ReadReport& report) {
    return readReport([&next] { return parsed(ByteIterator(next), ByteIterator()); }, report);
}

MergeResult mergeReports(std::vector<ReadReport>& reports, const std::string& lists, MergedReport& merged,
                         size_t& refused) {
    merged = MergedReport();
    for (size_t r = 0; r < reports.size(); ++r) {
        if (reports[r].lists != lists) {
            refused = r;
            return MergeResult::kOtherLists;
        }
    }
    for (ReadReport& report : reports) {
        for (TextProfile& text : report.texts) merged.texts.push_back(std::move(text));
        for (FailedText& text : report.failed) merged.failed.push_back(std::move(text));
    }
    std::vector<const TextProfile*> all;
    all.reserve(merged.texts.size());
    for (const TextProfile& text : merged.texts) all.push_back(&text);
    if (!totalOf(all, merged.total)) {
        merged = MergedReport();
        return MergeResult::kTooLarge;
    }
    return MergeResult::kMerged;
}
