/*
 * Turns the command line into AAXHostOptions and rejects combinations that an AAX host cannot
 * express. A first argument that is not an option is taken as the module path. Options are then
 * offered to the parameter parser, this tool's own cases and the render parser in that order, and
 * anything left over is reported as unknown. Help returns before any check, while all other runs
 * must pass the render, block-size, fault and module checks.
 */
#include "AAXHostOptions.h"

#include "HostError.h"

namespace zelk::host
{
juce::String defaultModulePath()
{
#ifdef ZELK_AAX_MODULE_PATH
    // The build can bake in a module path. Without it the default is empty, and a run with no
    // module given then fails below.
    return ZELK_AAX_MODULE_PATH;
#else
    return {};
#endif
}

AAXHostOptions parseAAXHostOptions (const juce::StringArray& args)
{
    AAXHostOptions options;
    options.modulePath = defaultModulePath();

    auto rest = args;
    // Only a leading argument that does not start with "-" is taken as the module path. A later
    // --module still replaces it.
    if (! rest.isEmpty() && ! rest[0].startsWith ("-"))
    {
        options.modulePath = rest[0];
        rest.remove (0);
    }

    CommandLineReader reader (rest);

    while (reader.next())
    {
        const auto& option = reader.option();

        // Parameter options are tried first, so they take precedence over the cases below if a
        // name were shared.
        if (parseParameterOption (reader, options))
            continue;

        if (option == "--module")
            options.modulePath = reader.value();
        else if (option == "--load-chunks")
            options.loadChunksPath = reader.value();
        else if (option == "--save-chunks")
            options.saveChunksPath = reader.value();
        else if (option == "--editor")
        {
            reader.noValue();
            options.openEditor = true;
        }
        else if (! parseRenderOption (reader, options))
            reader.unknown();
    }

    // Help returns before the checks, so --help works even with no module or with conflicting
    // options.
    if (options.showHelp)
        return options;

    checkRenderOptions (options);

    // Timed settings need a render. Without an input or signal they would never be applied.
    if (! options.wantsRender() && ! options.timedSettings.empty())
        fail ("--set-at needs audio: give --input FILE.wav or --signal sine|noise|silence");

    // An AAX host hands the plug-in no empty block and tells it no block
    // size: JUCE's wrapper prepares for 1024 samples and again for any
    // larger block, so there is no size to be larger than.
    for (const auto size : options.blockSizes)
        if (size == 0)
            fail ("--block-sizes: an AAX host hands the plug-in no empty block");

    if (options.faultPreparedBlockSize > 0)
        fail ("--fault-oversized-blocks is for VST3 hosts: an AAX host tells the plug-in no block size");

    if (options.modulePath.isEmpty())
        fail ("no module given: use --module PATH/Zelk.aaxdll");

    return options;
}

bool aaxHostShowsWindows (const juce::StringArray& args)
{
    try
    {
        // Any option the parse rejects, a missing module included, counts as no window.
        return parseAAXHostOptions (args).openEditor;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

juce::String aaxHostUsage()
{
    // The render options' usage is placed between the two raw strings, so it appears after the
    // module section and before the notes on step order.
    return R"(zelk-aaxhost: the AAX test host, a stand-in for an AAX host.

Loads an AAX module (Zelk.aaxdll), registers it, creates an instance of its
effect through the module's creation procedures, sets its parameters, plays
the part of the host's transport, renders audio through the module's render
callback, saves and restores its state chunks, and reports.

Usage:
  zelk-aaxhost [--module PATH/Zelk.aaxdll] [options]
  zelk-aaxhost MODULE      registration only: every call the module makes on
                           the host, its traces and the references it keeps

Module and parameters:
  --module PATH            the AAX module (default: the one this build made)
  --list                   list the parameters: ID, name, default, current value
  --set ID=VALUE           set a parameter by the value it shows (FlushDepth=1,
                           FlushGain=-3, FlushOn=Off, FlushRateSync=1/4)
  --set-normalised ID=V    set a parameter by its normalised value, 0 to 1
  --load-chunks FILE       restore the instance's state chunks from FILE
  --save-chunks FILE       save every state chunk to FILE (after any render)
  --editor                 open the editor in a window (X11), report its size
                           and close it

)" + renderOptionsUsage()
           + R"(
Steps run in this order: load and register the module, create the instance,
--load-chunks, --set, --list, --editor, render, --save-chunks. Parameter
changes reach the instance as the host's answers to its requests. For
--run-first the host uninitialises the effect and initialises it again at
each new rate (JUCE's AAX wrapper reads the rate only then), its state chunks
restored. An AAX host hands the plug-in no empty block and tells it no block
size: --block-sizes takes no 0 here, and there is no --fault-oversized-blocks. The render
prints the same summary as zelk-vst3host.

Example:
  zelk-aaxhost --signal sine --length 8 --tempo 120 --set FlushRateSync=1/4 \
      --set FlushDepth=1 --output pump.wav --save-chunks pump.chunks
)";
}
} // namespace zelk::host
