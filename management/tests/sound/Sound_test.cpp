/*
 * Tests of the sound library's file streams and engine, each run with VARNOOK_SOUND_OUTPUT set to
 * "silent" by the fixture. Streams are opened and measured without a started engine: lengths come
 * from the audio a file holds, whatever its name, its tags or its damage. Files that cannot be
 * measured give stream 0 and an error code from GetError. The engine tests cover Init, SetDriver
 * and Close, and how Play, Stop and GetTime move a stream's position in real time.
 */
#include "SoundFolderTest.h"
#include "StderrCapture.h"
#include "support/ToneFile.h"

#include "sound/AudioFile.h"
#include "sound/Sound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using soundtest::Kind;
using soundtest::Tone;

// The base class sets the output before each test and closes the engine after it, so no test
// inherits a running engine from the one before.
class SoundTest : public soundtest::SoundFolderTest {
protected:
    SoundTest() : SoundFolderTest("silent") {}

    // The QFile closes as it goes out of scope, after its name has been copied out, so the bytes
    // are on disk before the caller opens the path; a failed open is only reported and the path is
    // still returned.
    QString WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// The length is exact to the millisecond: 125500 ms at 44100 Hz is 5534550 frames, and the stream
// must give back 125500 from that count.
TEST_F(SoundTest, StreamsGiveTheirLengthFromTheExactFrameCountWithoutAStartedEngine)
{
    struct Case {
        const char* name;
        Tone tone;
    };
    const Case cases[] = {
        {"a.wav", {Kind::Wav, 125500, 44100, 2}},
        {"b.wav", {Kind::Wav, 124500, 22050, 1}},
        {"c.flac", {Kind::Flac, 3250, 48000, 2}},
        {"d.ogg", {Kind::Ogg, 2000, 44100, 2}},
        {"e.mp3", {Kind::Mp3Cbr, 125500, 44100, 2}},
        {"f.mp3", {Kind::Mp3Vbr, 124500, 44100, 2}},
        {"g.mp3", {Kind::Mp3Cbr, 7000, 22050, 1}},
        {"Cuña año.mp3", {Kind::Mp3Cbr, 1500, 44100, 2}},
        {"silence.wav", {Kind::Wav, 0, 44100, 2}},
        // Measured by what they hold, not by their names.
        {"WAV named spot.mp3", {Kind::Wav, 2800, 22050, 2}},
        {"MP3 named song.wav", {Kind::Mp3Vbr, 3250, 48000, 2}},
        {"MP3 named without extension", {Kind::Mp3Cbr, 1250, 32000, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int stream = sound::Stream_Open(WriteTone(c.name, c.tone), 0, 0);
        ASSERT_NE(stream, 0) << sound::GetError();
        // Exact equality, before any Init, shows that measuring needs no output device.
        EXPECT_EQ(sound::Stream_GetLengthMs(stream), c.tone.lengthMs);
        sound::Stream_Close(stream);
    }
}

// Without the Info/Xing frame nothing states the frame count or the encoder's
// delay and padding: the frames are counted, and the length may differ from
// the audio written by up to one frame. Either way the file decodes to the
// very frame its length gives, so it plays to its end.
TEST_F(SoundTest, Mp3FilesWithAndWithoutInfoFrameMeasureTheAudioWrittenToTheFrame)
{
    struct Case {
        QString name;
        Tone tone;
    };
    std::vector<Case> cases = {
        {"Cuña de l'año cbr.mp3", {Kind::Mp3CbrHeaderless, 187300, 44100, 2}},
        {"Cuña de l'año vbr.mp3", {Kind::Mp3VbrHeaderless, 187300, 44100, 2}},
        {"with header vbr.mp3", {Kind::Mp3Vbr, 187300, 44100, 2}},
        {"mono cbr 22.mp3", {Kind::Mp3CbrHeaderless, 7000, 22050, 1}},
        {"frames in a WAV.mp3", {Kind::Mp3InWav, 6100, 44100, 2}},
        {"frames in a WAV mono 48.wav", {Kind::Mp3InWav, 3900, 48000, 1}},
    };
    // Every kind of MP3 at the usual rates, mono and stereo.
    const std::pair<Kind, const char*> kinds[] = {{Kind::Mp3Cbr, "cbr"},
                                                  {Kind::Mp3Vbr, "vbr"},
                                                  {Kind::Mp3CbrHeaderless, "cbr without header"},
                                                  {Kind::Mp3VbrHeaderless, "vbr without header"}};
    // 24 cases (4 kinds, 3 rates, 2 channel counts) run from 3230 to 6220 ms; 130 ms is 4160
    // frames at 32000 Hz, 5733 at 44100 and 6240 at 48000.
    long long lengthMs = 3100;
    for (const auto& [kind, what] : kinds) {
        for (const int sampleRate : {32000, 44100, 48000}) {
            for (const int channels : {1, 2}) {
                lengthMs += 130;  // whole frames at every rate, never whole MPEG frames
                const QString name =
                    QString("%1 %2 Hz %3.mp3").arg(what).arg(sampleRate).arg(channels == 1 ? "mono" : "stereo");
                cases.push_back({name, {kind, lengthMs, sampleRate, channels}});
            }
        }
    }
    // Each Read asks for 4096 / Channels frames, which is 4096 samples at most, so the buffer
    // always has room.
    std::vector<float> decoded(4096 * 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = WriteTone(c.name, c.tone);
        // Captures what the decoders print while the file is opened and read; the test requires
        // that nothing is printed.
        soundtest::StderrCapture stderrText;
        const int stream = sound::Stream_Open(path, 0, 0);
        // The error is read straight after the open, before the calls below can change it.
        const int error = sound::GetError();
        const int ms = sound::Stream_GetLengthMs(stream);
        sound::Stream_Close(stream);
        int fileError = sound::ErrNone;
        const std::unique_ptr<sound::AudioFile> file = sound::AudioFile::Open(path, fileError);
        long long frames = 0;
        // Reads until Read returns 0 or less; the frames decoded must equal the count the file
        // reports, so playback reaches the length given.
        for (long long read; file && (read = file->Read(decoded.data(), 4096 / file->Channels())) > 0;)
            frames += read;
        EXPECT_EQ(stderrText.Text(), "");
        ASSERT_NE(stream, 0) << error;
        ASSERT_NE(file, nullptr) << fileError;
        EXPECT_EQ(frames, file->Frames());
        // Only the kinds with an Info/Xing frame state their exact length; the others are counted
        // and allowed one MPEG frame of difference.
        if (c.tone.kind == Kind::Mp3Cbr || c.tone.kind == Kind::Mp3Vbr) {
            EXPECT_EQ(ms, c.tone.lengthMs);
        } else {
            // 1152 samples a frame at 32000 Hz and above, 576 below: at 44100 Hz that is 1152000 /
            // 44100 = 26 ms, and at 22050 Hz it is 576000 / 22050 = 26 ms too.
            const int frameMs = (c.tone.sampleRate >= 32000 ? 1152 : 576) * 1000 / c.tone.sampleRate;
            EXPECT_NEAR(ms, c.tone.lengthMs, frameMs);
        }
    }
}

// Other tools put tags and stray bytes around the frames of an MP3.
TEST_F(SoundTest, TagsAndStrayBytesAroundTheFramesLeaveTheLengthAsItIs)
{
    // A tag holding a single title frame, "Spot", followed by 100 zero bytes of padding.
    const QByteArray title = QByteArray("TIT2") + QByteArray::fromHex("000000050000") + QByteArray(1, '\0') + "Spot";
    const QByteArray padding(100, '\0');
    // The title frame is 15 bytes, so the size is 115; being under 128 it fits in the last size
    // byte alone, since ID3v2 sizes use 7 bits of each byte.
    const QByteArray id3v2 =
        QByteArray("ID3") + QByteArray::fromHex("030000000000") + char(title.size() + padding.size()) + title + padding;
    // 128 bytes in all, the fixed size of an ID3v1 tag at a file's end.
    const QByteArray id3v1 = QByteArray("TAG") + QByteArray(125, ' ');
    struct Case {
        const char* what;
        Kind kind;
        std::function<QByteArray(const QByteArray&)> shape;
        int toleranceMs;
    };
    // A tolerance of 27 ms covers the one frame of about 26 ms at 44100 Hz that the cut case
    // loses.
    const Case cases[] = {
        {"ID3v2 tag before a header-less file", Kind::Mp3CbrHeaderless, [&](const QByteArray& b) { return id3v2 + b; },
         0},
        {"ID3v2 tag before the Info frame", Kind::Mp3Vbr, [&](const QByteArray& b) { return id3v2 + b; }, 0},
        {"ID3v1 tag after the frames", Kind::Mp3VbrHeaderless, [&](const QByteArray& b) { return b + id3v1; }, 0},
        {"zeros before the first frame", Kind::Mp3VbrHeaderless,
         [](const QByteArray& b) { return QByteArray(2000, '\0') + b; }, 0},
        // A stream recorded from the middle of a frame loses that frame.
        {"cut in the middle of the first frame", Kind::Mp3CbrHeaderless, [](const QByteArray& b) { return b.mid(300); },
         27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes plain.mp3 and shaped.mp3 again over the files of the case before.
        const QString plain = WriteTone("plain.mp3", {c.kind, 6000, 44100, 2});
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString shaped = WriteBytes("shaped.mp3", c.shape(file.readAll()));
        const int plainStream = sound::Stream_Open(plain, 0, 0);
        const int shapedStream = sound::Stream_Open(shaped, 0, 0);
        ASSERT_NE(plainStream, 0);
        ASSERT_NE(shapedStream, 0) << sound::GetError();
        // The shaped file is compared with its plain twin rather than with 6000 ms, because a
        // header-less plain file may itself differ by a frame.
        EXPECT_NEAR(sound::Stream_GetLengthMs(shapedStream), sound::Stream_GetLengthMs(plainStream), c.toleranceMs);
        sound::Stream_Close(plainStream);
        sound::Stream_Close(shapedStream);
    }
}

TEST_F(SoundTest, AHeaderlessMp3CutShortIsMeasuredByWhatItHolds)
{
    const QString path = WriteTone("cut.mp3", {Kind::Mp3CbrHeaderless, 20000, 44100, 2});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    const int stream = sound::Stream_Open(path, 0, 0);
    ASSERT_NE(stream, 0) << sound::GetError();
    // Constant bit rate: half the bytes hold half the frames.
    EXPECT_NEAR(sound::Stream_GetLengthMs(stream), 10000, 2 * 26);
    sound::Stream_Close(stream);
}

TEST_F(SoundTest, FilesThatCannotBeMeasuredGiveNoStreamAndTheirErrorCode)
{
    const QString mp3 = WriteTone("whole.mp3", {Kind::Mp3Cbr, 20000, 44100, 2});
    QFile whole(mp3);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // The noise comes from a fixed formula, not from random numbers, so every run writes the same
    // bytes.
    QByteArray noise(50000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    // A folder and a pipe both named .mp3, so that the name alone does not make them count as
    // files.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.mp3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.mp3")).constData(), 0600), 0);

    struct Case {
        const char* what;
        QString path;
        int error;
    };
    // Paths that are not regular files give ErrFileNotFound, content with no recognisable start
    // gives ErrFileFormat, and an MP3 whose audio turns to noise after a valid start gives
    // ErrFileBad.
    const Case cases[] = {
        {"missing path", Path("nowhere.mp3"), sound::ErrFileNotFound},
        {"empty path", QString(), sound::ErrFileNotFound},
        {"folder", Path("folder.mp3"), sound::ErrFileNotFound},
        {"named pipe", Path("pipe.mp3"), sound::ErrFileNotFound},
        {"empty file", WriteBytes("empty.mp3", QByteArray()), sound::ErrFileFormat},
        {"random bytes named .mp3", WriteBytes("noise.mp3", noise), sound::ErrFileFormat},
        {"only the first bytes of an MP3", WriteBytes("start.mp3", bytes.left(600)), sound::ErrFileFormat},
        {"MP3 whose audio turns to noise", WriteBytes("bad.mp3", bytes.left(2000) + noise), sound::ErrFileBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sound::Stream_Open(c.path, 0, 0), 0);
        EXPECT_EQ(sound::GetError(), c.error);
    }
}

TEST_F(SoundTest, AFileWithoutReadPermissionCannotBeOpened)
{
    const QString path = WriteTone("locked.wav", {Kind::Wav, 1000, 44100, 2});
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    // Root reads every file: check this thread's access as an ordinary user.
    const bool asRoot = geteuid() == 0;
    if (asRoot)
        setfsuid(65534);
    const int stream = sound::Stream_Open(path, 0, 0);
    // The filesystem id goes back to root straight after the open, so the checks and the removal
    // of the folder run with the usual access.
    if (asRoot)
        setfsuid(0);
    EXPECT_EQ(stream, 0);
    // Without read permission the library reports ErrFileBad, not ErrFileNotFound.
    EXPECT_EQ(sound::GetError(), sound::ErrFileBad);
}

// The stream still opens, since opening needs no engine, but playing it without an engine gives -1
// and ErrUninitialized.
TEST_F(SoundTest, StartFailsWithCode3WithoutAnOutputDevice)
{
    qputenv("VARNOOK_SOUND_OUTPUT", "none");
    EXPECT_FALSE(sound::Init(44100, 32));
    EXPECT_EQ(sound::GetError(), sound::ErrInit);
    const int stream = sound::Stream_Open(WriteTone("a.wav", {Kind::Wav, 500, 44100, 2}), 0, 0);
    ASSERT_NE(stream, 0);
    EXPECT_EQ(sound::Stream_Play(1, stream), -1);
    EXPECT_EQ(sound::GetError(), sound::ErrUninitialized);
}

// A second Init while one runs gives ErrBusy, and GetError still gives ErrBusy after SetDriver(0)
// on the running engine.
TEST_F(SoundTest, ARunningEngineMustBeClosedBeforeItStartsAgain)
{
    sound::SetDriver(1);
    ASSERT_TRUE(sound::Init(44100, 32));
    EXPECT_FALSE(sound::Init(44100, 32));
    EXPECT_EQ(sound::GetError(), sound::ErrBusy);
    sound::SetDriver(0);
    EXPECT_EQ(sound::GetError(), sound::ErrBusy);
    sound::Close();
    sound::Close();  // harmless when nothing runs
    // After Close, Init succeeds again even though SetDriver(0) was called.
    EXPECT_TRUE(sound::Init(44100, 32));
}

// The bounds are wide, 200 to 2000 ms after 400 ms of sleep, so that a slow machine still passes.
TEST_F(SoundTest, PlayingAdvancesThePositionInRealTimeAndStopRewinds)
{
    ASSERT_TRUE(sound::Init(44100, 32));
    const int stream = sound::Stream_Open(WriteTone("song.mp3", {Kind::Mp3Cbr, 5000, 22050, 1}), 0, 0);
    ASSERT_NE(stream, 0);
    EXPECT_EQ(sound::Stream_GetTime(stream), 0);
    EXPECT_EQ(sound::Stream_Play(1, stream), 1);
    Sleep(400);
    const int played = sound::Stream_GetTime(stream);
    EXPECT_GT(played, 200);
    EXPECT_LT(played, 2000);
    sound::Stream_Stop(stream);
    EXPECT_EQ(sound::Stream_GetTime(stream), 0);
    Sleep(100);
    // Still 0 100 ms later: nothing keeps playing after Stop.
    EXPECT_EQ(sound::Stream_GetTime(stream), 0);
    sound::Stream_Stop(stream);  // stopping a stopped stream is harmless
    sound::Stream_Close(stream);
}

// A 150 ms file waited on for 800 ms must rest exactly at its length; playing it again starts it
// over below that length.
TEST_F(SoundTest, AStreamPlayedToItsEndStaysAtItsLengthAndPlaysAgainFromTheStart)
{
    ASSERT_TRUE(sound::Init(44100, 32));
    const int stream = sound::Stream_Open(WriteTone("short.wav", {Kind::Wav, 150, 48000, 2}), 0, 0);
    ASSERT_NE(stream, 0);
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    Sleep(800);
    EXPECT_EQ(sound::Stream_GetTime(stream), 150);
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    EXPECT_LT(sound::Stream_GetTime(stream), 150);
}

// The length is read before Init; the loop polls every 5 ms and gives up after 10 s, so a stream
// that never ends fails on the checks instead of hanging the test.
TEST_F(SoundTest, AHeaderlessVbrFilePlaysToItsRealEndAndEndsAtItsLength)
{
    const int stream =
        sound::Stream_Open(WriteTone("sin cabecera.mp3", {Kind::Mp3VbrHeaderless, 1500, 48000, 2}), 0, 0);
    ASSERT_NE(stream, 0) << sound::GetError();
    const int length = sound::Stream_GetLengthMs(stream);
    ASSERT_TRUE(sound::Init(44100, 32));
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    const auto started = std::chrono::steady_clock::now();
    const auto giveUp = started + std::chrono::seconds(10);
    int time = 0;
    while ((time = sound::Stream_GetTime(stream)) < length && std::chrono::steady_clock::now() < giveUp)
        Sleep(5);
    const auto played = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(time, length);
    // Played in real time to the end, not cut short where the decoding stopped.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(played).count(), length - 100);
    Sleep(100);
    EXPECT_EQ(sound::Stream_GetTime(stream), length);
}

// 4096 zero bytes in the middle of the file; the length still comes out as 1500 ms.
TEST_F(SoundTest, ADamagedFlacPlaysPastTheDamageToItsLengthAndPlaysAgain)
{
    const QString plain = WriteTone("plain.flac", {Kind::Flac, 1500, 44100, 2});
    const QByteArray bytes = soundtest::ReadBytes(plain);
    const QString damaged = WriteBytes("damaged.flac", soundtest::ZeroSpan(bytes, bytes.size() / 2, 4096));
    const int stream = sound::Stream_Open(damaged, 0, 0);
    ASSERT_NE(stream, 0) << sound::GetError();
    const int length = sound::Stream_GetLengthMs(stream);
    EXPECT_EQ(length, 1500);
    ASSERT_TRUE(sound::Init(44100, 32));
    // Played twice, so the second play shows a stream that reached its end through the damage can
    // start again.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        ASSERT_EQ(sound::Stream_Play(1, stream), 1);
        EXPECT_LT(sound::Stream_GetTime(stream), length);
        const auto started = std::chrono::steady_clock::now();
        const auto giveUp = started + std::chrono::seconds(10);
        while (sound::Stream_GetTime(stream) < length && std::chrono::steady_clock::now() < giveUp)
            Sleep(5);
        const auto played = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(sound::Stream_GetTime(stream), length);
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(played).count(), length - 100);
    }
}

TEST_F(SoundTest, PlayRefusesAChannelOutsideTheEngine)
{
    ASSERT_TRUE(sound::Init(44100, 32));
    const int stream = sound::Stream_Open(WriteTone("a.wav", {Kind::Wav, 500, 44100, 2}), 0, 0);
    // With 32 given to Init, both -1 and 32 are out of range.
    for (int channel : {-1, 32}) {
        EXPECT_EQ(sound::Stream_Play(channel, stream), -1);
        EXPECT_EQ(sound::GetError(), sound::ErrInvalidParam);
    }
}

// After Close the handle is no longer valid: its length reads 0 with ErrInvalidParam, and
// Stream_Close and Stream_Stop on it must still simply return.
TEST_F(SoundTest, ClosingTheEngineWhilePlayingClosesItsStreams)
{
    ASSERT_TRUE(sound::Init(44100, 32));
    const int stream = sound::Stream_Open(WriteTone("a.wav", {Kind::Wav, 3000, 44100, 2}), 0, 0);
    ASSERT_EQ(sound::Stream_Play(1, stream), 1);
    Sleep(50);
    sound::Close();
    EXPECT_EQ(sound::Stream_GetLengthMs(stream), 0);
    EXPECT_EQ(sound::GetError(), sound::ErrInvalidParam);
    sound::Stream_Close(stream);
    sound::Stream_Stop(stream);
}

}  // namespace
