#include "app/word_lists.h"

#include "text/path_parts.h"
#include "text/word_list.h"

namespace {

String pathBeside(const String& directory, const char* name) {
    String path = directory;
    path += kPathSeparator;
    path += name;
    return path;
}

}  // namespace

// The files of lists that loaded go with the lists: no run may write over
// the lists it grades against.
bool loadWordListsFrom(const String& directory, SortedStringList& level4, SortedStringList& level6,
                       WordListFiles& files) {
    String level4Path = pathBeside(directory, "Grade_4.txt");
    String level6Path = pathBeside(directory, "Grade_6.txt");
    if (loadWordList(level4, level4Path.text()) && loadWordList(level6, level6Path.text())) {
        files = WordListFiles({level4Path.text(), level6Path.text()});
        return true;
    }
    level4.removeAll();
    level6.removeAll();
    return false;
}

bool loadLadderFrom(const String& directory, Ladder& ladder, std::string& path) {
    path = pathBeside(directory, kLadderFileName).text();
    return ladder.load(path);
}
