// Loading a word list from arbitrary file bytes: the list holds exactly the
// entries the file format gives, sorted, together with what it held before,
// and findWord finds the first copy of every entry and nothing else.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tests/reference_model.h"
#include "text/word_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    file.setBytes(data, size);

    SortedStringList list;
    list.append("m");  // loading adds to what the list holds and sorts the whole
    FUZZ_CHECK(loadWordList(list, file.path()));

    std::vector<std::string> expected =
        reference::wordListEntries(std::string(reinterpret_cast<const char*>(data), size));
    expected.insert(std::upper_bound(expected.begin(), expected.end(), "m"), "m");
    FUZZ_CHECK(list.count == expected.size());
    for (uint32_t i = 0; i < list.count; ++i) {
        const char* entry = list.at(i)->text();
        FUZZ_CHECK(expected[i] == (entry ? entry : ""));
    }

    std::set<std::string> present(expected.begin(), expected.end());
    for (const std::string& entry : present) {
        int index = findWord(entry.c_str(), list);
        FUZZ_CHECK(index >= 0 && expected[static_cast<size_t>(index)] == entry);
        FUZZ_CHECK(index == 0 || expected[static_cast<size_t>(index) - 1] != entry);
        // Texts next to an entry in the order, present or not.
        for (char extra : {'\x01', 'a', '\xff'}) {
            std::string probe = entry + extra;
            FUZZ_CHECK((findWord(probe.c_str(), list) >= 0) == (present.count(probe) == 1));
        }
    }
    return 0;
}
