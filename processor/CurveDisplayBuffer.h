#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

// Hands gain-curve values from the audio thread to the curve display without
// either side ever waiting. `busy` is a try-lock taken only by a
// compare-and-swap from false to true and released by the side that took it.
// While the display holds it, the writer parks values in `pendingRing`; they
// reach `ring`, in order, at the next push that gets the lock.
struct CurveDisplayBuffer
{
    static constexpr int ringSize = 96000;
    static constexpr int pendingSize = 48000;

    explicit CurveDisplayBuffer (int sampleRate);

    // Writer side (audio thread): never blocks, never allocates.
    void push (float value) noexcept;

    // Reader side (display): try to take the buffer. On success the reader
    // may read `ring` and move `readPosition`, then must call release().
    bool tryAcquire() noexcept;
    void release() noexcept;

    // Advances readPosition by readStep, wrapping at the ring's end. Call
    // only while holding the buffer.
    void advanceReadPosition() noexcept;

    int writeIndex = 0;
    int pendingCount = 0;
    std::vector<float> ring;
    std::vector<float> pendingRing;
    bool hasPending = false;
    int readPosition = 0;
    const int readStep = 1000;
    std::atomic<bool> busy { false };
};
