#include "EditorSettings.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace EditorSettings
{
namespace
{
std::function<void (const juce::File&)> afterCheck;

// A file that must not be written: no write permission for us, or, for
// accounts that may write anything, none for anybody (chmod a-w).
bool isReadOnly (const juce::File& file)
{
    if (! file.hasWriteAccess())
        return true;

#if ! JUCE_WINDOWS
    struct stat info
    {
    };
    if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
#endif

    return false;
}

struct Candidate
{
    juce::PropertiesFile::Options options;
    bool usable = false; // missing, or safe to read
    bool writable = false; // may be saved
    std::unique_ptr<juce::XmlElement> values; // as read from the checked bytes
};

// Checks one of the two files, replacing it where the framework would.
Candidate prepare (const juce::PropertiesFile::Options& settingsOptions, bool common)
{
    Candidate candidate { settingsOptions, false, false, nullptr };
    candidate.options.commonToAllUsers = common;
    const auto file = candidate.options.getDefaultFile();

    if (file == juce::File())
        return candidate;

    const auto present = file.exists() || file.isSymbolicLink();
    const auto readOnly = present && isReadOnly (file);

    auto reading = read (file);

    if (afterCheck != nullptr)
        afterCheck (file);

    if (reading.safe)
    {
        candidate.usable = true;
        candidate.values = std::move (reading.values);
    }
    else if (! file.isDirectory() && ! readOnly)
        candidate.usable = file.deleteFile() && ! file.exists() && ! file.isSymbolicLink();

    candidate.writable = candidate.usable && ! readOnly;
    candidate.options.doNotSave = ! candidate.writable;
    return candidate;
}
} // namespace

juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Zelk";
    o.filenameSuffix = "settings";
    o.folderName = "";
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = true;
    return o;
}

Store::Store (const juce::PropertiesFile::Options& settingsOptions)
{
    const auto sharedFile = prepare (settingsOptions, true);

    // As the framework decides: the shared file when it can be saved. The
    // user's own file is only looked at (and replaced) when it is needed.
    if (sharedFile.usable)
    {
        shared = std::make_unique<SettingsFile> (sharedFile.options, sharedFile.values.get());

        if (sharedFile.writable && shared->save())
        {
            inUse = shared.get();
            return;
        }
    }

    const auto ownFile = prepare (settingsOptions, false);

    if (ownFile.usable)
    {
        own = std::make_unique<SettingsFile> (ownFile.options, ownFile.values.get());
        own->setFallbackPropertySet (shared.get());
        inUse = own.get();
    }
}

void setAfterCheck (std::function<void (const juce::File&)> action) { afterCheck = std::move (action); }
} // namespace EditorSettings
