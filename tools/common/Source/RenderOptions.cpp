/*
 * Parses and checks the command-line options that the test hosts share, filling in a
 * RenderOptions. The driver calls parseRenderOption once for each option its reader is on; it
 * matches the name, takes the value (or confirms there is none) from the CommandLineReader, and
 * either stores it or throws HostError through fail. Every number passes through readNumber, which
 * lets strtod see only text that isDecimal has accepted; the parse helpers then add finiteness and
 * range limits. Transport changes and rate runs pile up in vectors in the order given.
 * checkRenderOptions has to run after all options are read, because its rules weigh options
 * against each other.
 */
#include "RenderOptions.h"

#include "HostError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelk::host
{
namespace
{
// Far beyond any song, and small enough that the sample position at the
// slowest tempo and the highest rate stays well inside 64 bits.
constexpr double maxPositionPpq = 1.0e9;

// A plain decimal number: an optional sign, digits with an optional point,
// an optional exponent. Hexadecimal, "inf" and "nan", which strtod would
// also take, are not numbers a user means here.
bool isDecimal (const std::string& text)
{
    // The lambdas share i and each moves it forward, so the text is consumed from left to right in
    // grammar order: sign, mantissa, exponent.
    size_t i = 0;
    // Returns how many digits it consumed, so a caller can tell an empty run of digits.
    const auto digits = [&]
    {
        const auto start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    const auto sign = [&]
    {
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
    };

    sign();
    // Digits on both sides of the point count together, so "5", "5." and ".5" pass, while "." and
    // "-" do not.
    auto mantissa = digits();
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;

    // An exponent needs at least one digit after its optional sign: "1e" and "1e+" fail, and "1e3"
    // and "2E-4" pass.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        sign();
        if (digits() == 0)
            return false;
    }

    // Anything left over, such as "1.5x", a second point or inner spaces, means the text is not a
    // number.
    return i == text.size();
}
} // namespace

double parseNumber (const juce::String& option, const juce::String& text)
{
    // Two failures get different messages: a text that is not decimal at all, and one that is
    // decimal but overflows to infinity, such as 1e999.
    const auto value = readNumber (text);
    if (! value.has_value())
        fail (option + " expects a decimal number, got '" + text + "'");

    if (! std::isfinite (*value))
        fail (option + " expects a finite number, got '" + text + "'");

    return *value;
}

int parseInteger (const juce::String& option, const juce::String& text)
{
    const auto trimmed = text.trim();
    // One leading minus is allowed, and it counts toward the nine characters, so the largest
    // values are 999999999 and -99999999, both well inside int.
    if (trimmed.isEmpty() || ! trimmed.trimCharactersAtStart ("-").containsOnly ("0123456789") || trimmed.length() > 9)
        fail (option + " expects a whole number, got '" + text + "'");

    return trimmed.getIntValue();
}

double parsePositive (const juce::String& option, const juce::String& text, double maximum)
{
    const auto value = parseNumber (option, text);
    // Zero is refused and the maximum itself is allowed: with a maximum of 1, --amplitude 1 passes
    // and --amplitude 0 fails.
    if (value <= 0.0 || value > maximum)
        fail (option + " must be above 0 and at most " + juce::String (maximum) + ", got '" + text + "'");

    return value;
}

double parseTime (const juce::String& option, const juce::String& text)
{
    auto trimmed = text.trim();
    // One trailing "s" is dropped after trimming, so "2.5s" and "2.5 s" both read as 2.5 seconds.
    if (trimmed.endsWithChar ('s'))
        trimmed = trimmed.dropLastCharacters (1);

    const auto value = readNumber (trimmed);
    // 0 itself is a valid time; the upper limit is maxRenderSeconds, and infinity from an
    // overflowing exponent is refused here.
    if (! value.has_value() || ! std::isfinite (*value) || *value < 0.0 || *value > maxRenderSeconds)
        fail (option + " expects a time in seconds from 0 to " + juce::String (maxRenderSeconds, 0) + ", got '" + text
              + "'");

    return *value;
}

std::vector<int> RenderOptions::blockPattern() const
{
    // A single block size becomes a pattern of one, so callers treat both forms the same way.
    return blockSizes.empty() ? std::vector<int> { blockSize } : blockSizes;
}

int RenderOptions::preparedBlockSize() const
{
    // The test fault takes precedence over the largest-block rule; checkRenderOptions makes sure
    // that some block is then larger than it.
    if (faultPreparedBlockSize > 0)
        return faultPreparedBlockSize;

    const auto pattern = blockPattern();
    // Once options have come through parseBlockSizes, the pattern is never empty: blockSizes is
    // either empty, and replaced by blockSize, or holds at least one size.
    return *std::max_element (pattern.begin(), pattern.end());
}

namespace
{
double parseTempo (const juce::String& option, const juce::String& text)
{
    const auto tempo = parseNumber (option, text);
    // Both ends are included: 1 and 999 bpm pass, and 0.5 or 1000 fail.
    if (tempo < 1.0 || tempo > 999.0)
        fail (option + " takes tempi between 1 and 999 bpm, got " + juce::String (tempo));
    return tempo;
}

// "ID=VALUE"-like pairs of these options: the part before and after '='.
std::pair<juce::String, juce::String> splitAtEquals (const juce::String& option, const juce::String& text,
                                                     const char* form)
{
    if (! text.containsChar ('='))
        fail (option + " expects " + form + ", got '" + text + "'");
    // Only the first '=' splits, so in "a=b=c" the left part is "a" and the right part is "b=c".
    return { text.upToFirstOccurrenceOf ("=", false, false), text.fromFirstOccurrenceOf ("=", false, false) };
}

// --tempo-change AT=BPM: AT is a time of the render, or a song position in
// quarter notes ("16ppq").
TransportChange parseTempoChange (const juce::String& option, const juce::String& text)
{
    const auto [at, bpm] = splitAtEquals (option, text, "SECONDS=BPM or PPQppq=BPM");

    TransportChange change;
    change.kind = TransportChange::Kind::tempo;
    change.bpm = parseTempo (option, bpm);

    // The suffix is matched after trimming and without regard to case, so "16PPQ=90" is a
    // position; anything else is read as a time, which may end in "s".
    if (at.trim().endsWithIgnoreCase ("ppq"))
    {
        const auto position = readNumber (at.trim().dropLastCharacters (3));
        // Unlike a time, a position may be negative. readNumber lets infinity through, but its
        // absolute value is above the limit, so infinity is refused here too.
        if (! position.has_value() || std::abs (*position) > maxPositionPpq)
            fail (option + " expects a position in quarter notes before 'ppq', got '" + at + "'");
        change.ppq = *position;
    }
    else
        change.seconds = parseTime (option, at);

    return change;
}

// --tempo-ramp FROM:TO=BPM: from the tempo at FROM to BPM at TO, in seconds.
TransportChange parseTempoRamp (const juce::String& option, const juce::String& text)
{
    const auto [span, bpm] = splitAtEquals (option, text, "FROM:TO=BPM");
    if (! span.containsChar (':'))
        fail (option + " expects FROM:TO=BPM, got '" + text + "'");

    TransportChange change;
    change.kind = TransportChange::Kind::tempoRamp;
    // FROM is the text before the first ':' and TO the text after it; each is a time and may end
    // in "s".
    change.seconds = parseTime (option, span.upToFirstOccurrenceOf (":", false, false));
    change.endSeconds = parseTime (option, span.fromFirstOccurrenceOf (":", false, false));
    change.bpm = parseTempo (option, bpm);

    // A ramp of zero or negative length is refused: "2:2=90" fails, and "2:3=90" ramps over one
    // second.
    if (change.endSeconds <= change.seconds)
        fail (option + " must end after it starts, got '" + text + "'");

    return change;
}

// --start-at SECONDS[=PPQ]
TransportChange parseStart (const juce::String& option, const juce::String& text)
{
    TransportChange change;
    change.kind = TransportChange::Kind::start;
    // Without '=', upToFirstOccurrenceOf returns the whole text, so "5" reads as 5 seconds and
    // locatePpq is not set here.
    change.seconds = parseTime (option, text.upToFirstOccurrenceOf ("=", false, false));

    if (text.containsChar ('='))
    {
        // A locate position goes through parseNumber, so it must be finite; it may be negative,
        // down to -maxPositionPpq.
        const auto position = parseNumber (option, text.fromFirstOccurrenceOf ("=", false, false));
        if (std::abs (position) > maxPositionPpq)
            fail (option + " locates at most " + juce::String (maxPositionPpq, 0) + " quarter notes away, got '" + text
                  + "'");
        change.locatePpq = position;
    }

    return change;
}

// A list of whole numbers: "512,0,100".
std::vector<int> parseBlockSizes (const juce::String& option, const juce::String& text)
{
    std::vector<int> sizes;
    for (const auto& item : juce::StringArray::fromTokens (text, ",", ""))
    {
        const auto size = parseInteger (option, item);
        // A size of 0 is allowed per entry and stands for an empty block.
        if (size < 0 || size > 65536)
            fail (option + " takes sizes from 0 to 65536, got " + juce::String (size));
        sizes.push_back (size);
    }

    // The pattern needs 1 to 4096 entries and at least one size above 0, so that some block
    // carries samples: "0,0" fails and "0,256" passes.
    if (sizes.empty() || sizes.size() > 4096 || *std::max_element (sizes.begin(), sizes.end()) == 0)
        fail (option + " expects sizes like 512,0,100 with one above 0, got '" + text + "'");

    return sizes;
}

// --run-first RATE:SECONDS
RateRun parseRateRun (const juce::String& option, const juce::String& text)
{
    if (! text.containsChar (':'))
        fail (option + " expects RATE:SECONDS, got '" + text + "'");

    RateRun run;
    run.sampleRate = parseNumber (option, text.upToFirstOccurrenceOf (":", false, false));
    // The same rate limits apply as for --sample-rate.
    if (run.sampleRate < 8000.0 || run.sampleRate > 384000.0)
        fail (option + " takes rates between 8000 and 384000, got " + juce::String (run.sampleRate));
    // The text after the first ':' is the length: above 0 and at most an hour.
    run.seconds = parsePositive (option, text.fromFirstOccurrenceOf (":", false, false), 3600.0);
    return run;
}

SignalKind parseSignal (const juce::String& text)
{
    // Trimmed and lowered first, so " Sine " is accepted.
    const auto name = text.trim().toLowerCase();
    if (name == "sine")
        return SignalKind::sine;
    if (name == "noise")
        return SignalKind::noise;
    if (name == "silence")
        return SignalKind::silence;

    // fail never returns, so the function needs no return after it.
    fail ("--signal expects sine, noise or silence, got '" + text + "'");
}

void parseTimeSignature (RenderOptions& options, const juce::String& text)
{
    const auto numerator = text.upToFirstOccurrenceOf ("/", false, false);
    const auto denominator = text.fromFirstOccurrenceOf ("/", false, false);
    // v & (v - 1) clears the lowest set bit, so it is 0 only for powers of two: 8 & 7 is 0, while
    // 6 & 5 is 4.
    const auto isPowerOfTwo = [] (int v) { return v > 0 && (v & (v - 1)) == 0; };

    // Each side must be one to three digits before getIntValue reads it, so no overflow is
    // possible. The numerator must be at least 1, and a denominator such as 0 or 12 fails. Text
    // without '/' is refused first, because fromFirstOccurrenceOf would otherwise give an empty
    // denominator.
    if (! text.containsChar ('/') || ! numerator.containsOnly ("0123456789") || numerator.isEmpty()
        || ! denominator.containsOnly ("0123456789") || denominator.isEmpty() || numerator.length() > 3
        || denominator.length() > 3 || numerator.getIntValue() < 1 || ! isPowerOfTwo (denominator.getIntValue()))
        fail ("--time-signature expects N/D with D a power of two, e.g. 4/4 or 6/8, got '" + text + "'");

    options.transport.timeSigNumerator = numerator.getIntValue();
    options.transport.timeSigDenominator = denominator.getIntValue();
}
} // namespace

std::optional<double> readNumber (const juce::String& text)
{
    const auto trimmed = text.trim().toStdString();
    if (! isDecimal (trimmed))
        return std::nullopt;

    // strtod only ever sees text that isDecimal has accepted, so hexadecimal, inf and nan never
    // reach it; an exponent out of range still gives infinity, and the callers refuse it where
    // they need to.
    return std::strtod (trimmed.c_str(), nullptr);
}

bool parseRenderOption (CommandLineReader& reader, RenderOptions& options)
{
    // value and noValue are deferred through lambdas, so the reader is asked for a value only in
    // the branch that matches the option.
    const auto& option = reader.option();
    const auto value = [&reader] { return reader.value(); };
    const auto noValue = [&reader] { reader.noValue(); };

    if (option == "--input")
        options.inputPath = value();
    else if (option == "--signal")
        options.signal = parseSignal (value());
    else if (option == "--frequency")
        options.signalFrequency = parsePositive (option, value(), 1.0e6);
    else if (option == "--amplitude")
        options.signalAmplitude = parsePositive (option, value(), 1.0);
    else if (option == "--length")
        options.signalSeconds = parsePositive (option, value(), maxRenderSeconds);
    else if (option == "--channels")
    {
        // Read as a whole number first, so "1.0" fails as not a whole number rather than as a
        // wrong count.
        options.signalChannels = parseInteger (option, value());
        if (options.signalChannels != 1 && options.signalChannels != 2)
            fail ("--channels must be 1 or 2, got " + juce::String (options.signalChannels));
    }
    else if (option == "--sample-rate")
    {
        options.sampleRate = parseNumber (option, value());
        if (options.sampleRate < 8000.0 || options.sampleRate > 384000.0)
            fail ("--sample-rate must be between 8000 and 384000, got " + juce::String (options.sampleRate));
    }
    else if (option == "--block-size")
    {
        // A single block size must be at least 1, whereas entries of --block-sizes may be 0.
        options.blockSize = parseInteger (option, value());
        if (options.blockSize < 1 || options.blockSize > 65536)
            fail ("--block-size must be between 1 and 65536, got " + juce::String (options.blockSize));
    }
    else if (option == "--block-sizes")
        options.blockSizes = parseBlockSizes (option, value());
    else if (option == "--fault-oversized-blocks")
    {
        // Stored here without being compared with the block sizes; checkRenderOptions does that
        // once every option is known.
        options.faultPreparedBlockSize = parseInteger (option, value());
        if (options.faultPreparedBlockSize < 1 || options.faultPreparedBlockSize > 65536)
            fail (option + " must be between 1 and 65536, got " + juce::String (options.faultPreparedBlockSize));
    }
    else if (option == "--run-first")
        options.runsFirst.push_back (parseRateRun (option, value()));
    else if (option == "--tempo-change")
        options.transport.changes.push_back (parseTempoChange (option, value()));
    else if (option == "--tempo-ramp")
        options.transport.changes.push_back (parseTempoRamp (option, value()));
    else if (option == "--stop-at")
    {
        // A stop carries only its time; the kind tells the transport what the entry means.
        TransportChange change;
        change.kind = TransportChange::Kind::stop;
        change.seconds = parseTime (option, value());
        options.transport.changes.push_back (change);
    }
    else if (option == "--start-at")
        options.transport.changes.push_back (parseStart (option, value()));
    else if (option == "--bit-depth")
    {
        options.bitDepth = parseInteger (option, value());
        if (options.bitDepth != 16 && options.bitDepth != 24 && options.bitDepth != 32)
            fail ("--bit-depth must be 16, 24 or 32, got " + juce::String (options.bitDepth));
    }
    else if (option == "--tempo")
    {
        // The same 1 to 999 bpm range as tempo changes, with a message that names this option.
        options.transport.tempo = parseNumber (option, value());
        if (options.transport.tempo < 1.0 || options.transport.tempo > 999.0)
            fail ("--tempo must be between 1 and 999 bpm, got " + juce::String (options.transport.tempo));
    }
    else if (option == "--time-signature")
        parseTimeSignature (options, value());
    else if (option == "--position")
    {
        // The start position may be negative, like a --tempo-change position, within plus or minus
        // maxPositionPpq.
        options.transport.startPpq = parseNumber (option, value());
        if (std::abs (options.transport.startPpq) > maxPositionPpq)
            fail ("--position must be between -" + juce::String (maxPositionPpq, 0) + " and "
                  + juce::String (maxPositionPpq, 0) + " quarter notes, got "
                  + juce::String (options.transport.startPpq));
    }
    else if (option == "--playing")
    {
        // --playing and --stopped write the same field, so whichever comes last wins.
        noValue();
        options.transport.playing = true;
    }
    else if (option == "--stopped")
    {
        noValue();
        options.transport.playing = false;
    }
    else if (option == "--output")
        options.outputPath = value();
    else if (option == "--plot")
        options.plotPath = value();
    else if (option == "--progress")
    {
        noValue();
        // --progress and --quiet also overwrite each other; the last one given decides.
        options.progress = RenderOptions::Progress::always;
    }
    else if (option == "--quiet")
    {
        noValue();
        options.progress = RenderOptions::Progress::never;
    }
    else
        return false;

    // True tells the caller the option was consumed here; false, above, leaves an unknown option
    // to the host's own parsing.
    return true;
}

void checkRenderOptions (const RenderOptions& options)
{
    // Each rule here relates two or more options, so it can only run once parsing is finished.
    if (options.inputPath.isNotEmpty() && options.signal.has_value())
        fail ("give either --input or --signal, not both");

    if (! options.wantsRender() && (options.outputPath.isNotEmpty() || options.plotPath.isNotEmpty()))
        fail ("--output and --plot need audio: give --input FILE.wav or --signal sine|noise|silence");

    if (! options.wantsRender() && (! options.transport.changes.empty() || ! options.runsFirst.empty()))
        fail ("changes while the render runs and --run-first need audio: give --input FILE.wav or --signal "
              "sine|noise|silence");

    // --block-size counts as given when it differs from the blockSize of a default-constructed
    // RenderOptions, 512.
    if (! options.blockSizes.empty() && options.blockSize != RenderOptions().blockSize)
        fail ("give either --block-size or --block-sizes, not both");

    if (options.faultPreparedBlockSize > 0)
    {
        const auto pattern = options.blockPattern();
        // The fault only has meaning when some block is larger than the prepared size: with
        // --block-sizes 512,1024, a fault of 1024 fails and a fault of 512 passes.
        if (*std::max_element (pattern.begin(), pattern.end()) <= options.faultPreparedBlockSize)
            fail ("--fault-oversized-blocks " + juce::String (options.faultPreparedBlockSize)
                  + " needs larger blocks (--block-size or --block-sizes)");
    }
}

juce::String renderOptionsUsage()
{
    // A raw string literal, so the help text is printed with exactly the line breaks and alignment
    // written here.
    return R"(Audio:
  --input FILE.wav         audio to process (mono or stereo)
  --signal KIND            generate audio instead: sine, noise or silence
  --frequency HZ           sine frequency (default 1000)
  --amplitude A            peak amplitude of the generated signal, 0 to 1 (default 0.5)
  --length SECONDS         length of the generated signal (default 4)
  --channels 1|2           channels of the generated signal (default 2)
  --sample-rate HZ         render rate (default: the input's, or 48000)
  --block-size N           samples per processing block (default 512)
  --block-sizes N,N,...    blocks of these sizes in turn, e.g. 512,0,100,4096
                           (0: an empty block, where the host's API allows one)
  --output FILE.wav        write the processed audio
  --bit-depth 16|24|32     bits of the output WAV (32 is floating point; default 24)
  --plot FILE.png          draw input and output amplitude over time

Transport (what the plug-in sees as the host's play head):
  --tempo BPM              tempo (default 120)
  --time-signature N/D     time signature (default 4/4)
  --position PPQ           start position in quarter notes (default 0)
  --playing | --stopped    transport running or stopped (default playing);
                           the position advances with the audio while playing

Changes while the render runs (times in seconds from its start; each may be
given more than once; the play head reports them at block starts, and blocks
are split where a change or an automation point falls):
  --tempo-change T=BPM     the tempo jumps to BPM at T seconds, or, written
                           as 16ppq=BPM, once the song position reaches 16
                           quarter notes
  --tempo-ramp T1:T2=BPM   the tempo moves linearly from what it is at T1 to
                           BPM at T2 (a new tempo at every block start); the
                           song position is the integral of the tempo
  --stop-at T              the transport stops at T; the position holds
  --start-at T[=PPQ]       the transport starts again at T, from where it
                           stopped or from PPQ quarter notes
  --set-at T:ID=VALUE      automation: ID is set to VALUE (as --set takes it)
                           at the start of the block that holds T
  --run-first RATE:SECONDS before the render, the plug-in is prepared at RATE
                           and plays the input for SECONDS (in the order
                           given), then prepared again at the render rate,
                           as a project's rate switch does: the same
                           instance, the transport going on

Numbers are plain decimals (2.5, -4, 1e3).

Other:
  --progress | --quiet     always / never show progress (default: on renders
                           longer than 5 s)
  --help                   this text
)";
}
} // namespace zelk::host
