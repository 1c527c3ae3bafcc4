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

}  // namespace

bool jsonReport(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                std::string& out) {
    try {
        json report = json::object();
        report["format"] = "lexorin-profile";
        report["version"] = 1;
        report["lists"] = lists;
        json list = json::array();
        for (const TextProfile& text : texts) {
            json entry = figuresOf(text);
            entry["name"] = text.name;
            list.push_back(std::move(entry));
        }
        report["texts"] = std::move(list);
        report["total"] = figuresOf(total);
        out = report.dump(-1, ' ', false, json::error_handler_t::replace);
        out += '\n';
        return true;
    } catch (const std::exception&) {  // the library's own, or no memory
        out.clear();
        return false;
    }
}
