// What the program and its sound device process agree on. The program runs
//   varnook_sound_device check|play <driver>
// with a pipe as its standard input, which the program closes to end it (and
// which closes by itself when the program dies), and the shared ring of the
// mix, which gives the rate, as descriptor 3. "check" opens the device and
// ends; "play" plays the ring until it is asked to end or the device stops.
#pragma once

namespace sound::device {

constexpr const char* kProgram = "varnook_sound_device";
constexpr const char* kCheck = "check";
constexpr const char* kPlay = "play";
constexpr int kRingDescriptor = 3;

// Its exit status.
enum Exit : int {
    ExitDone = 0,  // opened (check), or ended when asked (play)
    ExitNoDevice = 1,  // the device does not open
    ExitBadCall = 2,  // arguments or ring not as above
    ExitDeviceStopped = 3,  // the device stopped by itself: its server went away
};

}  // namespace sound::device
