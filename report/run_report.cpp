#include "report/run_report.h"

#include "report/html_text.h"
#include "os/file_system.h"
#include "os/paths.h"
#include "text/path_parts.h"

namespace {

// The folder that holds the one at the full path `path`, or empty at the root,
// which keeps its separator ("/", "C:\"): without it a drive's name would
// mean its current folder.
std::string parentOf(const std::string& path) {
    size_t end = path.find_last_of(kFolderEnds);
    if (end == std::string::npos) return std::string();
    std::string parent = path.substr(0, end);
    if (parent.empty() || parent.back() == ':') parent = path.substr(0, end + 1);
    return parent == path ? std::string() : parent;
}

}  // namespace

std::string summaryLink(const std::string& report, const std::string& folder, const std::string& name) {
    String reportFolder = directoryPart(report.c_str());
    std::string page = name + ".report.htm";
    std::string from = fullPath(reportFolder.text() ? reportFolder.text() : "");
    std::string to = fullPath(folder.c_str());
    // Up from the page's folder to the nearest one that holds DIR, asked of
    // the file system (so case and spelling do not matter), then down to DIR.
    std::string up;
    for (std::string above = from; !above.empty(); above = parentOf(above), up += "../") {
        std::string down;
        for (std::string below = to; !below.empty(); below = parentOf(below)) {
            if (sameFolder(above.c_str(), below.c_str())) return relativeLink(pathInUtf8(up + down + page));
            down = below.substr(below.find_last_of(kFolderEnds) + 1) + "/" + down;
        }
    }
    return fileLink(pathInUtf8(to) + "/" + pathInUtf8(page));
}
