/*
 * Turns a run's counts and elapsed seconds into one line of text: the share done gives the time
 * left, the bytes done give the rate, and both go with the counts into a string-table format.
 */
#include "app/progress_line.h"

#include <cstdio>

#include "app/fill_in.h"
#include "app/string_table.h"

namespace {

std::string mebibytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", bytes / (1024.0 * 1024.0));
    return text;
}

// H:MM:SS, or M:SS under an hour; unknown before anything is done.
std::string clockTime(double seconds) {
    // Negated so that NaN fails it too; progressLine passes -1 while nothing is done.
    if (!(seconds >= 0) || seconds > 1e8) return "--:--";
    // Rounded before it is split, so 59.6 becomes 60 and shows as 1:00.
    unsigned long whole = static_cast<unsigned long>(seconds + 0.5);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lu:%02lu:%02lu", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lu:%02lu", whole / 60, whole % 60);
    return text;
}

}  // namespace

std::string progressLine(const Shell& shell, const RunProgress& progress, double seconds) {
    // Without sizes (pipes only), the share done is counted in texts.
    double done = progress.bytesAll
                      ? static_cast<double>(progress.bytesDone) / static_cast<double>(progress.bytesAll)
                      : progress.textsAll ? static_cast<double>(progress.textsDone) / progress.textsAll : 1;
    // Assumes the pace so far holds: 30 seconds for a quarter leave 30 * 0.75 / 0.25 = 90, shown
    // as 1:30.
    double left = done > 0 ? seconds * (1 - done) / done : -1;
    double rate = seconds > 0 ? static_cast<double>(progress.bytesDone) / seconds : 0;
    String format = loadStringResource(kProgressLine, shell.instance);
    return fillIn(format.text(), {std::to_string(progress.textsDone), std::to_string(progress.textsAll),
                                  mebibytes(static_cast<double>(progress.bytesDone)),
                                  mebibytes(static_cast<double>(progress.bytesAll)), mebibytes(rate),
                                  clockTime(left)});
}
