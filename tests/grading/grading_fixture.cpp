/*
 * Each grading call makes its own ScratchDir, writes the input there, runs gradeText on it and
 * copies the outputs into a plain struct while the folder still exists. gradeBytes passes no
 * counted output; gradeCounted passes a callback that copies the counts during the run. Neither
 * checks the result, so callers must.
 */
#include "tests/grading/grading_fixture.h"
#include "text/guarded_files.h"

std::string green(const std::string& word) { return "<font color='#008000'>" + word + "</font>"; }
std::string red(const std::string& word) { return "<font color='#ff0000'>" + word + "</font>"; }

std::string onDisk(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The CR is added without looking at the byte before, so a text that already holds CR LF
        // would come out as CR CR LF; expected texts use bare LF.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

SortedStringList wordList(const std::vector<std::string>& words) {
    SortedStringList list;
    // insertSorted finds the place, so callers may give the words in any order.
    for (const std::string& w : words) list.insertSorted(w.c_str());
    return list;
}

Graded gradeBytes(const std::string& input, const SortedStringList& level4,
                  const SortedStringList& level6, unsigned helpers) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), input);
    Graded g;
    g.result = gradeText(dir.file("in.txt").c_str(), dir.file("l4.txt").c_str(),
                         dir.file("l6.txt").c_str(), dir.file("other.txt").c_str(),
                         dir.file("page.htm").c_str(), level4, level6, WordListFiles(), nullptr, helpers);
    g.level4 = readBytes(dir.file("l4.txt"));
    g.level6 = readBytes(dir.file("l6.txt"));
    g.other = readBytes(dir.file("other.txt"));
    g.page = readBytes(dir.file("page.htm"));
    return g;
}

CountedRun gradeCounted(const std::string& input, const SortedStringList& level4,
                        const SortedStringList& level6, unsigned helpers) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), input);
    CountedRun run;
    // Named so that the characters given to counted.path last until gradeText returns.
    std::string countsPath = dir.file("counts.txt");
    CountedOutput counted;
    counted.path = countsPath.c_str();
    counted.write = [&run](TextWriter& file, const TextCounts& counts) {
        run.bytes = counts.bytes;
        for (int c = 0; c < 3; ++c)
            for (const WordView& w : counts.words[c]) run.words[c].push_back({std::string(w.bytes, w.length), w.count});
        // Walks the words of kOther in the same order as above, so capitals[i] belongs to
        // words[kOther][i].
        for (const WordView& w : counts.words[kOther]) run.capitals.push_back({std::string(w.bytes, w.length), w.capitals});
        file.write("made\n");
        return true;
    };
    run.result = gradeText(dir.file("in.txt").c_str(), dir.file("l4.txt").c_str(), dir.file("l6.txt").c_str(),
                           dir.file("other.txt").c_str(), dir.file("page.htm").c_str(), level4, level6,
                           WordListFiles(), &counted,
                           helpers);
    run.written = readBytes(countsPath);
    return run;
}
