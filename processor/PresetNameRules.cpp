// Which names a preset can have: a preset's name is its file's name, and it
// goes into the state the host saves.
#include "PresetManager.h"

#include "SafeXml.h"

namespace
{
// Saving writes a temporary file beside the target first, whose name adds
// "_temp" and up to eight hex digits to the preset's name; both names must fit
// the common limit of 255 units for a file name, counted as the file system
// counts them.
constexpr size_t maxFileNameUnits = 255;
constexpr size_t temporaryNameExtraUnits = 13;

size_t fileNameUnits (const juce::String& text, const PresetManager::FileNameRules& rules)
{
    if (rules.windowsNames)
        return juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer())
               / sizeof (juce::CharPointer_UTF16::CharType);

    return text.getNumBytesAsUTF8();
}

bool fitsTheFileSystem (const juce::String& name, const PresetManager::FileNameRules& rules)
{
    const auto units = fileNameUnits (name, rules) + fileNameUnits (PresetManager::extension, rules);
    return units + temporaryNameExtraUnits <= maxFileNameUnits;
}

bool isPathCharacter (juce::juce_wchar c) { return c == '/' || c == '\\' || c == ':'; }

bool isWindowsOnlyForbidden (juce::juce_wchar c)
{
    return c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

bool isControlCharacter (juce::juce_wchar c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

juce::StringArray windowsDeviceNames()
{
    juce::StringArray names { "CON",  "PRN",  "AUX",  "NUL",  "COM0", "COM1", "COM2",   "COM3",   "COM4",
                              "COM5", "COM6", "COM7", "COM8", "COM9", "LPT0", "LPT1",   "LPT2",   "LPT3",
                              "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$" };

    // Windows takes the superscript digits one, two and three as port numbers too.
    for (const auto* superscript : { "\xc2\xb9", "\xc2\xb2", "\xc2\xb3" })
        for (const auto* port : { "COM", "LPT" })
            names.add (port + juce::String (juce::CharPointer_UTF8 (superscript)));

    return names;
}

bool isReservedDeviceName (const juce::String& name)
{
    static const auto deviceNames = windowsDeviceNames();

    // Windows maps "NUL.preset", "nul .x.preset" and the like to the device.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return deviceNames.contains (stem, true);
}
} // namespace

PresetManager::FileNameRules PresetManager::FileNameRules::ofThisPlatform()
{
#if JUCE_WINDOWS
    return windows();
#else
    return posix();
#endif
}

PresetManager::NameProblem PresetManager::checkPresetName (const juce::String& name, NameUse use,
                                                           const FileNameRules& rules)
{
    if (name.isEmpty())
        return NameProblem::empty;

    if (name == "." || name == "..")
        return NameProblem::dotName;

    // getAndAdvance, not ++: it never steps past the end of a malformed name.
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isControlCharacter (c))
            return NameProblem::controlCharacter;

        // The saved name becomes the state's "presetName"; a file that is
        // already there may be loaded, but its name is not kept.
        if (use == NameUse::saving && ! SafeXml::isXmlCharacter (c))
            return NameProblem::unstorableCharacter;

        if (isPathCharacter (c))
            return NameProblem::pathCharacter;

        if (rules.windowsNames && isWindowsOnlyForbidden (c))
            return NameProblem::windowsCharacter;
    }

    if (rules.tildeMeansHome && name.startsWithChar ('~'))
        return NameProblem::homeFolder;

    if (isReservedDeviceName (name))
        return NameProblem::deviceName;

    if (use == NameUse::saving && ! fitsTheFileSystem (name, rules))
        return NameProblem::tooLong;

    return NameProblem::none;
}

bool PresetManager::isValidPresetName (const juce::String& name)
{
    return checkPresetName (name, NameUse::saving) == NameProblem::none;
}
