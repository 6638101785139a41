#pragma once
// Programs that tests run in processes of their own: a crash or a hang there is a failed
// case, not a dead test runner.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// What a run printed on its standard output and error, line by line.
struct ProcessRun
{
    bool started = false;
    // Ended by the runner: it printed nothing for longer than it was allowed.
    bool stopped = false;
    DWORD exitCode = 0;
    std::vector<std::string> lines;
};

// Runs the command line until it ends; it is ended when it prints nothing for silentLimit
// milliseconds.
ProcessRun RunProcess(const std::wstring& commandLine, DWORD silentLimit);

// The full path of a program that is built beside the test program.
std::wstring BesideTestProgram(const wchar_t* name);

// One case as a client reported it: the rest of its line after the case number, or why
// it has none.
struct CaseReport
{
    bool reported = false;
    std::string fields;
    std::string lost;  // "crashed" or "hung" when the client ended on this case
};

// Runs a client over cases [0, count). The client is started as "program mode first" and
// prints "case N fields" after each case N from first on; when it ends or hangs before the
// last case, the case it was on is lost and it starts again after it. A client that ends
// with an exit code from 64 to 127 could not set itself up: the cases left are lost. Lines
// that are not case lines go to other.
std::vector<CaseReport> RunCases(const std::wstring& program, const std::string& mode, size_t count, DWORD silentLimit,
                                 const std::function<void(const std::string&)>& other);
