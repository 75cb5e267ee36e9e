#include "AAX_CRecursiveMutex.h"

#include <new>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// An unnamed Win32 mutex, created not owned.
struct AAX_CRecursiveMutex::PlatformMutex
{
    HANDLE handle = nullptr;

    bool create()
    {
        handle = CreateMutexA (nullptr, FALSE, nullptr);
        return handle != nullptr;
    }
    void wait() { WaitForSingleObject (handle, INFINITE); }
    void release() { ReleaseMutex (handle); }
    ~PlatformMutex()
    {
        if (handle != nullptr)
            CloseHandle (handle);
    }
};

std::uint32_t AAX_CRecursiveMutex::CurrentThreadId() { return static_cast<std::uint32_t> (GetCurrentThreadId()); }

#else
#include <pthread.h>

// A plain pthread mutex: the recursion is AAX_CRecursiveMutex's own.
struct AAX_CRecursiveMutex::PlatformMutex
{
    pthread_mutex_t mutex;
    bool created = false;

    bool create()
    {
        created = pthread_mutex_init (&mutex, nullptr) == 0;
        return created;
    }
    void wait() { pthread_mutex_lock (&mutex); }
    void release() { pthread_mutex_unlock (&mutex); }
    ~PlatformMutex()
    {
        if (created)
            pthread_mutex_destroy (&mutex);
    }
};

// POSIX thread handles are not integers: each thread draws a number of its own
// the first time it asks, never 0.
std::uint32_t AAX_CRecursiveMutex::CurrentThreadId()
{
    static std::atomic<std::uint32_t> lastId { 0 };
    thread_local const std::uint32_t id = []
    {
        std::uint32_t next;
        do
            next = lastId.fetch_add (1, std::memory_order_relaxed) + 1;
        while (next == 0);
        return next;
    }();
    return id;
}
#endif

std::unique_ptr<AAX_CRecursiveMutex> AAX_CRecursiveMutex::Create()
{
    auto platformMutex = std::unique_ptr<PlatformMutex> (new (std::nothrow) PlatformMutex());
    if (platformMutex == nullptr || ! platformMutex->create())
        return nullptr;

    return std::unique_ptr<AAX_CRecursiveMutex> (new (std::nothrow) AAX_CRecursiveMutex (std::move (platformMutex)));
}

AAX_CRecursiveMutex::AAX_CRecursiveMutex (std::unique_ptr<PlatformMutex> platformMutex)
    : mPlatformMutex (std::move (platformMutex))
{
}

AAX_CRecursiveMutex::~AAX_CRecursiveMutex() = default;

bool AAX_CRecursiveMutex::Enter()
{
    const auto self = CurrentThreadId();

    // Only this thread ever stores its own id, so reading it back here is exact.
    if (mOwner.load (std::memory_order_relaxed) == self)
        return false;

    mPlatformMutex->wait();
    mOwner.store (self, std::memory_order_relaxed);
    return true;
}

void AAX_CRecursiveMutex::Leave()
{
    if (mOwner.load (std::memory_order_relaxed) != CurrentThreadId())
        return;

    mOwner.store (0, std::memory_order_relaxed);
    mPlatformMutex->release();
}
