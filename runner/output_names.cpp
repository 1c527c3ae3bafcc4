#include "runner/output_names.h"

#include <unordered_set>

#include "os/paths.h"

namespace {

std::string foldedCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// A name ends at any byte that the system reads as the end of a folder
// (kFolderEnds: on Windows both slashes and a drive's colon). This is not the
// classic run's split (fileNamePart, at the backslash alone, which the classic
// run's messages and the reports' text names keep): NAME becomes part of a
// path in DIR, so every byte that Windows would read as leading into another
// folder or drive ("a/b.txt", "C:b.txt") must end the folder here, or an
// output would land outside DIR.
std::string baseNameOf(const std::string& path) {
    size_t end = path.find_last_of(kFolderEnds);
    std::string name = end == std::string::npos ? path : path.substr(end + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::vector<std::string> outputNames(const std::vector<std::string>& inputs, bool reportPages) {
    std::vector<std::string> names;
    names.reserve(inputs.size());
    std::unordered_set<std::string> taken;
    auto isTaken = [&](const std::string& name) {
        return taken.count(foldedCase(name)) || (reportPages && taken.count(foldedCase(name + ".report")));
    };
    for (const std::string& input : inputs) {
        std::string name = baseNameOf(input);
        if (isTaken(name)) {
            std::string base = name;
            for (size_t k = 2; isTaken(name); ++k) name = base + "-" + std::to_string(k);
        }
        taken.insert(foldedCase(name));
        if (reportPages) taken.insert(foldedCase(name + ".report"));
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> outputPathsOf(const std::string& folder, const std::string& name) {
    std::string stem = folder;
    if (!stem.empty() && stem.find_last_of(kFolderEnds) != stem.size() - 1) stem += kPathSeparator;
    stem += name;
    return {stem + ".level4.txt", stem + ".level6.txt", stem + ".other.txt", stem + ".htm"};
}

std::string reportPagePathOf(const std::string& folder, const std::string& name) {
    std::string page = outputPathsOf(folder, name)[3];
    return page.insert(page.size() - 4, ".report");
}
