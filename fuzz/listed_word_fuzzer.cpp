// isListedWord on arbitrary words and lists. The input's last line is the word,
// the lines before it the list. The lookup tries the word first and at most
// five forms in all, each made from the word's own bytes; it stops at the
// first form found; its answer is whether the list holds any of the forms (asked
// here by a plain scan, not by findWord); and it leaves the word as it was.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "grading/listed_word.h"
#include "text/string_list.h"

namespace {

struct Recorder {
    std::vector<std::string> forms;
    size_t acceptAt;  // the lookup that answers yes; beyond the end for none
};

bool record(const char* candidate, void* context) {
    Recorder& recorder = *static_cast<Recorder*>(context);
    recorder.forms.push_back(candidate ? candidate : "");  // null is the empty text
    return recorder.forms.size() == recorder.acceptAt + 1;
}

bool listHolds(const std::vector<std::string>& entries, const std::string& form) {
    for (const std::string& entry : entries)
        if (entry == form) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bytes = bytes.substr(0, bytes.find('\0'));  // words and entries are C texts
    size_t lastLine = bytes.rfind('\n');
    std::string word = lastLine == std::string::npos ? bytes : bytes.substr(lastLine + 1);
    std::vector<std::string> entries;
    SortedStringList list;
    for (size_t start = 0; lastLine != std::string::npos && start <= lastLine;) {
        size_t end = bytes.find('\n', start);
        entries.push_back(bytes.substr(start, end - start));
        list.insertSorted(entries.back().c_str());
        start = end + 1;
    }

    Recorder all{{}, static_cast<size_t>(-1)};
    FUZZ_CHECK(!tryBaseForms(word.c_str(), record, &all));
    FUZZ_CHECK(!all.forms.empty() && all.forms.size() <= 5);
    FUZZ_CHECK(all.forms[0] == word);
    bool anyListed = false;
    for (const std::string& form : all.forms) {
        FUZZ_CHECK(word.empty() || !form.empty());
        FUZZ_CHECK(form.size() + 4 >= word.size() && form.size() <= word.size() + 1);
        // All but the last two bytes of a form are the word's own.
        size_t kept = form.size() < 2 ? 0 : form.size() - 2;
        FUZZ_CHECK(word.compare(0, kept, form, 0, kept) == 0);
        anyListed = anyListed || listHolds(entries, form);
    }

    std::string before = word;
    FUZZ_CHECK(isListedWord(word.c_str(), list) == anyListed);
    FUZZ_CHECK(word == before);

    // The series is fixed, and it ends at the form that is accepted.
    for (size_t k = 0; k < all.forms.size(); ++k) {
        Recorder stop{{}, k};
        FUZZ_CHECK(tryBaseForms(word.c_str(), record, &stop));
        FUZZ_CHECK(stop.forms.size() == k + 1);
        FUZZ_CHECK(std::equal(stop.forms.begin(), stop.forms.end(), all.forms.begin()));
    }
    return 0;
}
