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
            if (stated.words[c][k].word != total.words[c][k].word || stated.words[c][k].count != total.words[c][k].count)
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
