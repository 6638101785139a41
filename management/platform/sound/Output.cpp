/*
 * Picks the output by VARNOOK_SOUND_OUTPUT: a silent clock, a refusal with ErrInit, or, for any
 * other value or none, the sound device.
 */
#include "Output.h"

#include "DeviceOutput.h"
#include "SilentOutput.h"
#include "Sound.h"

#include <QByteArray>

namespace sound {

std::unique_ptr<Output> OpenOutput(int driver, int mixRate, Mixer& mixer, int& error)
{
    const QByteArray chosen = qgetenv("VARNOOK_SOUND_OUTPUT");
    if (chosen == "silent")
        return std::make_unique<SilentOutput>(mixRate, mixer);
    if (chosen == "none") {
        error = ErrInit;
        return nullptr;
    }
    return DeviceOutput::Open(driver, mixRate, mixer, error);
}

}  // namespace sound
