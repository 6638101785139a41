#pragma once
// Persisted streams of the control, damaged in seeded ways (cut short, counts near 2^31,
// random bytes, values of the wrong kind, objects of other classes), with what loading
// each must leave in a new control. The host that loads them and the test that judges
// the loads share this table.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "SORVANE.h"

// What a loaded control shows, in the order a report gives it.
enum Observed : size_t
{
    LoadResult,
    Clean,  // IsDirty answers S_FALSE: the whole map was read
    ExtentWidth,
    ExtentHeight,
    ViewModeValue,
    IncludeObjectValue,
    FilePatternValue,
    EnabledValue,
    FontValue,
    FolderFlagsValue,
    observedCount
};
using Observation = std::array<std::string, observedCount>;

// The control's state as a report gives it, field by field.
Observation Observe(ISorvane* control, HRESULT loadResult);
// The fields of a report line, and the line of an observation.
std::string ReportLine(const Observation& observation);
Observation ParseReport(const std::string& line);

enum class Expect
{
    Default,  // as a new control has it
    Saved,  // as the undamaged stream gave it
    Any,  // what random bytes happened to say
    Exact,  // the text given with the sample
};

struct StreamSample
{
    std::string name;
    std::vector<BYTE> bytes;
    std::array<Expect, observedCount> expect;
    std::array<std::string, observedCount> exact;
};

size_t StreamSampleCount();
// The sample at index, the same in every process: made from a fixed seed.
StreamSample MakeStreamSample(size_t index);
// The undamaged stream the samples are made from.
std::vector<BYTE> SavedStream();

// A stream over a copy of the bytes, at its start.
IStream* StreamOver(const std::vector<BYTE>& bytes);
