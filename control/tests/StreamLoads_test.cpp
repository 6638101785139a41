// Damaged persisted streams loaded by a host process of the tests' own, which runs with
// less address space to spare than a count near 2^31 asks for: no stream ends or stalls the
// host, every load answers S_OK, and what a damaged entry ends keeps its defaults.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>

#include <cstdio>

#include "ClientProcess.h"
#include "ControlHost.h"
#include "StreamSamples.h"

namespace {

// Suite setup hands all samples to the host in one run and keeps its reports. Each test compares
// them with a fresh control and with one loaded from the undamaged stream, both built in this
// process.
class StreamLoads : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Created before RunCases because the line callback pushes into it while the host runs.
        limits = new std::vector<std::string>();
        reports = new std::vector<CaseReport>(RunCases(BesideTestProgram(L"SorvaneClient.exe"), "streams",
                                                       StreamSampleCount(), 30000, [](const std::string& line) {
                                                           // rfind at position 0 tests for a prefix: "limited "
                                                           // lines are kept for the address-space check, and
                                                           // every other host line is echoed.
                                                           if (line.rfind("limited ", 0) == 0)
                                                               limits->push_back(line);
                                                           else
                                                               std::printf("host: %s\n", line.c_str());
                                                       }));
    }
    static void TearDownTestSuite()
    {
        delete reports;
        delete limits;
        reports = nullptr;
        limits = nullptr;
    }

    // A new control as it starts, and one that loaded the undamaged stream.
    void SetUp() override
    {
        Held<ISorvane> fresh(NewControl(library));
        // Nothing was loaded, so the fresh control is observed with S_OK as its load result.
        defaults = Observe(fresh.get(), S_OK);
        Held<ISorvane> loaded(NewControl(library));
        Held<IPersistStreamInit> persist;
        loaded->QueryInterface(IID_IPersistStreamInit, persist.outVoid());
        Held<IStream> stream(StreamOver(SavedStream()));
        // Records Load's own HRESULT, so a failing load of the undamaged stream shows in its
        // LoadResult field.
        saved = Observe(loaded.get(), persist->Load(stream.get()));
    }

    static std::vector<CaseReport>* reports;
    static std::vector<std::string>* limits;
    // Members are built in declaration order and destroyed in reverse, so the apartment exists
    // before the library and outlives it.
    ComApartment apartment;
    SorvaneLibrary library;
    Observation defaults;
    Observation saved;
};

std::vector<CaseReport>* StreamLoads::reports = nullptr;
std::vector<std::string>* StreamLoads::limits = nullptr;

TEST_F(StreamLoads, TheHostHasLessThanTwoGigabytesOfAddressSpaceToSpare)
{
    // A host that reports no "limited" line fails here instead of passing with nothing checked.
    ASSERT_FALSE(limits->empty());
    for (const std::string& limit : *limits)
        EXPECT_EQ("limited yes", limit);
}

TEST_F(StreamLoads, TheUndamagedStreamGivesEveryPropertyItsSavedValue)
{
    // Starts past LoadResult and Clean. Each property must differ from its default, or a Default
    // expectation and a Saved one could not be told apart.
    for (size_t field = ExtentWidth; field < observedCount; ++field)
        EXPECT_NE(defaults[field], saved[field]) << "field " << field;
    EXPECT_EQ("1", saved[Clean]);
}

TEST_F(StreamLoads, EverySampleLoadsWithoutEndingOrStallingTheHost)
{
    for (size_t index = 0; index < reports->size(); ++index)
    {
        const CaseReport& report = (*reports)[index];
        // Report indices are sample indices, so the failing sample's name is rebuilt from the same
        // index.
        EXPECT_TRUE(report.reported) << MakeStreamSample(index).name << ": " << report.lost;
    }
}

TEST_F(StreamLoads, WhatADamagedEntryEndsKeepsItsDefaults)
{
    for (size_t index = 0; index < reports->size(); ++index)
    {
        const CaseReport& report = (*reports)[index];
        if (!report.reported)
            continue;
        // Rebuilt from its index with the host's seed, so the expectations describe the bytes the
        // host loaded.
        const StreamSample sample = MakeStreamSample(index);
        SCOPED_TRACE(sample.name);
        const Observation observed = ParseReport(report.fields);
        for (size_t field = 0; field < observedCount; ++field)
        {
            switch (sample.expect[field])
            {
            case Expect::Default:
                EXPECT_EQ(defaults[field], observed[field]) << "field " << field;
                break;
            case Expect::Saved:
                EXPECT_EQ(saved[field], observed[field]) << "field " << field;
                break;
            case Expect::Exact:
                EXPECT_EQ(sample.exact[field], observed[field]) << "field " << field;
                break;
            case Expect::Any:
                break;
            }
        }
        // The folder flags come only after a whole map.
        if (observed[Clean] == "0")
        {
            // Checked whatever the sample expects, Any included: with Clean "0" the folder flags
            // must keep their default.
            EXPECT_EQ(defaults[FolderFlagsValue], observed[FolderFlagsValue]);
        }
    }
}

}  // namespace
