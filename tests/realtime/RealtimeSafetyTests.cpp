// The audio path must not allocate or lock once prepared. This binary
// replaces the global allocation functions, and on Linux interposes
// pthread_mutex_lock, counting calls made from this thread while `counting`
// is set.
#include "../processor/ProcessorRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <dlfcn.h>
#include <pthread.h>
#endif

namespace
{
thread_local bool counting = false;
std::atomic<int> allocations { 0 };
std::atomic<int> locks { 0 };

void note() noexcept
{
    if (counting)
        ++allocations;
}

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__)
// glibc lets a program replace malloc and friends; JUCE's HeapBlock and
// AudioBuffer allocate through them rather than through operator new.
// (AddressSanitizer owns malloc itself; there only operator new is counted.)
constexpr bool mallocIsCounted = true;
#else
constexpr bool mallocIsCounted = false;
#endif

void* countedAlloc (std::size_t size)
{
    if (! mallocIsCounted)
        note();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* countedAlignedAlloc (std::size_t size, std::align_val_t alignment)
{
    if (! mallocIsCounted)
        note();
    const auto align = std::max (sizeof (void*), (std::size_t) alignment);
#if defined(_WIN32)
    if (void* p = _aligned_malloc (size == 0 ? 1 : size, align))
        return p;
#else
    void* p = nullptr;
    if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
        return p;
#endif
    throw std::bad_alloc();
}

void freeAligned (void* p) noexcept
{
#if defined(_WIN32)
    _aligned_free (p);
#else
    std::free (p);
#endif
}

struct CountingScope
{
    CountingScope()
    {
        allocations = 0;
        locks = 0;
        counting = true;
    }
    ~CountingScope() { counting = false; }
};
} // namespace

void* operator new (std::size_t size) { return countedAlloc (size); }
void* operator new[] (std::size_t size) { return countedAlloc (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (! mallocIsCounted)
        note();
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void* operator new (std::size_t size, std::align_val_t a) { return countedAlignedAlloc (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return countedAlignedAlloc (size, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { freeAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { freeAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { freeAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { freeAligned (p); }

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__)
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);

    void* malloc (std::size_t size)
    {
        note();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        note();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        note();
        return __libc_realloc (p, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size)
    {
        note();
        *result = __libc_memalign (alignment, size);
        return *result != nullptr ? 0 : ENOMEM;
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        note();
        return __libc_memalign (alignment, size);
    }
}
#endif

#if defined(__linux__)
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFunction = int (*) (pthread_mutex_t*);
    static const auto real = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    if (counting)
        ++locks;
    return real (mutex);
}
#endif

namespace ids = ParameterIDs;

TEST (RealtimeSafety, TheCountersSeeAllocationsAndLocks)
{
    // The instruments themselves work: a vector and a JUCE buffer allocate,
    // a mutex locks.
    {
        const CountingScope scope;
        std::vector<int> v (100);
        EXPECT_EQ (v.size(), 100u);
    }
    EXPECT_GT (allocations.load(), 0);
    if (mallocIsCounted)
    {
        {
            const CountingScope scope;
            juce::AudioBuffer<float> buffer (2, 64);
            EXPECT_EQ (buffer.getNumSamples(), 64);
        }
        EXPECT_GT (allocations.load(), 0);
    }

#if defined(__linux__)
    {
        const CountingScope scope;
        const juce::CriticalSection section;
        const juce::ScopedLock lock (section);
    }
    EXPECT_GT (locks.load(), 0);
#endif
}

struct RealtimeCase
{
    const char* name;
    bool mono;
    int maxBlock;
};

void PrintTo (const RealtimeCase& c, std::ostream* os)
{
    *os << (c.mono ? "mono" : "stereo") << ", blocks up to " << c.maxBlock;
}

class RealtimeSafetyLayouts : public testing::TestWithParam<RealtimeCase>
{
};

TEST_P (RealtimeSafetyLayouts, ProcessBlockNeitherAllocatesNorLocks)
{
    const auto& c = GetParam();
    ProcessorRig rig (48000.0, c.maxBlock, true);
    if (c.mono)
    {
        rig.processor->releaseResources();
        ASSERT_TRUE (
            rig.processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
        rig.processor->prepareToPlay (48000.0, c.maxBlock);
    }

    // Now and then a block longer than prepared (which the processor runs in
    // pieces) and a new tempo, as well as the parameter changes.
    const int channels = c.mono ? 1 : 2;
    const int longest = 3 * c.maxBlock + 5;
    auto input = makeNoise (channels, longest, 11);
    juce::AudioBuffer<float> block (channels, longest);
    juce::MidiBuffer midi;

    auto& apvts = rig.processor->getApvts();
    const juce::Identifier changing[] = {
        ids::flushSyncOn,          ids::flushRate,           ids::flushRateSync,        ids::flushDepth, ids::flushGain,
        ids::flushAtackAngleStart, ids::lowMidCrossoverFreq, ids::midHighCrossoverFreq, ids::flushOn
    };

    // Parameter changes are made between blocks, as a host's automation
    // would be; only the block calls are counted.
    int totalAllocations = 0, totalLocks = 0;
    for (int i = 0; i < 1500; ++i)
    {
        if (i % 40 == 0)
        {
            auto* parameter = apvts.getParameter (changing[(i / 40) % std::size (changing)].toString());
            parameter->setValueNotifyingHost ((float) ((i * 7919) % 100) / 99.0f);
        }
        if (i == 1000)
            apvts.getParameter ("FlushOn")->setValueNotifyingHost (1.0f);

        rig.playHead.playing = (i / 300) % 2 == 0;
        rig.playHead.ppq = i * 0.01;
        rig.playHead.bpm = 90.0 + 45.0 * ((i / 100) % 3);

        const int n = i % 17 == 0 ? 0 : i % 23 == 0 ? longest : c.maxBlock - (i % 5) * (c.maxBlock / 8);
        block.setSize (channels, n, false, false, true);
        for (int ch = 0; ch < channels; ++ch)
            block.copyFrom (ch, 0, input, ch, 0, n);

        {
            const CountingScope scope;
            rig.processor->processBlock (block, midi);
        }
        totalAllocations += allocations.load();
        totalLocks += locks.load();
    }

    EXPECT_EQ (totalAllocations, 0);
    EXPECT_EQ (totalLocks, 0);
}

INSTANTIATE_TEST_SUITE_P (Layouts, RealtimeSafetyLayouts,
                          testing::Values (RealtimeCase { "stereo_512", false, 512 },
                                           RealtimeCase { "stereo_64", false, 64 },
                                           RealtimeCase { "mono_1024", true, 1024 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

namespace
{
// Noise with a sample that no signal can be at every third place of each channel.
juce::AudioBuffer<float> unusableInput()
{
    const float unusable[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 1.0e38f, -3.0e38f };
    auto input = makeNoise (2, 512, 12);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = ch; i < 512; i += 3)
            input.setSample (ch, i, unusable[(size_t) i % std::size (unusable)]);
    return input;
}

// Runs 200 copies of the unusable input through `process`; `beforeBlock`
// may switch the effect between blocks, outside the counted scope. Every
// block must come back finite, and nothing may allocate or lock.
template <typename BeforeBlock, typename Process>
void expectUnusableInputRealtimeSafe (BeforeBlock&& beforeBlock, Process&& process)
{
    const auto input = unusableInput();
    juce::AudioBuffer<float> block (2, 512);
    int totalAllocations = 0, totalLocks = 0;
    for (int i = 0; i < 200; ++i)
    {
        beforeBlock (i);
        block.makeCopyOf (input, true);
        {
            const CountingScope scope;
            process (block);
        }
        totalAllocations += allocations.load();
        totalLocks += locks.load();
        ASSERT_TRUE (allFinite (block)) << "block " << i;
    }

    EXPECT_EQ (totalAllocations, 0);
    EXPECT_EQ (totalLocks, 0);
}
} // namespace

TEST (RealtimeSafety, UnusableInputSamplesNeitherAllocateNorLock)
{
    // Blocks full of samples that are silenced before the filters, in both
    // channels and at every place, switched on and off.
    ProcessorRig rig (48000.0, 512, true);
    juce::MidiBuffer midi;
    expectUnusableInputRealtimeSafe (
        [&] (int i)
        {
            if (i == 100)
                rig.set (ids::flushOn, 0.0f);
        },
        [&] (juce::AudioBuffer<float>& block) { rig.processor->processBlock (block, midi); });
}

TEST (RealtimeSafety, BypassedUnusableInputSamplesNeitherAllocateNorLock)
{
    // The wrappers' bypass: the same blocks through processBlockBypassed,
    // whose guard silences them in place.
    ProcessorRig rig (48000.0, 512, true);
    juce::MidiBuffer midi;
    expectUnusableInputRealtimeSafe ([] (int) {}, [&] (juce::AudioBuffer<float>& block)
                                     { rig.processor->processBlockBypassed (block, midi); });
}
