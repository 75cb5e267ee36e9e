/*
 * Implements the try-lock handoff: push() writes into ring while holding busy or parks values, and
 * the reader takes the same flag before touching ring or readPosition.
 */
#include "CurveDisplayBuffer.h"

// Both rings start filled with 1.0.
CurveDisplayBuffer::CurveDisplayBuffer (int /*sampleRate*/)
    : ring ((std::size_t) ringSize, 1.0f), pendingRing ((std::size_t) pendingSize, 1.0f)
{
}

bool CurveDisplayBuffer::tryAcquire() noexcept
{
    bool expected = false;
    return busy.compare_exchange_strong (expected, true);
}

void CurveDisplayBuffer::release() noexcept { busy.store (false); }

void CurveDisplayBuffer::advanceReadPosition() noexcept
{
    // With readStep 1000, 95500 becomes 96500 and wraps to 500; one subtraction suffices because
    // readStep is below ringSize.
    readPosition += readStep;
    if (readPosition >= ringSize)
        readPosition -= ringSize;
}

void CurveDisplayBuffer::push (float value) noexcept
{
    if (! tryAcquire())
    {
        // The display holds the ring: park the value. After pendingSize values
        // the pending ring wraps and the oldest parked values are dropped.
        hasPending = true;
        pendingRing[(std::size_t) pendingCount] = value;
        pendingCount = pendingCount == pendingSize - 1 ? 0 : pendingCount + 1;
        return;
    }

    const auto write = [this] (float v)
    {
        ring[(std::size_t) writeIndex] = v;
        writeIndex = writeIndex == ringSize - 1 ? 0 : writeIndex + 1;
    };

    if (hasPending)
    {
        // Parked values go in before the new value, so the ring receives them in arrival order.
        for (int j = 0; j < pendingCount; ++j)
            write (pendingRing[(std::size_t) j]);

        pendingCount = 0;
        hasPending = false;
    }

    write (value);
    release();
}
