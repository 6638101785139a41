// varnook_sound_device: plays the program's mix on the sound device, in a
// process of its own so that whatever a sound server that went away leaves
// behind in PortAudio (a call that waits for ever, an assertion that ends
// the process) dies with this process and never reaches the program.
#include "DeviceProtocol.h"
#include "PortAudioDevice.h"
#include "SharedRing.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <cstdlib>
#include <cstring>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using namespace sound::device;

// How often a playing device is looked at, for a stream that stopped by itself.
constexpr int kWatchMs = 20;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...)
{
}
void IgnoreJackMessage(const char*)
{
}

// Probing the sound systems of a machine without a device writes pages of
// messages to stderr; the program reports its own failure instead.
void QuietSoundSystems()
{
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    jack_set_error_function(IgnoreJackMessage);
    jack_set_info_function(IgnoreJackMessage);
    setenv("JACK_NO_START_SERVER", "1", 0);
}

// The program closed its end of the pipe, or died, within ms.
bool ProgramEnded(int ms)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, ms) > 0;
}

bool ReadDriver(const char* text, int& driver)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000)
        return false;
    driver = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Ends with the program, also while PortAudio waits for ever; one that
    // died before this was set has closed the pipe already.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (ProgramEnded(0))
        return ExitDone;
    int driver = 0;
    if (argc != 3 || (std::strcmp(argv[1], kCheck) != 0 && std::strcmp(argv[1], kPlay) != 0)
        || !ReadDriver(argv[2], driver))
        return ExitBadCall;
    const std::unique_ptr<sound::SharedRing> ring = sound::SharedRing::Open(kRingDescriptor);
    if (!ring)
        return ExitBadCall;

    QuietSoundSystems();
    sound::PortAudioDevice device;
    if (!device.Open(driver, *ring))
        return ExitNoDevice;
    if (std::strcmp(argv[1], kCheck) == 0)
        return ExitDone;
    if (!device.Start())
        return ExitNoDevice;
    while (!ProgramEnded(kWatchMs)) {
        // Ending PortAudio now could wait for ever: the process's end frees it all.
        if (!device.Active())
            _exit(ExitDeviceStopped);
    }
    return ExitDone;
}
