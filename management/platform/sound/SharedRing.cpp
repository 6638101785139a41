/*
 * Lays out a stereo float ring and its counters in a memfd mapping that the program creates and
 * the device process opens by descriptor. Write and Room are the writer's side and Play the
 * reader's, coordinated by the two growing counters written and read with release/acquire pairs.
 * After each buffer that took frames, Play also records how much it took and how far ahead it was
 * in one of two copies, guarded by a sequence count. FramesAhead reads the whole copy and counts
 * down from it with the monotonic clock both processes share.
 */
#include "SharedRing.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace sound {

namespace {

// Both processes read these through the same memory.
static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free);

constexpr long long kNanosecondsPerSecond = 1000000000LL;
// Longer than any device holds: keeps the count-down's product in range.
constexpr long long kLongestCountDown = 3600 * kNanosecondsPerSecond;

// The same clock in both processes.
long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

// Placed at the start of the mapping by Create. written and read only grow, and a frame's place in
// the ring is its count modulo capacity. rate and capacity are set once in Create, before the
// descriptor is handed out.
struct SharedRing::Shared {
    // What the device heard of the ring at its last buffer that took frames.
    struct Heard {
        std::atomic<std::uint64_t> sequence{0};  // odd while being set
        std::atomic<std::uint64_t> read{0};  // frames taken from the ring
        std::atomic<std::int64_t> ahead{0};  // of them, not yet heard
        std::atomic<std::int64_t> at{0};  // when
    };

    std::int64_t rate = 0;
    std::uint64_t capacity = 0;  // frames
    std::atomic<std::uint64_t> written{0};
    std::atomic<std::uint64_t> read{0};
    // The device sets the copy that is not the latest, so one copy is always
    // whole, even when the device dies half-way through setting the other.
    Heard heard[2];
    std::atomic<std::uint32_t> latest{0};
};

// For example, a Shared of 120 bytes puts the samples at offset 128.
const std::size_t SharedRing::kSamplesOffset = (sizeof(Shared) + 63) / 64 * 64;

std::unique_ptr<SharedRing> SharedRing::Create(int rate, std::size_t frames)
{
    const std::size_t bytes = kSamplesOffset + 2 * frames * sizeof(float);
    const int descriptor = memfd_create("varnook-sound", MFD_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    void* memory = MAP_FAILED;
    // ftruncate sizes the memory, zero-filled; if it fails, memory stays MAP_FAILED and the single
    // path below closes the descriptor.
    if (ftruncate(descriptor, static_cast<off_t>(bytes)) == 0)
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (memory == MAP_FAILED) {
        close(descriptor);
        return nullptr;
    }
    Shared* shared = new (memory) Shared;
    shared->rate = rate;
    shared->capacity = frames;
    return std::unique_ptr<SharedRing>(new SharedRing(descriptor, memory, bytes));
}

std::unique_ptr<SharedRing> SharedRing::Open(int descriptor)
{
    struct stat status {};
    // Memory too small to hold the shared state is refused before any of it is read.
    if (fstat(descriptor, &status) != 0 || status.st_size < static_cast<off_t>(kSamplesOffset))
        return nullptr;
    const auto bytes = static_cast<std::size_t>(status.st_size);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    const auto* shared = static_cast<const Shared*>(memory);
    // capacity must fit the samples actually mapped, so Write and Play stay inside the mapping
    // whatever the other process stored there.
    if (shared->rate <= 0 || shared->capacity == 0
        || shared->capacity > (bytes - kSamplesOffset) / (2 * sizeof(float))) {
        munmap(memory, bytes);
        return nullptr;
    }
    // On success the ring closes descriptor when destroyed; on failure the descriptor is left open
    // for the caller.
    return std::unique_ptr<SharedRing>(new SharedRing(descriptor, memory, bytes));
}

SharedRing::SharedRing(int descriptor, void* memory, std::size_t bytes)
    : descriptor_(descriptor), shared_(static_cast<Shared*>(memory)), bytes_(bytes)
{
}

SharedRing::~SharedRing()
{
    munmap(shared_, bytes_);
    close(descriptor_);
}

int SharedRing::Rate() const
{
    return static_cast<int>(shared_->rate);
}

float* SharedRing::Samples() const
{
    return reinterpret_cast<float*>(reinterpret_cast<char*>(shared_) + kSamplesOffset);
}

std::size_t SharedRing::Room() const
{
    // The acquire pairs with Play's release of read, so the device has finished copying frames out
    // before Write overwrites them. Example: capacity 1024, written 1500, read 1000 gives 524
    // frames of room.
    const std::uint64_t filled =
        shared_->written.load(std::memory_order_relaxed) - shared_->read.load(std::memory_order_acquire);
    return static_cast<std::size_t>(shared_->capacity - std::min(filled, shared_->capacity));
}

void SharedRing::Write(const float* stereo, std::size_t frames)
{
    // Write does not check frames against Room(). Example: capacity 1024, written 1000 and 100
    // frames: 24 go to the end of the ring and 76 to its front.
    const std::uint64_t at = shared_->written.load(std::memory_order_relaxed);
    const auto start = static_cast<std::size_t>(at % shared_->capacity);
    const std::size_t first = std::min(frames, static_cast<std::size_t>(shared_->capacity) - start);
    std::memcpy(Samples() + 2 * start, stereo, 2 * first * sizeof(float));
    std::memcpy(Samples(), stereo + 2 * first, 2 * (frames - first) * sizeof(float));
    // The release publishes the samples before the count that Play acquires.
    shared_->written.store(at + frames, std::memory_order_release);
}

long long SharedRing::FramesAhead() const
{
    std::uint64_t read = 0;
    long long ahead = 0;
    long long at = 0;
    // The latest copy is read again until its sequence is even and unchanged around the loads, so
    // all three values come from one update; latest is reloaded each time, so a copy the device is
    // still setting is passed over for the whole one.
    for (;;) {
        const Shared::Heard& heard = shared_->heard[shared_->latest.load(std::memory_order_acquire) % 2];
        const std::uint64_t seen = heard.sequence.load(std::memory_order_acquire);
        read = heard.read.load(std::memory_order_relaxed);
        ahead = heard.ahead.load(std::memory_order_relaxed);
        at = heard.at.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (seen % 2 == 0 && heard.sequence.load(std::memory_order_relaxed) == seen)
            break;
    }
    const std::uint64_t inRing = std::min(shared_->written.load(std::memory_order_relaxed) - read, shared_->capacity);
    const long long elapsed = std::min(Now() - at, kLongestCountDown);
    // Example: at 48000 Hz, 10 ms after the last buffer heardSince is 480, so an ahead of 2048
    // leaves 1568, added to the frames still in the ring. The cap on elapsed keeps the product in
    // range.
    const long long heardSince = elapsed * shared_->rate / kNanosecondsPerSecond;
    return static_cast<long long>(inRing) + std::max(ahead - heardSince, 0LL);
}

void SharedRing::Play(float* stereo, std::size_t frames, long long latency)
{
    const std::uint64_t at = shared_->read.load(std::memory_order_relaxed);
    const std::uint64_t available = shared_->written.load(std::memory_order_acquire) - at;
    // The capacity cap keeps the copy inside the ring even if the written count is far past read.
    const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>({frames, available, shared_->capacity}));
    const auto start = static_cast<std::size_t>(at % shared_->capacity);
    const std::size_t first = std::min(taken, static_cast<std::size_t>(shared_->capacity) - start);
    std::memcpy(stereo, Samples() + 2 * start, 2 * first * sizeof(float));
    std::memcpy(stereo + 2 * first, Samples(), 2 * (taken - first) * sizeof(float));
    // The release store tells Room these frames are free only after they have been copied out.
    shared_->read.store(at + taken, std::memory_order_release);
    std::fill(stereo + 2 * taken, stereo + 2 * frames, 0.0f);
    // A buffer of silence only: what was heard goes on being counted down.
    if (taken == 0)
        return;
    // The copy that is not the latest is set: an odd sequence, then a release fence so a reader
    // that sees any new field also sees the sequence changed, then an even sequence, and only then
    // latest points at it.
    const std::uint32_t next = (shared_->latest.load(std::memory_order_relaxed) + 1) % 2;
    Shared::Heard& heard = shared_->heard[next];
    const std::uint64_t sequence = heard.sequence.load(std::memory_order_relaxed);
    heard.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    heard.read.store(at + taken, std::memory_order_relaxed);
    // Example: a latency of 1024 and 256 frames taken give 1280 frames not yet heard at this
    // moment.
    heard.ahead.store(latency + static_cast<long long>(taken), std::memory_order_relaxed);
    heard.at.store(Now(), std::memory_order_relaxed);
    heard.sequence.store(sequence + 2, std::memory_order_release);
    shared_->latest.store(next, std::memory_order_release);
}

}  // namespace sound
