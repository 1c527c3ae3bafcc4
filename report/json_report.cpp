#include "report/json_report.h"

#include <nlohmann/json.hpp>

#include "report/json_schema.h"

namespace {

using nlohmann::json;
using namespace json_keys;

json figuresOf(const TextProfile& profile) {
    json figures = json::object();
    figures[kBytes] = profile.bytes;
    figures[kTokens] = profile.tokens;
    figures[kTypes] = profile.types;
    json words = json::object();
    for (int c = 0; c < kWordClasses; ++c) {
        figures[kClasses[c]] = {{kTokens, profile.classes[c].tokens}, {kTypes, profile.classes[c].types}};
        // The words come in ascending order, as the object keeps its keys:
        // each goes in at the end, with no search.
        json counts = json::object();
        json::object_t& entries = counts.get_ref<json::object_t&>();
        for (const WordCount& w : profile.words[c]) entries.emplace_hint(entries.end(), w.word, w.count);
        words[kClasses[c]] = std::move(counts);
    }
    figures[kWords] = std::move(words);
    return figures;
}

// A value dumped as the report is: on one line, with no indentation (a
// report of many words is written several times faster so), bytes that are
// not UTF-8 replaced by U+FFFD.
std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// What follows the texts: the total, dumped, and the version.
std::string tailWith(const std::string& total) {
    return std::string("],\"") + kTotal + "\":" + total + ",\"" + kVersion + "\":" + std::to_string(kReportVersion) +
           "}\n";
}

}  // namespace

bool jsonReportHead(const std::string& lists, std::string& out) {
    try {
        out = std::string("{\"") + kFormat + "\":\"" + kReportFormatName + "\",\"" + kLists + "\":" + dumped(json(lists)) +
              ",\"" + kTexts + "\":[";
        return true;
    } catch (const std::exception&) {  // the library's own, or no memory
        out.clear();
        return false;
    }
}

bool jsonTextEntry(const TextProfile& text, std::string& out) {
    try {
        json entry = figuresOf(text);
        entry[kName] = text.name;
        out = dumped(entry);
        return true;
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
}

const char* jsonEntryLead(bool first) { return first ? "" : ","; }

bool jsonReportTail(const TextProfile& total, size_t /*texts*/, std::string& out) {
    try {
        out = tailWith(dumped(figuresOf(total)));
        return true;
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
}

bool jsonReport(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                std::string& out) {
    // The report of one text, whose total is that text: its figures are made
    // once and written twice, with the name and without it.
    if (texts.size() == 1 && &total == &texts.front()) {
        try {
            std::string head;
            if (!jsonReportHead(lists, head)) return false;
            json entry = figuresOf(total);
            entry[kName] = total.name;
            out = head + dumped(entry);
            entry.erase(kName);
            out += tailWith(dumped(entry));
            return true;
        } catch (const std::exception&) {
            out.clear();
            return false;
        }
    }
    std::string piece;
    bool made = jsonReportHead(lists, out);
    for (size_t i = 0; made && i < texts.size(); ++i) {
        made = jsonTextEntry(texts[i], piece);
        out += jsonEntryLead(i == 0);
        out += piece;
    }
    made = made && jsonReportTail(total, texts.size(), piece);
    out += piece;
    if (!made) out.clear();
    return made;
}
