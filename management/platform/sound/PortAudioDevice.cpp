#include "PortAudioDevice.h"

#include "SharedRing.h"

#include <portaudio.h>

#include <cmath>
#include <vector>

namespace sound {

namespace {

// A song is not a live instrument: a buffer this long plays through a busy
// machine without a gap, and the position heard takes it off.
constexpr double kLatencySeconds = 0.15;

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

struct PortAudioDevice::Stream {
    static int Render(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                      PaStreamCallbackFlags, void* user);

    SharedRing* ring = nullptr;
    PaStream* stream = nullptr;
    double latency = kLatencySeconds;  // the stream's own figure, where the host gives no time
};

int PortAudioDevice::Stream::Render(const void*, void* output, unsigned long frames,
                                    const PaStreamCallbackTimeInfo* time, PaStreamCallbackFlags, void* user)
{
    const Stream& stream = *static_cast<const Stream*>(user);
    // Until the buffer reaches the loudspeaker.
    double latency = time != nullptr ? time->outputBufferDacTime - time->currentTime : -1;
    if (time == nullptr || time->outputBufferDacTime <= 0 || latency < 0 || latency > 10 * kLatencySeconds)
        latency = stream.latency;
    stream.ring->Play(static_cast<float*>(output), frames, std::llround(latency * stream.ring->Rate()));
    return paContinue;
}

PortAudioDevice::PortAudioDevice() : initialised_(Pa_Initialize() == paNoError)
{
}

PortAudioDevice::~PortAudioDevice()
{
    if (stream_) {
        Pa_AbortStream(stream_->stream);
        Pa_CloseStream(stream_->stream);
    }
    if (initialised_)
        Pa_Terminate();
}

bool PortAudioDevice::Open(int driver, SharedRing& ring)
{
    if (!initialised_)
        return false;
    const PaDeviceIndex device = OutputDevice(driver);
    if (device == paNoDevice || Pa_GetDeviceInfo(device) == nullptr)
        return false;
    PaStreamParameters parameters{};
    parameters.device = device;
    parameters.channelCount = 2;
    parameters.sampleFormat = paFloat32;
    parameters.suggestedLatency = kLatencySeconds;
    auto stream = std::make_unique<Stream>();
    stream->ring = &ring;
    // Primed from the ring, so that the song starts at once rather than after a buffer of silence.
    if (Pa_OpenStream(&stream->stream, nullptr, &parameters, ring.Rate(), paFramesPerBufferUnspecified,
                      paClipOff | paPrimeOutputBuffersUsingStreamCallback, Stream::Render, stream.get())
        != paNoError)
        return false;
    if (const PaStreamInfo* info = Pa_GetStreamInfo(stream->stream))
        stream->latency = info->outputLatency;
    stream_ = std::move(stream);
    return true;
}

bool PortAudioDevice::Start()
{
    return stream_ && Pa_StartStream(stream_->stream) == paNoError;
}

bool PortAudioDevice::Active() const
{
    return stream_ && Pa_IsStreamActive(stream_->stream) == 1;
}

}  // namespace sound
