#include "report/json_report.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const char* const kClassKeys[kWordClasses] = {"level4", "level6", "other"};

json figuresOf(const TextProfile& profile) {
    json figures = json::object();
    figures["bytes"] = profile.bytes;
    figures["tokens"] = profile.tokens;
    figures["types"] = profile.types;
    json words = json::object();
    for (int c = 0; c < kWordClasses; ++c) {
        figures[kClassKeys[c]] = {{"tokens", profile.classes[c].tokens},
                                  {"types", profile.classes[c].types}};
        // The words come in ascending order, as the object keeps its keys:
        // each goes in at the end, with no search.
        json counts = json::object();
        json::object_t& entries = counts.get_ref<json::object_t&>();
        for (const WordCount& w : profile.words[c]) entries.emplace_hint(entries.end(), w.word, w.count);
        words[kClassKeys[c]] = std::move(counts);
    }
    figures["words"] = std::move(words);
    return figures;
}

// A value dumped as the report is: on one line, with no indentation (a
// report of many words is written several times faster so), bytes that are
// not UTF-8 replaced by U+FFFD.
std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// What follows the texts: the total, dumped, and the version.
std::string tailWith(const std::string& total) { return "],\"total\":" + total + ",\"version\":1}\n"; }

}  // namespace

bool jsonReportHead(const std::string& lists, std::string& out) {
    try {
        out = "{\"format\":\"lexorin-profile\",\"lists\":" + dumped(json(lists)) + ",\"texts\":[";
        return true;
    } catch (const std::exception&) {  // the library's own, or no memory
        out.clear();
        return false;
    }
}

bool jsonTextEntry(const TextProfile& text, std::string& out) {
    try {
        json entry = figuresOf(text);
        entry["name"] = text.name;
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
            entry["name"] = total.name;
            out = head + dumped(entry);
            entry.erase("name");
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
