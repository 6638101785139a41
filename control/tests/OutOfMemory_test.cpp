// A call that runs out of memory answers E_OUTOFMEMORY: no C++ exception leaves the control
// for its container. The call is made in a host process of the tests' own whose address
// space is used up first.
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>

#include "ClientProcess.h"

namespace {

TEST(OutOfMemory, APatternMatchWithoutMemoryAnswersOutOfMemoryAndTheControlGoesOn)
{
    std::vector<std::string> limits;
    const std::vector<CaseReport> reports =
        RunCases(BesideTestProgram(L"SorvaneClient.exe"), "memory", 1, 30000, [&limits](const std::string& line) {
            if (line.rfind("limited ", 0) == 0)
                limits.push_back(line);
            else
                std::printf("host: %s\n", line.c_str());
        });
    ASSERT_EQ(std::vector<std::string>{"limited yes"}, limits);
    ASSERT_TRUE(reports[0].reported) << "the host " << reports[0].lost;
    std::istringstream fields(reports[0].fields);
    unsigned long result = 0;
    int answers = 0;
    fields >> std::hex >> result >> std::dec >> answers;
    EXPECT_EQ(E_OUTOFMEMORY, static_cast<HRESULT>(result)) << std::hex << result;
    EXPECT_EQ(1, answers);
}

}  // namespace
