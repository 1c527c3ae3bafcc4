/*
 * Gives a test a folder of its own under the system's temporary folder, and reads and writes whole
 * files as plain bytes. The folder lasts as long as its ScratchDir object, so paths made with
 * file() are of no use after it. Reads report no errors: a missing file comes back as the empty
 * string, so fileExists has to be asked where the difference matters.
 */
#include "tests/test_files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        fs::path candidate = fs::temp_directory_path() / ("lexorin-test-" + std::to_string(random()));
        std::error_code error;
        // False without an error when the name is taken, so the loop draws another number and the
        // folder is sure to be new.
        if (fs::create_directory(candidate, error)) {
            m_path = candidate.string();
            return;
        }
    }
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    // Without the owner's rights remove_all could not empty a folder that a test had locked.
    // Failures go into error, as a destructor must not throw.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path, error);
}

std::string ScratchDir::file(const std::string& name) const {
    return (fs::path(m_path) / name).string();
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string sourcePath(const std::string& relative) {
    return (fs::path(LEXORIN_SOURCE_DIR) / relative).string();
}

std::string utf16Of(const std::string& utf8, bool bigEndian) {
    std::string out;
    auto unit = [&out, bigEndian](uint32_t u) {
        char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (size_t at = 0; at < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[at]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's share of the bits: for length 3 it is 0x7F >> 3 = 0x0F,
        // so E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
        at += length;
        if (c < 0x10000) {
            unit(c);
        } else {
            // A surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give 0xD83D and lower
            // ten 0xDE00.
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
