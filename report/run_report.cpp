#include "report/run_report.h"

#include "report/html_text.h"
#include "os/file_system.h"
#include "text/path_parts.h"

std::string summaryLink(const std::string& report, const std::string& folder, const std::string& name) {
    String reportFolder = directoryPart(report.c_str());
    std::string page = pathInUtf8(name + ".report.htm");
    if (sameFolder(reportFolder.text() ? reportFolder.text() : "", folder.c_str())) return relativeLink(page);
    return fileLink(pathInUtf8(fullPath(folder.c_str())) + "/" + page);
}
