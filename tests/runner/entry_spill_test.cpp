// A worker's report entries: kept and read back in any order, in a scratch
// file beside the report that is made with the first entry only, so that a
// worker without entries holds no descriptor and a full temporary folder
// elsewhere does not matter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <dirent.h>
#include <unistd.h>
#endif

#include "runner/entry_spill.h"
#include "tests/test_files.h"

namespace {

#ifndef _WIN32
// The files this process holds open, by what they reach.
std::vector<std::string> openFiles() {
    std::vector<std::string> files;
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) return files;
    while (dirent* entry = readdir(listing)) {
        char target[4096];
        std::string link = std::string("/proc/self/fd/") + entry->d_name;
        ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0) files.push_back(std::string(target, static_cast<size_t>(n)));
    }
    closedir(listing);
    return files;
}

size_t filesIn(const std::vector<std::string>& files, const std::string& folder) {
    size_t count = 0;
    for (const std::string& file : files)
        if (file.rfind(folder + "/", 0) == 0) ++count;
    return count;
}
#endif

TEST(EntrySpill, EntriesComeBackFromAScratchFileBesideTheReport) {
    ScratchDir dir;
    std::string report = dir.file("report.json");
#ifndef _WIN32
    size_t before = openFiles().size();
#endif
    EntrySpill spill(report);
#ifndef _WIN32
    EXPECT_EQ(openFiles().size(), before);  // nothing kept, nothing open
#endif
    const std::vector<std::string> entries = {"{\"name\":\"a.txt\"}", std::string(100000, 'x'), "", "{}"};
    std::vector<uint64_t> at(entries.size()), size(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        // Handed over in two pieces, as the report writer hands an entry on.
        const std::string& entry = entries[k];
        auto make = [&entry](const ByteSink& out) {
            out(entry.data(), entry.size() / 2);
            out(entry.data() + entry.size() / 2, entry.size() - entry.size() / 2);
            return true;
        };
        ASSERT_TRUE(spill.keep(make, at[k], size[k]));
        EXPECT_EQ(size[k], entry.size());
    }
#ifndef _WIN32
    EXPECT_EQ(filesIn(openFiles(), dir.path()), 1u);
#endif
    for (size_t k = entries.size(); k-- > 0;) {
        std::string back;
        ASSERT_TRUE(spill.read(at[k], size[k], [&back](const char* b, size_t n) { back.append(b, n); }));
        EXPECT_EQ(back, entries[k]);
    }
}

}  // namespace
