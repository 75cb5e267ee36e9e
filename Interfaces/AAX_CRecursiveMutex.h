#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// A mutex that its owning thread may enter again: a nested Enter by the owner
// neither waits nor takes a second hold, and only the outermost ScopedLock
// releases it. Built on the platform's plain mutex (a Win32 mutex on Windows,
// a pthread mutex elsewhere).
class AAX_CRecursiveMutex
{
public:
    // Null when the platform cannot create the mutex.
    static std::unique_ptr<AAX_CRecursiveMutex> Create();

    AAX_CRecursiveMutex (const AAX_CRecursiveMutex&) = delete;
    AAX_CRecursiveMutex& operator= (const AAX_CRecursiveMutex&) = delete;
    ~AAX_CRecursiveMutex();

    // True when this call took the mutex (and must Leave it); false when the
    // calling thread holds it already.
    bool Enter();
    // Releases the mutex when the calling thread owns it; otherwise does nothing.
    void Leave();

    // Enters on construction; leaves on destruction only when its own Enter took
    // the mutex. A null mutex locks nothing.
    class ScopedLock
    {
    public:
        explicit ScopedLock (AAX_CRecursiveMutex* mutex) : mMutex (mutex), mEntered (mutex != nullptr && mutex->Enter())
        {
        }
        ScopedLock (const ScopedLock&) = delete;
        ScopedLock& operator= (const ScopedLock&) = delete;
        ~ScopedLock()
        {
            if (mEntered)
                mMutex->Leave();
        }

    private:
        AAX_CRecursiveMutex* mMutex;
        bool mEntered;
    };

    // The calling thread's identifier: never 0, unique among live threads.
    static std::uint32_t CurrentThreadId();

private:
    struct PlatformMutex;

    explicit AAX_CRecursiveMutex (std::unique_ptr<PlatformMutex> platformMutex);

    std::atomic<std::uint32_t> mOwner { 0 }; // 0 while free
    std::unique_ptr<PlatformMutex> mPlatformMutex;
};
