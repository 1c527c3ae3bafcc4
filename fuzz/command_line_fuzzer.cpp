// Splitting arbitrary command lines. The raw line gives tokens without any
// double quote, no more bytes than it had, and empty tokens only where a "/"
// or a closing quote made one. And the argument vector of a POSIX start comes
// back from the POSIX side as its tokens, argument for argument.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/platform.h"
#include "app/posix/posix_arguments.h"
#include "fuzz/fuzz_support.h"

namespace {

std::vector<std::string> texts(const StringList& list) {
    std::vector<std::string> out;
    for (uint32_t i = 0; i < list.count; ++i) out.push_back(list.at(i)->text() ? list.at(i)->text() : "");
    return out;
}

void checkRawLine(const std::string& line) {
    std::vector<std::string> tokens = texts(splitCommandLine(line.c_str()));
    size_t bytes = 0;
    size_t empty = 0;
    size_t makers = 0;  // bytes that can close a token even when it is empty
    for (char b : line) makers += b == '/' || b == '"';
    for (const std::string& token : tokens) {
        FUZZ_CHECK(token.find('"') == std::string::npos);
        bytes += token.size();
        empty += token.empty();
    }
    FUZZ_CHECK(bytes <= line.size());
    FUZZ_CHECK(empty <= makers);
}

// The fuzz bytes, cut at each NUL, are the arguments. Each comes back as it
// was, double quotes, spaces and "/" included.
void checkArgumentVector(const std::string& bytes) {
    std::vector<std::string> arguments(1);
    for (char b : bytes) {
        if (b == '\0')
            arguments.emplace_back();
        else
            arguments.back() += b;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    setPosixArguments(static_cast<int>(argv.size()), argv.data());
    FUZZ_CHECK(texts(platformCommandTokens()) == arguments);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    checkRawLine(bytes.substr(0, bytes.find('\0')));
    checkArgumentVector(bytes);
    return 0;
}
