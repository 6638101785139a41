#include "Mixer.h"

#include "Stream.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace sound {

void Mixer::Mix(float* stereo, int frames)
{
    mixes_.fetch_add(1);
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    if (const Streams* streams = current_.load()) {
        for (const std::shared_ptr<Stream>& stream : *streams)
            stream->AddTo(stereo, frames);
        live_.store(LiveIn(*streams));
    }
    for (int i = 0; i < 2 * frames; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
    mixes_.fetch_add(1);
}

std::size_t Mixer::Ready()
{
    mixes_.fetch_add(1);
    std::size_t ready = std::numeric_limits<std::size_t>::max();
    if (const Streams* streams = current_.load()) {
        for (const std::shared_ptr<Stream>& stream : *streams)
            ready = std::min(ready, stream->Ready());
    }
    mixes_.fetch_add(1);
    return ready;
}

void Mixer::Publish(Streams streams)
{
    auto next = std::make_unique<const Streams>(std::move(streams));
    current_.store(next.get());
    // A mix that began before the store may still read the old list: it is
    // kept until that mix is over; a later one reads the new list.
    const unsigned long long seen = mixes_.load();
    if (seen % 2 == 1) {
        while (mixes_.load() == seen)
            std::this_thread::yield();
    }
    // After that mix, which counted the old list's live streams.
    published_.store(static_cast<int>(next->size()));
    live_.store(LiveIn(*next));
    list_ = std::move(next);
}

int Mixer::LiveIn(const Streams& streams)
{
    return static_cast<int>(std::count_if(streams.begin(), streams.end(),
                                          [](const std::shared_ptr<Stream>& stream) { return !stream->AtEnd(); }));
}

}  // namespace sound
