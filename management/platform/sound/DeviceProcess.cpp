/*
 * Runs the device program as a child with posix_spawn and follows it by pid. Start gives it a pipe
 * as its standard input and the ring's descriptor at kRingDescriptor. Ended polls waitpid without
 * blocking and records the exit status. End closes the pipe, waits, then kills and waits again.
 * pid_ is -1 once the child is reaped or was never started, and input_ is -1 once the write end is
 * closed, so AskToEnd and End can be called again.
 */
#include "DeviceProcess.h"

#include "DeviceProtocol.h"
#include "SharedRing.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sound {

namespace {

constexpr std::chrono::milliseconds kPoll{5};
// A killed process is gone at once unless the system holds it; then it is
// reaped on a thread of its own.
constexpr std::chrono::milliseconds kKillBound{100};

// When read_symlink fails the path is empty, and only the bare program name is left; posix_spawn
// resolves that against the working directory.
std::string DeviceProgram()
{
    if (const char* chosen = std::getenv("VARNOOK_SOUND_DEVICE"))
        return chosen;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / device::kProgram).string();
}

}  // namespace

DeviceProcess::~DeviceProcess()
{
    End(std::chrono::milliseconds(0));
}

bool DeviceProcess::Start(Mode mode, int driver, const SharedRing& ring)
{
    // Both ends are close-on-exec, so the child holds no write end that would keep its input from
    // reaching end of file. The copy that dup2 makes at standard input does not carry the flag.
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    std::string program = DeviceProgram();
    std::string modeText = mode == Mode::Play ? device::kPlay : device::kCheck;
    std::string driverText = std::to_string(driver);
    char* arguments[] = {program.data(), modeText.data(), driverText.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ring.Descriptor(), device::kRingDescriptor);
    // Whatever signals this thread blocks or the program ignores, the device's process starts clean.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has no use for the read end once the child has its copy.
    close(input[0]);
    if (failed != 0) {
        pid_ = -1;
        close(input[1]);
        return false;
    }
    input_ = input[1];
    return true;
}

bool DeviceProcess::Ended()
{
    if (pid_ < 0)
        return true;
    int status = 0;
    // A return of -1 from waitpid also counts as ended, with status -1.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0)
        return false;
    status_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    AskToEnd();  // its input goes with it
    return true;
}

bool DeviceProcess::WaitFor(std::chrono::milliseconds bound)
{
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!Ended()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

void DeviceProcess::End(std::chrono::milliseconds bound)
{
    AskToEnd();
    if (WaitFor(bound))
        return;
    kill(pid_, SIGKILL);
    if (WaitFor(kKillBound))
        return;
    // The detached waitpid keeps the child from staying a zombie. Clearing pid_ makes Ended report
    // it ended.
    std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
    pid_ = -1;
}

void DeviceProcess::AskToEnd()
{
    if (input_ >= 0)
        close(input_);
    input_ = -1;
}

}  // namespace sound
