#include "report/merge_reports.h"

#include <nlohmann/json.hpp>

#include "report/json_schema.h"

namespace {

using nlohmann::json;
using namespace json_keys;

bool isCount(const json& value) { return value.is_number_unsigned(); }

// The figures the report states must be those its words give.
bool figuresAgree(const json& stated, const TextProfile& profile) {
    if (stated.value(kTokens, json()) != profile.tokens || stated.value(kTypes, json()) != profile.types)
        return false;
    for (int c = 0; c < kWordClasses; ++c) {
        const json& figures = stated.value(kClasses[c], json());
        if (!figures.is_object() || figures.value(kTokens, json()) != profile.classes[c].tokens ||
            figures.value(kTypes, json()) != profile.classes[c].types)
            return false;
    }
    const json& names = stated.value(kNames, json());
    return names.is_object() && names.value(kTokens, json()) == profile.names.tokens &&
           names.value(kTypes, json()) == profile.names.types;
}

// The names, each an other word with its count, and the headwords of the
// level-6 and other words that are not their own.
bool readNamesAndHeadwords(const json& words, const json& headwords, std::vector<WordCount> (&lists)[kWordClasses]) {
    const json& names = words.value(kNames, json());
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
        const json& of = headwords.value(kClasses[c], json());
        if (!of.is_object()) return false;
        for (WordCount& w : lists[c]) w.headword = w.word;
        size_t k = 0;
        for (auto word = of.begin(); word != of.end(); ++word) {
            while (k < lists[c].size() && lists[c][k].word < word.key()) ++k;
            if (k == lists[c].size() || lists[c][k].word != word.key() || !word.value().is_string()) return false;
            lists[c][k].headword = word.value().get<std::string>();
        }
    }
    return true;
}

// One text, or a total (which has no name).
bool readProfile(const json& entry, bool named, TextProfile& profile) {
    if (!entry.is_object()) return false;
    std::string name;
    if (named) {
        const json& given = entry.value(kName, json());
        if (!given.is_string()) return false;
        name = given.get<std::string>();
    }
    const json& bytes = entry.value(kBytes, json());
    const json& words = entry.value(kWords, json());
    if (!isCount(bytes) || !words.is_object()) return false;
    std::vector<WordCount> lists[kWordClasses];
    for (int c = 0; c < kWordClasses; ++c) {
        const json& counts = words.value(kClasses[c], json());
        if (!counts.is_object()) return false;
        // The library keeps an object's keys in ascending byte order, the
        // order a profile keeps its words in.
        for (auto word = counts.begin(); word != counts.end(); ++word) {
            if (!isCount(word.value())) return false;
            lists[c].push_back({word.key(), word.value().get<uint64_t>()});
        }
    }
    if (!readNamesAndHeadwords(words, entry.value(kHeadwords, json()), lists)) return false;
    profile = profileOfWords(name, bytes.get<uint64_t>(), lists);
    return figuresAgree(entry, profile);
}

bool readParsed(const json& parsed, ReadReport& report) {
    if (!parsed.is_object() || parsed.value(kFormat, json()) != kReportFormatName ||
        parsed.value(kVersion, json()) != kReportVersion)
        return false;
    const json& lists = parsed.value(kLists, json());
    const json& texts = parsed.value(kTexts, json());
    if (!lists.is_string() || !texts.is_array()) return false;
    report.lists = lists.get<std::string>();
    TextProfile total;
    for (const json& entry : texts) {
        TextProfile profile;
        if (!readProfile(entry, true, profile)) return false;
        addToTotal(total, profile);
        report.texts.push_back(std::move(profile));
    }
    // The total is made anew when merged; the one stated must still be the
    // sum of the texts, or the report is not what it says.
    TextProfile stated;
    if (!readProfile(parsed.value(kTotal, json()), false, stated)) return false;
    for (int c = 0; c < kWordClasses; ++c) {
        if (stated.words[c].size() != total.words[c].size()) return false;
        for (size_t k = 0; k < total.words[c].size(); ++k)
            if (stated.words[c][k].word != total.words[c][k].word || stated.words[c][k].count != total.words[c][k].count ||
                stated.words[c][k].name != total.words[c][k].name)
                return false;
    }
    return stated.bytes == total.bytes;
}

}  // namespace

bool readJsonReport(const std::string& text, ReadReport& report) {
    report = ReadReport();
    try {
        return readParsed(json::parse(text, nullptr, false), report);
    } catch (const std::exception&) {  // the library's own, or no memory
        report = ReadReport();
        return false;
    }
}

int64_t reportVersionOf(const std::string& text) {
    try {
        json parsed = json::parse(text, nullptr, false);
        if (!parsed.is_object() || parsed.value(kFormat, json()) != kReportFormatName) return -1;
        const json& version = parsed.value(kVersion, json());
        return version.is_number_unsigned() ? version.get<int64_t>() : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool mergeReports(std::vector<ReadReport>& reports, std::vector<TextProfile>& texts, TextProfile& total,
                  size_t& mismatch) {
    texts.clear();
    total = TextProfile();
    for (size_t r = 0; r < reports.size(); ++r) {
        if (reports[r].lists != reports[0].lists) {
            mismatch = r;
            return false;
        }
    }
    for (ReadReport& report : reports) {
        for (TextProfile& text : report.texts) {
            addToTotal(total, text);
            texts.push_back(std::move(text));
        }
    }
    return true;
}
