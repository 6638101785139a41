// The frames the program hands to its sound device process, in memory that
// both map: the program writes the mix ahead, the device's callback takes it
// and tells how far behind what is heard it runs. One writer, one reader, no
// locks: neither side ever waits for the other, and a side that dies
// half-way through a call leaves nothing the other could wait for.
#pragma once

#include <cstddef>
#include <memory>

namespace sound {

class SharedRing {
public:
    // The program's side: room for frames of stereo at rate; nullptr when the
    // system gives no such memory.
    static std::unique_ptr<SharedRing> Create(int rate, std::size_t frames);
    // The device's side: the ring behind a descriptor from Create; nullptr
    // when it holds none.
    static std::unique_ptr<SharedRing> Open(int descriptor);
    ~SharedRing();
    SharedRing(const SharedRing&) = delete;
    SharedRing& operator=(const SharedRing&) = delete;

    int Descriptor() const { return descriptor_; }
    int Rate() const;

    // The program's side.
    std::size_t Room() const;
    void Write(const float* stereo, std::size_t frames);
    // Frames written and not yet heard: those still here, and those the
    // device held at its last buffer, counted down in real time since.
    long long FramesAhead() const;

    // The device's side, in its callback: fills frames of stereo from the
    // ring, silence where it has none. latency: frames from the buffer's
    // first frame to the loudspeaker.
    void Play(float* stereo, std::size_t frames, long long latency);

private:
    struct Shared;
    // The samples follow the shared state, on a cache line of their own.
    static const std::size_t kSamplesOffset;
    SharedRing(int descriptor, void* memory, std::size_t bytes);
    float* Samples() const;

    int descriptor_;
    Shared* shared_;
    std::size_t bytes_;
};

}  // namespace sound
