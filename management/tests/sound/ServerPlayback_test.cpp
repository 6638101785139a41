// Playing through real sound servers that each test starts for itself: a
// PulseAudio daemon with a null sink, whose monitor is recorded, and a JACK
// server on its dummy driver. A server that cannot be started fails the test.
#include "SoundFolderTest.h"
#include "servers/DeviceProcesses.h"
#include "servers/MonitorRecording.h"
#include "servers/PrivateJackServer.h"
#include "servers/PrivatePulseServer.h"
#include "servers/ReceivedAudio.h"
#include "support/ToneFile.h"

#include "sound/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using soundtest::Kind;
using soundtest::PrivatePulseServer;
using soundtest::Tone;
using Clock = std::chrono::steady_clock;

constexpr int kRate = PrivatePulseServer::kRate;
// How far the position given when stopping may be from what the sink received:
// on a busy machine the stop lands some tens of milliseconds after the position
// was read; a position that forgot the output's latency would be 150 ms out.
constexpr int kPositionToleranceMs = 75;
// A stream that joins a sink can lose the first 20 ms or so of its start in
// the monitor; a start lost by the program would be a buffer's worth, 150 ms.
constexpr int kJoinLossMs = 50;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

long long MsOf(long long frames)
{
    return frames * 1000 / kRate;
}

class SoundServerTest : public soundtest::SoundFolderTest {
protected:
    SoundServerTest() : SoundFolderTest(nullptr) { soundtest::UseBuiltDeviceProgram(); }

    void TearDown() override
    {
        SoundFolderTest::TearDown();
        EXPECT_TRUE(soundtest::DeviceProcesses().empty()) << "a device process left running or unreaped";
    }

    // Waits until the stream is heard at ms (or for 10 s more than that);
    // gives its position then.
    static int HeardAt(int stream, int ms)
    {
        const auto giveUp = Clock::now() + std::chrono::milliseconds(ms + 10000);
        int position = 0;
        while ((position = sound::Stream_GetTime(stream)) < ms && Clock::now() < giveUp)
            Sleep(2);
        return position;
    }
    // Plays the stream from its start for a second while the sink is
    // recorded: the recording holds that second of the file.
    void ExpectASecondToReachTheSink(const PrivatePulseServer& server, const QString& path, int stream)
    {
        QString why;
        soundtest::MonitorRecording recording;
        ASSERT_TRUE(recording.Start(server, Path("recording.raw"), why)) << why.toStdString();
        ASSERT_EQ(sound::Stream_Play(1, stream), 1);
        EXPECT_GE(HeardAt(stream, 1000), 1000) << "nothing played";
        sound::Stream_Stop(stream);
        Sleep(300);
        const soundtest::ReceivedAudio received =
            soundtest::Compare(recording.Stop(), soundtest::Rendered(path, kRate), kRate);
        EXPECT_TRUE(received.found);
        EXPECT_GE(MsOf(received.endFrame), 900);
    }
    // Driver 1, as every form starts the library.
    static bool StartLibrary()
    {
        sound::Close();
        sound::SetDriver(1);
        return sound::Init(44100, 32);
    }
};

TEST_F(SoundServerTest, FilesReachTheSinkWholeInOrderAndStoppingGivesThePositionTheSinkReceived)
{
    PrivatePulseServer server(Path("pulse"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();

    const struct Case {
        const char* what;
        QString path;
        int stopAtMs;  // 0: played to its end
    } cases[] = {
        {"WAV at the output's rate", WriteTone("a.wav", {Kind::Wav, 3000, 44100, 2}), 2200},
        {"MP3 at 22050 Hz, mono, resampled", WriteTone("b.mp3", {Kind::Mp3Cbr, 3000, 22050, 1}), 1700},
        {"FLAC at 48000 Hz, resampled", WriteTone("c.flac", {Kind::Flac, 2500, 48000, 2}), 0},
        // Made once with LAME, in free format.
        {"MP3 in free format", SOUND_FIXTURES "/free-format-16k.mp3", 0},
        // Made once with oggenc and LAME and joined with cat: on across the join.
        {"Ogg Vorbis chained, 44100 Hz then 22050 Hz", SOUND_FIXTURES "/ogg-chained-44k-then-22k.ogg", 0},
        {"MP3 of 44100 Hz joined with one of 22050 Hz", SOUND_FIXTURES "/mp3-cat-44k-then-22k.mp3", 2900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        soundtest::MonitorRecording recording;
        ASSERT_TRUE(recording.Start(server, Path("recording.raw"), why)) << why.toStdString();
        const int stream = sound::Stream_Open(c.path, 0, 0);
        ASSERT_NE(stream, 0) << sound::GetError();
        const int length = sound::Stream_GetLengthMs(stream);
        ASSERT_EQ(sound::Stream_Play(1, stream), 1);
        const int position = HeardAt(stream, c.stopAtMs > 0 ? c.stopAtMs : length);
        sound::Stream_Stop(stream);
        Sleep(400);
        const std::vector<float> recorded = recording.Stop();
        sound::Stream_Close(stream);

        const soundtest::ReceivedAudio received =
            soundtest::Compare(recorded, soundtest::Rendered(c.path, kRate), kRate);
        ASSERT_TRUE(received.found) << "the recording holds none of the file";
        EXPECT_LE(MsOf(received.firstFrame), kJoinLossMs);
        EXPECT_EQ(received.dropouts, 0);
        EXPECT_NEAR(position, MsOf(received.endFrame), kPositionToleranceMs);
        if (c.stopAtMs == 0) {
            EXPECT_EQ(position, length);
        }
    }
}

TEST_F(SoundServerTest, TheOutputJoinsTheServerOnlyWhileAStreamPlays)
{
    PrivatePulseServer server(Path("pulse"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    EXPECT_EQ(server.SinkInputs(), 0) << "started, nothing playing";
    const int stream = sound::Stream_Open(WriteTone("short.wav", {Kind::Wav, 1000, 44100, 2}), 0, 0);
    ASSERT_NE(stream, 0);

    const auto inputsBecome = [&](int wanted) {
        const auto giveUp = Clock::now() + std::chrono::seconds(3);
        while (server.SinkInputs() != wanted && Clock::now() < giveUp)
            Sleep(20);
        return server.SinkInputs() == wanted;
    };
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    EXPECT_TRUE(inputsBecome(1)) << "playing";
    sound::Stream_Stop(stream);
    EXPECT_TRUE(inputsBecome(0)) << "stopped";
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    EXPECT_TRUE(inputsBecome(1)) << "playing again";
    EXPECT_TRUE(inputsBecome(0)) << "played to its end";
    EXPECT_EQ(sound::Stream_GetTime(stream), 1000);
}

TEST_F(SoundServerTest, APulseAudioServerThatGoesAwayUnderAPlayingStreamPlaysAgainOnceItIsBack)
{
    const QString path = WriteTone("song.wav", {Kind::Wav, 20000, 44100, 2});
    {
        PrivatePulseServer server(Path("pulse"));
        QString why;
        ASSERT_TRUE(server.Start(why)) << why.toStdString();
        ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
        const int stream = sound::Stream_Open(path, 0, 0);
        ASSERT_EQ(sound::Stream_Play(1, stream), 1);
        Sleep(500);
        server.Stop();
        Sleep(200);
        const auto closing = Clock::now();
        sound::Close();
        EXPECT_LT(Clock::now() - closing, std::chrono::seconds(1));
        EXPECT_FALSE(StartLibrary()) << "no server";
        EXPECT_EQ(sound::GetError(), sound::ErrInit);
    }
    PrivatePulseServer server(Path("pulse"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    ExpectASecondToReachTheSink(server, path, sound::Stream_Open(path, 0, 0));
}

TEST_F(SoundServerTest, AJackServerThatGoesAwayWhileNothingPlaysIsPlayedThroughOnceItIsBack)
{
    soundtest::PrivateJackServer server(Path("jack"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    EXPECT_TRUE(server.Ports().filter(":out_").isEmpty()) << "nothing plays, nothing of the program is there";
    ASSERT_TRUE(server.Stop());
    const auto closing = Clock::now();
    sound::Close();
    EXPECT_LT(Clock::now() - closing, std::chrono::seconds(1));

    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    const int stream = sound::Stream_Open(WriteTone("song.wav", {Kind::Wav, 5000, 44100, 2}), 0, 0);
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    EXPECT_GE(HeardAt(stream, 500), 500) << "nothing played";
    EXPECT_GE(server.Ports().filter(":out_").size(), 2) << server.Ports().join(' ').toStdString();
    sound::Close();  // before the server goes
}

TEST_F(SoundServerTest, AJackServerThatGoesAwayUnderAPlayingStreamIsPlayedThroughOnceItIsBack)
{
    soundtest::PrivateJackServer server(Path("jack"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    const QString path = WriteTone("long.wav", {Kind::Wav, 20000, 44100, 2});
    const int stream = sound::Stream_Open(path, 0, 0);
    ASSERT_NE(stream, 0);
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    EXPECT_GE(HeardAt(stream, 500), 500) << "nothing played";
    EXPECT_GE(server.Ports().filter(":out_").size(), 2) << server.Ports().join(' ').toStdString();

    ASSERT_TRUE(server.Stop());
    const auto closing = Clock::now();
    sound::Stream_Stop(stream);
    sound::Close();
    EXPECT_LT(Clock::now() - closing, std::chrono::seconds(1));

    // Gone: the start plays on another device or says that the device does not start, at once.
    const auto starting = Clock::now();
    if (StartLibrary()) {
        const int again = sound::Stream_Open(path, 0, 0);
        EXPECT_EQ(sound::Stream_Play(1, again), 1);
    } else {
        EXPECT_EQ(sound::GetError(), sound::ErrInit);
    }
    sound::Close();
    EXPECT_LT(Clock::now() - starting, std::chrono::seconds(3));

    // Back under the same name: the next start plays through it.
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    const int again = sound::Stream_Open(path, 0, 0);
    ASSERT_EQ(sound::Stream_Play(1, again), 1);
    EXPECT_GE(HeardAt(again, 500), 500) << "nothing played";
    EXPECT_GE(server.Ports().filter(":out_").size(), 2) << server.Ports().join(' ').toStdString();
    sound::Close();  // before the server goes
}

// A device process that dies under a playing stream, as one whose sound
// server's library crashed: the song goes silent, nothing waits for it, and
// the next play starts a device anew.
TEST_F(SoundServerTest, ADeviceThatDiesUnderAPlayingStreamLeavesItSilentAndTheNextPlayPlays)
{
    PrivatePulseServer server(Path("pulse"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    ASSERT_TRUE(StartLibrary()) << "error " << sound::GetError();
    const QString path = WriteTone("song.wav", {Kind::Wav, 20000, 44100, 2});
    const int stream = sound::Stream_Open(path, 0, 0);
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    EXPECT_GE(HeardAt(stream, 500), 500) << "nothing played";
    const std::vector<pid_t> devices = soundtest::DeviceProcesses();
    ASSERT_EQ(devices.size(), 1u);
    ASSERT_EQ(kill(devices[0], SIGKILL), 0);

    const auto giveUp = Clock::now() + std::chrono::seconds(3);
    while ((server.SinkInputs() != 0 || !soundtest::DeviceProcesses().empty()) && Clock::now() < giveUp)
        Sleep(20);
    EXPECT_EQ(server.SinkInputs(), 0) << "still playing";
    EXPECT_TRUE(soundtest::DeviceProcesses().empty()) << "the dead process was not reaped";
    const int silentAt = sound::Stream_GetTime(stream);
    Sleep(300);
    EXPECT_EQ(sound::Stream_GetTime(stream), silentAt) << "the position runs on with nothing heard";

    const auto stopping = Clock::now();
    sound::Stream_Stop(stream);
    EXPECT_LT(Clock::now() - stopping, std::chrono::milliseconds(500));
    ExpectASecondToReachTheSink(server, path, stream);
}

TEST_F(SoundServerTest, TheDeviceProcessEndsWithTheProgramThatStartedIt)
{
    PrivatePulseServer server(Path("pulse"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    const QString path = WriteTone("song.wav", {Kind::Wav, 20000, 44100, 2});
    // Forked before this process has a thread: the program plays until it is killed.
    const pid_t program = fork();
    if (program == 0) {
        if (StartLibrary())
            sound::Stream_Play(1, sound::Stream_Open(path, 0, 0));
        for (;;)
            pause();
    }
    ASSERT_GT(program, 0);
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while ((soundtest::DeviceProcesses(program).empty() || server.SinkInputs() != 1) && Clock::now() < giveUp)
        Sleep(20);
    const std::vector<pid_t> devices = soundtest::DeviceProcesses(program);
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    ASSERT_EQ(devices.size(), 1u) << "the program did not play";

    const auto ending = Clock::now() + std::chrono::seconds(3);
    while ((soundtest::Running(devices[0]) || server.SinkInputs() != 0) && Clock::now() < ending)
        Sleep(20);
    EXPECT_FALSE(soundtest::Running(devices[0]));
    EXPECT_EQ(server.SinkInputs(), 0);
}

TEST_F(SoundServerTest, WithoutItsDeviceProgramTheStartSaysTheDeviceDoesNotStart)
{
    PrivatePulseServer server(Path("pulse"));
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    qputenv("VARNOOK_SOUND_DEVICE", Path("missing/varnook_sound_device").toLocal8Bit());
    EXPECT_FALSE(StartLibrary());
    EXPECT_EQ(sound::GetError(), sound::ErrInit);
    soundtest::UseBuiltDeviceProgram();
    EXPECT_TRUE(StartLibrary()) << "error " << sound::GetError();
}

}  // namespace
