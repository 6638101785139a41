// Plays a 30 s MP3 through the sound library into a private PulseAudio
// server's null sink (ALSA's default device, driver 1) while every core is
// kept busy by child processes that this benchmark starts and ends, records
// the sink's monitor and prints: the dropouts heard (places where the
// recording leaves the song and finds it again), the position the library
// gives when the song is stopped against what the sink received, and the
// program's CPU while the library is started with nothing playing and while
// it plays, the sound device's process included. Run it by hand, as root on
// a machine without a desktop sound server of its own too: the server is the
// benchmark's.
#include "servers/DeviceProcesses.h"
#include "servers/MonitorRecording.h"
#include "servers/PrivatePulseServer.h"
#include "servers/ReceivedAudio.h"
#include "support/ToneFile.h"

#include "sound/Sound.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSongMs = 30000;
constexpr int kStopAtMs = 29000;
constexpr int kIdleSeconds = 5;
// The busy loops end by themselves after this, should the benchmark not end them.
constexpr int kLoadBoundSeconds = 120;

// who: RUSAGE_SELF, or RUSAGE_CHILDREN for the children that ended and were reaped.
double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One busy process a core, each ending by itself after the bound.
std::vector<pid_t> StartBusyLoops()
{
    std::vector<pid_t> loops;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            const auto until = Clock::now() + std::chrono::seconds(kLoadBoundSeconds);
            volatile unsigned long spin = 0;
            while (Clock::now() < until)
                spin = spin + 1;
            _exit(0);
        }
        if (pid > 0)
            loops.push_back(pid);
    }
    return loops;
}

void EndBusyLoops(const std::vector<pid_t>& loops)
{
    for (const pid_t pid : loops)
        kill(pid, SIGKILL);
    for (const pid_t pid : loops)
        waitpid(pid, nullptr, 0);
}

double Load()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

}  // namespace

int main()
{
    qunsetenv("VARNOOK_SOUND_OUTPUT");
    soundtest::UseBuiltDeviceProgram();
    QTemporaryDir dir;
    const QString song = dir.filePath("song.mp3");
    if (!soundtest::WriteTone(song, {soundtest::Kind::Mp3Cbr, kSongMs, 44100, 2})) {
        std::fprintf(stderr, "cannot write the song\n");
        return 1;
    }
    const std::vector<float> rendering = soundtest::Rendered(song, soundtest::PrivatePulseServer::kRate);
    std::printf("load before: %.2f on %ld cores\n", Load(), sysconf(_SC_NPROCESSORS_ONLN));

    // Forked before any thread of the sound library exists.
    const std::vector<pid_t> loops = StartBusyLoops();
    soundtest::PrivatePulseServer server(dir.filePath(""));
    QString why;
    if (!server.Start(why)) {
        EndBusyLoops(loops);
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    sound::SetDriver(1);
    if (!sound::Init(44100, 32)) {
        EndBusyLoops(loops);
        std::fprintf(stderr, "the library did not start: error %d\n", sound::GetError());
        return 1;
    }
    const int stream = sound::Stream_Open(song, 0, 0);

    // Started, nothing playing.
    const double idleCpu = CpuSeconds();
    const auto idleFrom = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    const double idleShare = (CpuSeconds() - idleCpu) / Seconds(Clock::now() - idleFrom);
    const std::size_t idleDevices = soundtest::DeviceProcesses().size();

    soundtest::MonitorRecording recording;
    if (!recording.Start(server, dir.filePath("recording.raw"), why)) {
        EndBusyLoops(loops);
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    const double playCpu = CpuSeconds();
    // Of the children, only the device's process ends while the song plays.
    const double childrenCpu = CpuSeconds(RUSAGE_CHILDREN);
    const auto playFrom = Clock::now();
    sound::Stream_Play(1, stream);
    int position = 0;
    while ((position = sound::Stream_GetTime(stream)) < kStopAtMs && Clock::now() < playFrom + std::chrono::minutes(1))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sound::Stream_Stop(stream);
    const double playSeconds = Seconds(Clock::now() - playFrom);
    const double playShare = (CpuSeconds() - playCpu) / playSeconds;
    const double loadWhilePlaying = Load();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Ended and reaped by now.
    const double deviceShare = (CpuSeconds(RUSAGE_CHILDREN) - childrenCpu) / playSeconds;
    const std::vector<float> recorded = recording.Stop();
    EndBusyLoops(loops);
    sound::Stream_Close(stream);
    sound::Close();

    const soundtest::ReceivedAudio received =
        soundtest::Compare(recorded, rendering, soundtest::PrivatePulseServer::kRate);
    if (!received.found) {
        std::fprintf(stderr, "the recording holds none of the song\n");
        return 1;
    }
    const long long receivedMs = received.endFrame * 1000 / soundtest::PrivatePulseServer::kRate;
    std::printf("busy loops: %zu, load while playing: %.2f\n", loops.size(), loadWhilePlaying);
    std::printf("dropouts in %d ms played: %d (target 0)\n", kStopAtMs, received.dropouts);
    std::printf("position at stop: %d ms, the sink received %lld ms: error %lld ms (target within 30 ms)\n", position,
                receivedMs, std::llabs(position - receivedMs));
    std::printf("start lost by the monitor: %lld ms\n",
                received.firstFrame * 1000 / soundtest::PrivatePulseServer::kRate);
    std::printf("CPU of the program, started and idle: %.2f %% of a core (target 0), device processes: %zu\n",
                100 * idleShare, idleDevices);
    std::printf("CPU while playing: %.2f %% of a core (the program %.2f %%, its device's process %.2f %%)\n",
                100 * (playShare + deviceShare), 100 * playShare, 100 * deviceShare);
    return 0;
}
