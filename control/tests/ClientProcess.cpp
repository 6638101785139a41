/*
 * Runs a program as a child process with its standard output and error joined on one pipe,
 * collects what it prints as lines, and ends it when it stays silent too long. RunCases builds on
 * RunProcess: it starts a client at a first case and files each "case N" line it prints into that
 * case's report. When the client ends or is ended early, RunCases marks the case after the last
 * reported one as lost and starts a new client just after it. BesideTestProgram builds the
 * client's path from the test program's own path.
 */
#include "ClientProcess.h"

#include <cstdlib>

namespace {

// Adds the text to the lines, the last one open until its line end comes.
void AppendOutput(std::vector<std::string>& lines, bool& open, const char* text, DWORD size)
{
    // Output arrives in chunks that can split a line anywhere, so whether the last line is still
    // open is carried between calls; "a\r\nb" gives the line "a" and leaves "b" open.
    for (DWORD at = 0; at < size; ++at)
    {
        const char c = text[at];
        if (c == '\r')
            continue;
        // A line is added only when a character for it comes, so output ending in a line end
        // leaves no empty last line, while "\n\n" still adds one empty line.
        if (!open)
        {
            lines.emplace_back();
            open = true;
        }
        if (c == '\n')
            open = false;
        else
            lines.back() += c;
    }
}

}  // namespace

ProcessRun RunProcess(const std::wstring& commandLine, DWORD silentLimit)
{
    ProcessRun run;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    std::wstring command = commandLine;
    run.started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The runner's own copy of the write end is closed at once, so the pipe breaks, and
    // PeekNamedPipe fails, only when every write handle on the child's side is gone.
    CloseHandle(writeEnd);
    if (!run.started)
    {
        CloseHandle(readEnd);
        return run;
    }

    bool open = false;
    DWORD quietSince = GetTickCount();
    for (;;)
    {
        DWORD waiting = 0;
        if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr))
            break;  // every writer is gone
        if (waiting)
        {
            char buffer[4096];
            DWORD read = 0;
            if (!ReadFile(readEnd, buffer, waiting < sizeof buffer ? waiting : sizeof buffer, &read, nullptr))
                break;
            AppendOutput(run.lines, open, buffer, read);
            quietSince = GetTickCount();
            continue;
        }
        // The 10 ms wait paces the loop; a process that has ended is never stopped as hung, and
        // the loop keeps draining until the pipe breaks.
        if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0)
            quietSince = GetTickCount();  // what it wrote last is still on its way
        else if (GetTickCount() - quietSince > silentLimit)
        {
            TerminateProcess(process.hProcess, 1);
            run.stopped = true;
            break;
        }
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return run;
}

std::wstring BesideTestProgram(const wchar_t* name)
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

std::vector<CaseReport> RunCases(const std::wstring& program, const std::string& mode, size_t count, DWORD silentLimit,
                                 const std::function<void(const std::string&)>& other)
{
    // Each lost case costs a new client; past this many the run is given up.
    constexpr size_t lostLimit = 300;
    std::vector<CaseReport> reports(count);
    size_t first = 0;
    size_t lost = 0;
    while (first < count)
    {
        const std::wstring command =
            L"\"" + program + L"\" " + std::wstring(mode.begin(), mode.end()) + L" " + std::to_wstring(first);
        const ProcessRun run = RunProcess(command, silentLimit);
        size_t next = first;
        for (const std::string& line : run.lines)
        {
            char* end = nullptr;
            // Only a line that starts with "case " yields a number; any other line, or a case
            // number below first or at count and beyond, goes to other. "case 3 ok 12" files "ok
            // 12" as case 3's fields.
            const unsigned long long index =
                line.rfind("case ", 0) == 0 ? std::strtoull(line.c_str() + 5, &end, 10) : count;
            if (index >= first && index < count)
            {
                reports[index].reported = true;
                reports[index].fields = *end == ' ' ? std::string(end + 1) : std::string();
                next = index + 1;
            }
            else
                other(line);
        }
        if (next >= count)
            break;
        const bool setUp = run.started && !(run.exitCode >= 64 && run.exitCode < 128);
        if (!setUp || ++lost > lostLimit)
        {
            for (size_t index = next; index < count; ++index)
                reports[index].lost = setUp ? "not run: too many cases lost before" : "client could not set up";
            break;
        }
        // The client ended before its last case: the case after the last one it reported
        // is the one it was on.
        reports[next].lost = run.stopped ? "hung" : "crashed";
        // Started at 0, a client that reports cases 0 to 4 and then crashes loses case 5, and the
        // next client starts at 6.
        first = next + 1;
    }
    return reports;
}
