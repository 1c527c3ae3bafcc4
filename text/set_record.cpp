/*
 * Turns a list of renames into text and back, writes that text to a file, and carries out the
 * renames of such a file found later. Parsing moves one position through the text, each reader
 * leaving it just past the stop it took, so fields must be read in the order setRecordText writes
 * them. finishSet checks every entry before it touches a file and removes the record last, so that
 * if it is interrupted it can be run again.
 */
#include "text/set_record.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "os/file_replacement_platform.h"
#include "os/file_system.h"
#include "text/whole_file.h"

using namespace replacement;

namespace {

const char kHeader[] = "lexorin-set 1\n";
const char kEnd[] = "end\n";

std::string hex(uint64_t value) {
    // Sixteen digits hold any 64-bit value; the seventeenth byte is the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// Reads a number in `base` that ends at `stop`, and the stop.
bool readNumber(const std::string& text, size_t& at, int base, char stop, uint64_t& value) {
    const char* start = text.c_str() + at;
    char* end;
    // A number too large comes back as the greatest value, which readName then refuses as a
    // length.
    value = std::strtoull(start, &end, base);
    // No sign, no space: strtoull would take them.
    bool digit = base == 16 ? std::isxdigit(static_cast<unsigned char>(*start)) : std::isdigit(static_cast<unsigned char>(*start));
    if (!digit || end == start || *end != stop) return false;
    // With "1f " and a space as stop, two digits and the stop are passed: `at` grows by 3.
    at += static_cast<size_t>(end - start) + 1;
    return true;
}

// LENGTH:NAME, then `stop`.
bool readName(const std::string& text, size_t& at, char stop, std::string& name) {
    uint64_t length;
    // The length is held against what remains, not added to `at`, as a huge one would overflow
    // that sum.
    if (!readNumber(text, at, 10, ':', length) || length == 0 || length > text.size() - at) return false;
    name = text.substr(at, static_cast<size_t>(length));
    at += static_cast<size_t>(length);
    if (at >= text.size() || text[at] != stop) return false;
    ++at;
    return true;
}

}  // namespace

std::string setRecordText(const std::vector<SetEntry>& entries) {
    std::string text = kHeader;
    for (const SetEntry& entry : entries)
        text += hex(entry.identity.volume) + " " + hex(entry.identity.index) + " " +
                std::to_string(entry.temporary.size()) + ":" + entry.temporary + " " +
                std::to_string(entry.target.size()) + ":" + entry.target + "\n";
    return text + kEnd;
}

bool readSetRecord(const std::string& text, std::vector<SetEntry>& entries) {
    entries.clear();
    const std::string header = kHeader, end = kEnd;
    if (text.compare(0, header.size(), header) != 0) return false;
    size_t at = header.size();
    // No entry can be taken for the end line: "e" is a hexadecimal digit, but "n" is not.
    while (at < text.size() && text.compare(at, end.size(), end) != 0) {
        SetEntry entry;
        if (!readNumber(text, at, 16, ' ', entry.identity.volume) || !readNumber(text, at, 16, ' ', entry.identity.index) ||
            !readName(text, at, ' ', entry.temporary) || !readName(text, at, '\n', entry.target))
            return false;
        entries.push_back(entry);
    }
    // Text that stops without the end line, or goes on after it, is refused here; `entries` then
    // still holds what was read.
    return at + end.size() == text.size();
}

bool writeSetRecord(const std::string& path, const std::vector<SetEntry>& entries) {
    if (!createNew(path, std::string())) return false;
    std::string text = setRecordText(entries);
    std::FILE* file = openMadeFile(path.c_str());
    bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the disk only at the close, so a failure there counts as a failed
    // write.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) removeFile(path.c_str());
    return written;
}

// A name in the folder itself: none that leads into another folder or drive.
bool inFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && folderOf(name).empty();
}

bool finishSet(const std::string& folder, const std::string& name, const std::string& run) {
    std::string record = joined(folder, name), text;
    if (!readWholeFile(record, text)) return false;
    std::vector<SetEntry> entries;
    // Only the run's own temporary files, each renamed within the folder:
    // whoever may write into the folder cannot have a file put elsewhere.
    bool sound = readSetRecord(text, entries);
    for (const SetEntry& entry : entries)
        sound = sound && inFolder(entry.temporary) && inFolder(entry.target) &&
                entry.temporary.find("lexorin-temp-" + run + "-") != std::string::npos;
    // An unsound record skips the renames and leaves its temporary files alone; only the record
    // goes.
    if (sound) {
        for (const SetEntry& entry : entries) {
            std::string temporary = joined(folder, entry.temporary);
            FileIdentity now;
            // After an exchange the temporary name holds the old target, and renaming that would
            // bring the old contents back.
            if (identifyPath(temporary.c_str(), now) && now == entry.identity)
                renameOver(temporary, joined(folder, entry.target));
            else
                removeFile(temporary.c_str());
        }
    }
    removeFile(record.c_str());
    return true;
}
