/*
 * Turns the host's command line into HostOptions and supplies the --help text. parseHostOptions
 * reads the arguments once. It offers each option first to the shared parameter parser, then to
 * the host's own plug-in, state and editor options, then to the shared render parser, and calls
 * unknown() for anything left over. Checks between options run only after every argument is read,
 * so their order decides which error the user sees first. hostShowsWindows repeats the full parse,
 * so the display decision matches what a run would do.
 */
#include "HostOptions.h"

#include "HostError.h"

namespace zelk::host
{
juce::String defaultPluginPath()
{
#ifdef ZELK_VST3_BINARY_DIR
    // Two folders up from the build's binary directory: for a directory a/b/c this gives a.
    // Without the build macro the default is empty, so --plugin becomes required by the check at
    // the end of parsing.
    return juce::File (ZELK_VST3_BINARY_DIR).getParentDirectory().getParentDirectory().getFullPathName();
#else
    return {};
#endif
}

HostOptions parseHostOptions (const juce::StringArray& args)
{
    HostOptions options;
    options.pluginPath = defaultPluginPath();

    CommandLineReader reader (args);

    while (reader.next())
    {
        const auto& option = reader.option();

        // Parameter options are tried before the host's own names, so they win for any option both
        // parsers would accept.
        if (parseParameterOption (reader, options))
            continue;

        if (option == "--plugin")
            options.pluginPath = reader.value();
        else if (option == "--load-state")
            options.loadStatePath = reader.value();
        else if (option == "--save-state")
            options.saveStatePath = reader.value();
        else if (option == "--editor-snapshot")
            options.editorSnapshotPath = reader.value();
        else if (option == "--editor-width")
        {
            options.editorWidth = parseInteger (option, reader.value());
            // Zero is the unset default, so an explicit --editor-width 0 is refused here rather
            // than meaning the size the editor opens at.
            if (options.editorWidth < 1 || options.editorWidth > 4096)
                fail ("--editor-width must be between 1 and 4096, got " + juce::String (options.editorWidth));
        }
        else if (option == "--show-editor")
            options.showEditorSeconds = parsePositive (option, reader.value(), 3600.0);
        else if (! parseRenderOption (reader, options))
            reader.unknown();
    }

    // --help skips every consistency check below, so a help request never fails on a missing
    // plug-in path or other absent options.
    if (options.showHelp)
        return options;

    checkRenderOptions (options);

    if (! options.wantsRender() && ! options.timedSettings.empty())
        fail ("--set-at needs audio: give --input FILE.wav or --signal sine|noise|silence");

    // Checked only after the loop, so --editor-width may come before or after --editor-snapshot on
    // the command line.
    if (options.editorWidth > 0 && options.editorSnapshotPath.isEmpty())
        fail ("--editor-width needs --editor-snapshot FILE.png");

    if (options.pluginPath.isEmpty())
        fail ("no plug-in given: use --plugin PATH/Zelk.vst3");

    return options;
}

bool hostShowsWindows (const juce::StringArray& args)
{
    try
    {
        // A parse error counts as no windows; the same error is reported when runHostCommandLine
        // parses the arguments itself.
        return parseHostOptions (args).wantsEditor();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

juce::String hostUsage()
{
    return R"(zelk-vst3host: a headless VST3 host for Zelk.

Loads the Zelk.vst3 module through JUCE's VST3 hosting, sets its parameters,
plays the part of a host's transport, renders audio through it, and reports.

Usage:
  zelk-vst3host [--plugin PATH/Zelk.vst3] [options]

Plug-in and parameters:
  --plugin PATH            the VST3 bundle (default: the one this build made)
  --list                   list the parameters: ID, name, default, current value
  --set ID=VALUE           set a parameter in its own range (e.g. FlushDepth=1,
                           FlushRate=2, FlushGain=-3), an on/off parameter by
                           On/Off (or 1/0), a choice by its text (FlushRateSync=1/4)
  --set-normalised ID=V    set a parameter by its normalised value, 0 to 1
  --load-state FILE        restore the plug-in's state from FILE
  --save-state FILE        save the plug-in's state to FILE (after any render)

)" + renderOptionsUsage()
           + R"(
Host fault (for testing that the plug-in survives it; VST3 forbids it):
  --fault-oversized-blocks N  prepare the plug-in for blocks of N samples, then
                           hand it the larger blocks that --block-size or
                           --block-sizes give

Editor (needs a display; use xvfb-run -a on a machine without one):
  --editor-snapshot FILE.png  open the plug-in's own editor as a DAW does and
                           write a picture of it
  --editor-width W         width of that picture; the editor keeps its own
                           proportion and size limits (default: the size it opens at)
  --show-editor SECONDS    show the editor in a window for SECONDS

Steps run in this order: load the plug-in, --load-state, --set, --list,
render, --editor-snapshot, --show-editor, --save-state. The render prints a summary: peak and RMS of input and
output, and the period and dip of the output's amplitude modulation (from the
RMS envelope's autocorrelation, leaving out the first 0.5 s while the
plug-in's depth glides in).

Example:
  zelk-vst3host --signal sine --length 8 --tempo 120 --set FlushRateSync=1/4 \
      --set FlushDepth=1 --output pump.wav --plot pump.png
)";
}
} // namespace zelk::host
