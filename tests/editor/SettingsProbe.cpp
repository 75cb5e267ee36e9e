// One opening of the editor, as a host does it, in a process of its own so
// that a test can bound its time and survive its crash: opens the editor over
// whatever settings files there are, prints its size, resizes it to the given
// width and closes it, which saves the settings.
//   zelk_editor_settings_probe [--ordinary-user] [--width <pixels>]
// --ordinary-user holds it to the files' permissions even when run as root.
// It refuses to run where it could reach the machine's own settings.
#include "MachineSettingsSandbox.h"
#include "OrdinaryFileRights.h"
#include "PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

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
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg (argv[i]);
        if (arg == "--ordinary-user")
            ordinaryUser = true;
        else if (arg == "--width" && i + 1 < argc)
            width = std::atoi (argv[++i]);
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
