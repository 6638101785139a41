// Every dispatch member called every malformed way, in a host process of the tests' own:
// each call answers an error and leaves the host alive, and no call ends or stalls it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "ClientProcess.h"
#include "MalformedCalls.h"

namespace {

// One case's answer, read from the host's report line: what Invoke returned, where it left
// puArgErr, the exception's scode, and whether the host still answered afterwards.
struct Outcome
{
    CaseReport report;
    HRESULT result = S_OK;
    UINT argumentError = 0;
    HRESULT scode = S_OK;
    bool hostAnswers = false;
};

class MalformedCallsTest : public ::testing::Test
{
protected:
    // The host runs once for the whole suite, and every test reads its outcomes. Lines the host
    // prints are echoed with a "host:" prefix.
    static void SetUpTestSuite()
    {
        const std::vector<CaseReport> reports =
            RunCases(BesideTestProgram(L"SorvaneClient.exe"), "calls", MalformedCalls().size(), 30000,
                     [](const std::string& line) { std::printf("host: %s\n", line.c_str()); });
        outcomes = new std::vector<Outcome>();
        for (const CaseReport& report : reports)
        {
            // Only the report is set here; the other fields keep their defaults until the fields
            // are parsed.
            Outcome outcome{report};
            std::istringstream fields(report.fields);
            unsigned long result = 0, scode = 0;
            int answers = 0;
            // The fields come in the host's order: result in hex, puArgErr in decimal, scode in
            // hex, then 1 or 0. For example, a host that never touched puArgErr reports 65535, its
            // starting value 0xFFFF.
            fields >> std::hex >> result >> std::dec >> outcome.argumentError >> std::hex >> scode >> std::dec >>
                answers;
            // The values are read as unsigned long because failure codes such as 80020004 do not
            // fit a signed long. They are cast back afterwards.
            outcome.result = static_cast<HRESULT>(result);
            outcome.scode = static_cast<HRESULT>(scode);
            outcome.hostAnswers = answers == 1;
            outcomes->push_back(outcome);
        }
    }
    static void TearDownTestSuite()
    {
        delete outcomes;
        outcomes = nullptr;
    }

    // Checks every call of the shapes against what it must answer.
    static void CheckShapes(std::initializer_list<Shape> shapes)
    {
        const std::vector<MalformedCall>& calls = MalformedCalls();
        for (size_t index = 0; index < calls.size(); ++index)
        {
            const MalformedCall& call = calls[index];
            if (std::find(shapes.begin(), shapes.end(), call.shape) == shapes.end())
                continue;
            // Outcomes are indexed by the call's position, so the reports must come one per case,
            // in table order.
            const Outcome& outcome = (*outcomes)[index];
            SCOPED_TRACE(call.Name());
            // An unreported case is one the host never finished; lost says what became of it.
            if (!outcome.report.reported)
            {
                ADD_FAILURE() << "the host " << outcome.report.lost;
                continue;
            }
            EXPECT_TRUE(outcome.hostAnswers);
            const Expected expected = call.Expect();
            // Only FAILED is checked; the exact code, scode and puArgErr are not.
            if (expected.anyFailure)
            {
                EXPECT_TRUE(FAILED(outcome.result)) << std::hex << outcome.result;
                continue;
            }
            EXPECT_EQ(expected.result, outcome.result) << std::hex << expected.result << " " << outcome.result;
            // The scode only means something when Invoke reported an exception.
            if (expected.result == DISP_E_EXCEPTION)
            {
                EXPECT_EQ(expected.scode, outcome.scode) << std::hex << outcome.scode;
            }
            if (expected.argumentError >= 0)
            {
                EXPECT_EQ(static_cast<UINT>(expected.argumentError), outcome.argumentError);
            }
        }
    }

    // The outcomes are held statically so all tests share the one host run. They are freed in
    // TearDownTestSuite.
    static std::vector<Outcome>* outcomes;
};

std::vector<Outcome>* MalformedCallsTest::outcomes = nullptr;

// Between them, the four tests cover all eleven shapes, each exactly once.
TEST_F(MalformedCallsTest, ReferencesToNothingAreRefusedBeforeTheyAreRead)
{
    CheckShapes({Shape::NullReference});
}

TEST_F(MalformedCallsTest, ArgumentCountsThatDoNotFitTheMemberAreRefused)
{
    CheckShapes({Shape::ExtraArguments, Shape::MissingArgument, Shape::MissingArgumentArray});
}

TEST_F(MalformedCallsTest, NamedArgumentsThatNameNoFreeParameterAreRefused)
{
    CheckShapes(
        {Shape::UnknownName, Shape::NameOfGivenArgument, Shape::PutNameElsewhere, Shape::MoreNamesThanArguments});
}

TEST_F(MalformedCallsTest, WrongTypesAndWrongFlagsAreErrors)
{
    CheckShapes({Shape::WrongType, Shape::NoFlags, Shape::OtherKind});
}

}  // namespace
