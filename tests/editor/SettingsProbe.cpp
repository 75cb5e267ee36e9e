// One opening of the editor, as a host does it, in a process of its own so
// that a test can bound its time and survive its crash: opens the editor over
// whatever settings files there are, prints its size, resizes it to the given
// width and closes it, which saves the settings.
//   zelk_editor_settings_probe [--ordinary-user] [--width <pixels>]
//                              [--swap-in <path>]
// --ordinary-user holds it to the files' permissions even when run as root.
// --swap-in moves what is at <path> (a file, a pipe, a link) into the place
// of the settings file in the same folder as soon as that one has been
// checked, as someone who may write the folder could.
// It refuses to run where it could reach the machine's own settings.
#include "EditorSettings.h"
#include "MachineSettingsSandbox.h"
#include "OrdinaryFileRights.h"
#include "PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

int main (int argc, char** argv)
{
    if (! zelk::test::machineSettingsAreSandboxed())
    {
        std::cerr << "the machine-wide settings are within reach; run this from the editor tests only\n";
        return 2;
    }

    bool ordinaryUser = false;
    int width = 0;
    juce::File swapIn;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg (argv[i]);
        if (arg == "--ordinary-user")
            ordinaryUser = true;
        else if (arg == "--width" && i + 1 < argc)
            width = std::atoi (argv[++i]);
        else if (arg == "--swap-in" && i + 1 < argc)
            swapIn = juce::File (juce::String::fromUTF8 (argv[++i]));
        else
        {
            std::cerr << "unknown argument " << arg << "\n";
            return 2;
        }
    }

    // No desktop: a display name that can't be opened.
    setenv ("DISPLAY", "none", 1);
    const juce::ScopedJuceInitialiser_GUI juce;

    std::optional<zelk::test::OrdinaryFileRights> rights;
    if (ordinaryUser)
        rights.emplace();

    if (swapIn != juce::File())
        EditorSettings::setAfterCheck (
            [swapIn] (const juce::File& checked)
            {
                if (checked.getParentDirectory() == swapIn.getParentDirectory())
                    std::rename (swapIn.getFullPathName().toRawUTF8(), checked.getFullPathName().toRawUTF8());
            });

    TovricAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    if (editor == nullptr)
        return 3;

    std::cout << "size " << editor->getWidth() << " " << editor->getHeight() << std::endl;

    if (width > 0)
        editor->setSize (width, width * 1345 / 641);

    // As a host's wrapper closes it.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    std::cout << "closed" << std::endl;
    return 0;
}
