// Real texts graded with the shipped word lists, compared byte for byte with
// outputs that were read and judged by hand.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace {

const char* const kCases[] = {"english", "chinese_gbk", "crlf"};
const char* const kOutputs[] = {"level4.txt", "level6.txt", "other.txt", "page.htm"};

TEST(Golden, OutputsMatchToTheByte) {
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        std::string fixture = sourcePath(std::string("tests/fixtures/golden/") + name);
        ScratchDir dir;
        std::vector<std::string> args = {fixture + "/input.txt"};
        for (const char* out : kOutputs) args.push_back(dir.file(out));
        ProgramRun run = runProgram(args);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        for (const char* out : kOutputs)
            EXPECT_EQ(readBytes(dir.file(out)), readBytes(fixture + "/" + out)) << out;
    }
}

}  // namespace
