#include "PortAudioOutput.h"

#include "DeviceDelay.h"
#include "JackServer.h"
#include "Mixer.h"
#include "Sound.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace sound {

namespace {

// A song is not a live instrument: a buffer this long plays through a busy
// machine without a gap, and the position heard takes it off.
constexpr double kLatencySeconds = 0.15;
// How often a playing device is looked at: for its end and for a device that stopped.
constexpr std::chrono::milliseconds kWatch{20};
// A device that takes longer than these to start or stop does not answer.
constexpr std::chrono::seconds kStartBound{5};
constexpr std::chrono::milliseconds kStopBound{500};
// Another output's thread still inside PortAudio is waited for this long.
constexpr std::chrono::seconds kPortAudioBound{2};

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...)
{
}
void IgnoreJackMessage(const char*)
{
}

// Probing the sound systems of a machine without a device writes pages of
// messages to stderr; the engine reports its own failure instead.
void QuietSoundSystems()
{
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    jack_set_error_function(IgnoreJackMessage);
    jack_set_info_function(IgnoreJackMessage);
    setenv("JACK_NO_START_SERVER", "1", 0);
}

// PortAudio is one per process and not to be used by two threads at once.
std::timed_mutex& PortAudioInUse()
{
    static std::timed_mutex inUse;
    return inUse;
}

// PortAudio's JACK host waits for ever when a stream is stopped after its
// server went away, and ends the process when it is shut down then.
bool OnJack(PaDeviceIndex device)
{
    const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
    const PaHostApiInfo* host = info != nullptr ? Pa_GetHostApiInfo(info->hostApi) : nullptr;
    return host != nullptr && host->type == paJACK;
}
bool MayEndPortAudio()
{
    return Pa_HostApiTypeIdToHostApiIndex(paJACK) < 0 || JackServerAnswers();
}

PaDeviceIndex OutputDevice(int driver)
{
    std::vector<PaDeviceIndex> outputs;
    for (PaDeviceIndex i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info != nullptr && info->maxOutputChannels >= 1)
            outputs.push_back(i);
    }
    if (driver > 0 && static_cast<std::size_t>(driver) < outputs.size())
        return outputs[driver];
    return Pa_GetDefaultOutputDevice();
}

}  // namespace

struct PortAudioOutput::Device {
    Device(int driver_, int mixRate_, Mixer& mixer_)
        : driver(driver_), mixRate(mixRate_), mixer(mixer_), delay(mixRate_)
    {
    }

    // The thread's work: the check, then a play each time the mixer has a
    // stream with frames left, until the output ends.
    static void Run(std::shared_ptr<Device> device);

    int Check();
    void Play();
    PaStream* OpenStream();
    // Stops and closes the stream and ends PortAudio, unless that would hang.
    void Leave(PaStream* stream);

    static int Render(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                      PaStreamCallbackFlags, void* user);

    const int driver;
    const int mixRate;
    Mixer& mixer;
    DeviceDelay delay;
    bool onJack = false;
    std::atomic<double> streamLatency{0};
    // The output no longer waits for the thread: the mixer is not its to use.
    std::atomic<bool> abandoned{false};
    bool leftOpen = false;  // a stream on a JACK server that went away, which PortAudio cannot close

    std::mutex mutex;  // guards what follows
    std::condition_variable changed;
    int checked = -1;  // the check's Error code, -1 until it is known
    bool woken = false;
    bool quitting = false;
    bool finished = false;
};

void PortAudioOutput::Device::Run(std::shared_ptr<Device> device)
{
    const int result = device->Check();
    std::unique_lock lock(device->mutex);
    device->checked = result;
    device->changed.notify_all();
    while (result == ErrNone && !device->quitting) {
        device->changed.wait(lock, [&] { return device->quitting || device->woken; });
        device->woken = false;
        if (!device->quitting && device->mixer.Live() > 0) {
            lock.unlock();
            device->Play();
            lock.lock();
        }
    }
    if (device->leftOpen) {
        // PortAudio still holds the stream and may call it: it keeps its device for good.
        static std::mutex keptMutex;
        static std::vector<std::shared_ptr<Device>> kept;
        device->abandoned.store(true);
        std::lock_guard keeping(keptMutex);
        kept.push_back(device);
    }
    device->finished = true;
    device->changed.notify_all();
}

int PortAudioOutput::Device::Check()
{
    std::unique_lock portAudio(PortAudioInUse(), std::defer_lock);
    if (!portAudio.try_lock_for(kPortAudioBound))
        return ErrInit;
    if (Pa_Initialize() != paNoError)
        return ErrInit;
    PaStream* stream = OpenStream();
    Leave(stream);
    return stream != nullptr ? ErrNone : ErrInit;
}

void PortAudioOutput::Device::Play()
{
    std::unique_lock portAudio(PortAudioInUse(), std::defer_lock);
    if (!portAudio.try_lock_for(kPortAudioBound))
        return;
    if (Pa_Initialize() != paNoError)
        return;
    PaStream* stream = OpenStream();
    if (stream == nullptr || Pa_StartStream(stream) != paNoError) {
        Leave(stream);
        return;
    }
    for (bool playing = true; playing;) {
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, kWatch, [this] { return quitting || woken; });
            woken = false;
            playing = !quitting;
        }
        // A device whose server went away stops by itself. Stopped: what the
        // device holds is dropped. Played to the end: once it is heard.
        const bool heard = mixer.Live() == 0 && (mixer.Published() == 0 || delay.FramesAhead() == 0);
        playing = playing && Pa_IsStreamActive(stream) == 1 && !heard;
    }
    Leave(stream);
}

PaStream* PortAudioOutput::Device::OpenStream()
{
    const PaDeviceIndex device = OutputDevice(driver);
    if (device == paNoDevice || Pa_GetDeviceInfo(device) == nullptr)
        return nullptr;
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = 2;
    parameters.sampleFormat = paFloat32;
    parameters.suggestedLatency = kLatencySeconds;
    PaStream* stream = nullptr;
    // Primed from the mix, so that the song starts at once rather than after a buffer of silence.
    if (Pa_OpenStream(&stream, nullptr, &parameters, mixRate, paFramesPerBufferUnspecified,
                      paClipOff | paPrimeOutputBuffersUsingStreamCallback, Render, this)
        != paNoError)
        return nullptr;
    onJack = OnJack(device);
    const PaStreamInfo* info = Pa_GetStreamInfo(stream);
    streamLatency.store(info != nullptr ? info->outputLatency : kLatencySeconds);
    return stream;
}

void PortAudioOutput::Device::Leave(PaStream* stream)
{
    const bool mayEnd = MayEndPortAudio();
    if (stream != nullptr && (mayEnd || !onJack)) {
        Pa_AbortStream(stream);
        Pa_CloseStream(stream);
    } else if (stream != nullptr) {
        leftOpen = true;
    }
    delay.Clear();
    // Once left started, PortAudio keeps the devices it found then, and each
    // later start of it only counts.
    static bool leftStarted = false;
    if (mayEnd || leftStarted) {
        Pa_Terminate();
    } else {
        leftStarted = true;
    }
}

int PortAudioOutput::Device::Render(const void*, void* output, unsigned long frames,
                                    const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags, void* user)
{
    Device& device = *static_cast<Device*>(user);
    auto* stereo = static_cast<float*>(output);
    if (device.abandoned.load()) {
        std::fill_n(stereo, 2 * frames, 0.0f);
        return paContinue;
    }
    if (device.mixer.Mix(stereo, static_cast<int>(frames))) {
        // Until the buffer reaches the loudspeaker; the stream's figure where the host gives no time.
        double latency = time != nullptr ? time->outputBufferDacTime - time->currentTime : -1;
        if (time == nullptr || time->outputBufferDacTime <= 0 || latency < 0 || latency > 10 * kLatencySeconds)
            latency = device.streamLatency.load();
        device.delay.Set(std::llround(latency * device.mixRate) + static_cast<long long>(frames));
    }
    return paContinue;
}

std::unique_ptr<PortAudioOutput> PortAudioOutput::Open(int driver, int mixRate, Mixer& mixer, int& error)
{
    QuietSoundSystems();
    std::unique_ptr<PortAudioOutput> output(new PortAudioOutput(std::make_shared<Device>(driver, mixRate, mixer)));
    Device& device = *output->device_;
    std::unique_lock lock(device.mutex);
    device.changed.wait_for(lock, kStartBound, [&] { return device.checked != -1; });
    if (device.checked != ErrNone) {
        lock.unlock();
        error = ErrInit;
        return nullptr;  // the destructor gives up a check that does not end
    }
    return output;
}

PortAudioOutput::PortAudioOutput(std::shared_ptr<Device> device)
    : device_(std::move(device)), thread_(Device::Run, device_)
{
}

PortAudioOutput::~PortAudioOutput()
{
    Finish();
}

void PortAudioOutput::Finish()
{
    std::unique_lock lock(device_->mutex);
    device_->quitting = true;
    device_->changed.notify_all();
    if (device_->changed.wait_for(lock, kStopBound, [this] { return device_->finished; })) {
        lock.unlock();
        thread_.join();
        return;
    }
    // A device that does not answer: its thread keeps what it uses and ends when it can.
    device_->abandoned.store(true);
    thread_.detach();
}

void PortAudioOutput::Wake()
{
    std::lock_guard lock(device_->mutex);
    device_->woken = true;
    device_->changed.notify_all();
}

long long PortAudioOutput::FramesAhead() const
{
    return device_->delay.FramesAhead();
}

}  // namespace sound
