/*
 * Plays an input through a plug-in target block by block, as a host's audio engine would.
 * BlockPlayer cycles through the block-size pattern, reads each block from a stream, copies it to
 * the output buffer and has the target process that buffer in place. runRender first plays any
 * runs at other rates, whose output is not passed to the sink. It then prepares at renderRate,
 * sorts the automation by sample and splits each pattern block at automation points and transport
 * changes, calling the sink and progress for each piece.
 */
#include "RenderRun.h"

#include <algorithm>
#include <cmath>

namespace zelk::host
{
namespace
{
class BlockPlayer
{
public:
    // Both buffers are sized for the largest pattern entry, so later setSize calls only shrink
    // them. sizes must not be empty.
    BlockPlayer (RenderTarget& t, int channels, const std::vector<int>& sizes)
        : target (t), pattern (sizes), inputBlock (channels, largest (sizes)), outputBlock (channels, largest (sizes))
    {
    }

    // The next size of the pattern.
    int nextSize() { return pattern[next++ % pattern.size()]; }

    // One block of the stream through the target; the buffers keep their
    // storage, only their length changes.
    void play (SignalStream& stream, int numSamples)
    {
        const auto channels = inputBlock.getNumChannels();
        // avoidReallocating is true, so a shorter block keeps the storage allocated here.
        inputBlock.setSize (channels, numSamples, false, false, true);
        outputBlock.setSize (channels, numSamples, false, false, true);

        // A zero-length block reads nothing but still reaches process, as an empty block from a
        // host would.
        if (numSamples > 0)
        {
            stream.read (inputBlock, 0, numSamples);
            // The output starts as a copy of the input because the target renders in place.
            outputBlock.makeCopyOf (inputBlock, true);
        }

        target.process (outputBlock);
    }

    const juce::AudioBuffer<float>& input() const noexcept { return inputBlock; }
    const juce::AudioBuffer<float>& output() const noexcept { return outputBlock; }

private:
    static int largest (const std::vector<int>& sizes) { return *std::max_element (sizes.begin(), sizes.end()); }

    RenderTarget& target;
    std::vector<int> pattern;
    // The index wraps through the pattern: {512, 64} yields 512, 64, 512, and so on.
    size_t next = 0;
    juce::AudioBuffer<float> inputBlock, outputBlock;
};

// A run at another rate: the input from its start, for its time.
void playAtRate (RenderTarget& target, AudioInput& input, const RateRun& run, const std::vector<int>& pattern,
                 int preparedBlockSize)
{
    // The transport's rate is set before prepare, so the plug-in is prepared against a transport
    // already at the run's rate.
    target.transport().setSampleRate (run.sampleRate);
    target.prepare (run.sampleRate, preparedBlockSize);

    auto stream = input.streamAt (run.sampleRate);
    BlockPlayer player (target, input.numChannels(), pattern);
    // Every run is at least one sample long: 0.5 s at 44100 Hz gives 22050 samples, and 0 s gives
    // 1.
    const auto total = juce::jmax<juce::int64> (1, std::llround (run.seconds * run.sampleRate));

    for (juce::int64 done = 0; done < total;)
    {
        // The last block is cut to what is left. With 512-sample blocks, 43 blocks cover 22016
        // samples, leaving 34.
        const auto size = (int) juce::jmin<juce::int64> (player.nextSize(), total - done);
        player.play (*stream, size);
        done += size;
    }
}
} // namespace

void runRender (RenderTarget& target, AudioInput& input, double renderRate, const RenderOptions& options,
                const std::vector<TimedSetting>& automation, const BlockSink& sink, const ProgressCallback& progress)
{
    const auto pattern = options.blockPattern();
    const auto prepared = options.preparedBlockSize();

    if (options.runsFirst.empty())
    {
        target.transport() = TransportTimeline (options.transport, renderRate);
        target.prepare (renderRate, prepared);
    }
    else
    {
        // The transport plays steadily through the runs at other rates; its
        // changes are the render's, timed from its start.
        auto steady = options.transport;
        // Changes are cleared for the runs and scheduled again after them, so their times count
        // from the render's start.
        steady.changes.clear();
        // The timeline starts at the first run's rate; playAtRate then sets each run's own rate.
        target.transport() = TransportTimeline (steady, options.runsFirst.front().sampleRate);

        for (const auto& run : options.runsFirst)
            playAtRate (target, input, run, pattern, prepared);

        target.transport().setSampleRate (renderRate);
        target.prepare (renderRate, prepared);
        target.transport().scheduleChanges (options.transport.changes);
    }

    // The automation in time order (equal times in the order given), each
    // at the sample that holds its time.
    std::vector<std::pair<juce::int64, const ParameterSetting*>> points;
    for (const auto& timed : automation)
        points.emplace_back (std::llround (timed.seconds * renderRate), &timed.setting);
    // stable_sort keeps points with equal samples in the order they were given.
    std::stable_sort (points.begin(), points.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    auto stream = input.streamAt (renderRate);
    const auto total = stream->lengthInSamples();
    BlockPlayer player (target, input.numChannels(), pattern);
    size_t nextPoint = 0;
    juce::int64 position = 0;

    const auto applyDue = [&]
    {
        // Every point at or before the position is applied. Points at or past the total are never
        // reached.
        for (; nextPoint < points.size() && points[nextPoint].first <= position; ++nextPoint)
            target.apply (*points[nextPoint].second);
    };

    while (position < total)
    {
        auto left = (int) juce::jmin<juce::int64> (player.nextSize(), total - position);

        // A zero entry in the pattern processes an empty block. It does not reach the sink or
        // progress, and the position does not move.
        if (left == 0)
        {
            applyDue();
            player.play (*stream, 0);
            continue;
        }

        // The block, split where automation or the transport changes.
        while (left > 0)
        {
            applyDue();

            auto size = (juce::int64) left;
            // After applyDue the next point lies beyond the position, so the piece stops right
            // before it. For example, at 1000 with 512 left and a point at 1200, the pieces are
            // 200 and then 312 samples.
            if (nextPoint < points.size())
                size = juce::jmin<juce::int64> (size, points[nextPoint].first - position);
            // Only a positive distance to a transport change shortens the piece.
            if (const auto change = target.transport().samplesToNextChange(); change > 0)
                size = juce::jmin<juce::int64> (size, change);

            player.play (*stream, (int) size);
            sink (player.input(), player.output(), (int) size);

            position += size;
            left -= (int) size;

            // Progress is reported after each piece, not each pattern block.
            if (progress)
                progress (position, total);
        }
    }
}
} // namespace zelk::host
