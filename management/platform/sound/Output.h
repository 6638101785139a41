// Where the engine's mix goes: the sound device, or a silent clock for tests.
// An output plays only while the mixer has a stream with frames left, and
// costs nothing while none has.
#pragma once

#include <memory>

namespace sound {

class Mixer;

class Output {
public:
    // Stops the output and returns at once, also when the device does not
    // answer any more; the mixer is not used after it returns.
    virtual ~Output() = default;

    // The mixer's streams changed: the output starts when one has frames left.
    virtual void Wake() = 0;
    // Frames the output has taken from the mixer and not yet played aloud.
    virtual long long FramesAhead() const = 0;
};

// The output chosen by VARNOOK_SOUND_OUTPUT for the mixer, ready to play;
// nullptr and an Error code when it cannot play.
std::unique_ptr<Output> OpenOutput(int driver, int mixRate, Mixer& mixer, int& error);

}  // namespace sound
