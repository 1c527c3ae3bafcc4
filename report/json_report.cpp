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
        json counts = json::object();
        for (const WordCount& w : profile.words[c]) counts[w.word] = w.count;
        words[kClassKeys[c]] = std::move(counts);
    }
    figures["words"] = std::move(words);
    return figures;
}

// A value dumped as the report is: two spaces an indent, bytes that are not
// UTF-8 replaced by U+FFFD.
std::string dumped(const json& value) { return value.dump(2, ' ', false, json::error_handler_t::replace); }

// A value as it stands `depth` levels deep in the report: each of its lines
// after the first indented by as much more. A string's line feeds are
// escaped, so every line feed of the dump ends a line.
std::string nested(const json& value, int depth) {
    std::string text = dumped(value);
    std::string indent(static_cast<size_t>(2 * depth), ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

}  // namespace

bool jsonReportHead(const std::string& lists, std::string& out) {
    try {
        out = "{\n  \"format\": \"lexorin-profile\",\n  \"lists\": " + dumped(json(lists)) + ",\n  \"texts\": [";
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
        out = nested(entry, 2);
        return true;
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
}

const char* jsonEntryLead(bool first) { return first ? "\n    " : ",\n    "; }

bool jsonReportTail(const TextProfile& total, size_t texts, std::string& out) {
    try {
        out = std::string(texts ? "\n  ]" : "]") + ",\n  \"total\": " + nested(figuresOf(total), 1) +
              ",\n  \"version\": 1\n}\n";
        return true;
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
}

bool jsonReport(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                std::string& out) {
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
