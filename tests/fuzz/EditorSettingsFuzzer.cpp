// Any settings file, as the editor opens it: its bytes as the shared file or
// the user's own (then in use, the shared one being blocked), or as a named
// pipe, a link to an endless device, a read-only file or a folder in its
// place. Opening, reading "sizeRatio", storing a new one and closing must
// neither crash nor hang, and where the file could be written the new value
// must be there when the settings are opened again, in a file that passes the
// check again and keeps every other value it kept as it was read.
//
// An input is two bytes, then the file's content:
//   where: 0 the shared file, 1 the user's own (the shared one blocked by a
//          folder with something in it), 2 both
//   what:  0 a file, 1 a read-only file, 2 a named pipe, 3 a link to
//          /dev/zero, 4 an empty folder
#include "EditorSettings.h"
#include "FuzzFinding.h"
#include "MachineSettingsSandbox.h"
#include "TempHome.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

namespace
{
enum class What
{
    file,
    readOnlyFile,
    namedPipe,
    linkToDevice,
    emptyFolder,
    count
};

constexpr double storedRatio = 0.75;

using zelk::fuzz::finding;

struct Rig
{
    zelk::test::TempHome home;
    juce::ScopedJuceInitialiser_GUI juce;
};

juce::File settingsFile (bool common)
{
    auto options = EditorSettings::options();
    options.commonToAllUsers = common;
    return options.getDefaultFile();
}

void removeAll()
{
    for (const bool common : { true, false })
        settingsFile (common).getParentDirectory().deleteRecursively();
}

// False when this process can't put it there (the shared folder, for an
// account that may not write it).
bool make (const juce::File& file, What what, const std::uint8_t* data, std::size_t size)
{
    if (! file.getParentDirectory().createDirectory())
        return false;

    const auto path = file.getFullPathName().toRawUTF8();
    switch (what)
    {
        case What::file:
            return file.replaceWithData (data, size);
        case What::readOnlyFile:
            return file.replaceWithData (data, size) && ::chmod (path, 0444) == 0;
        case What::namedPipe:
            return ::mkfifo (path, 0644) == 0;
        case What::linkToDevice:
            return juce::File ("/dev/zero").createSymbolicLink (file, true);
        case What::emptyFolder:
        case What::count:
            break;
    }
    return file.createDirectory();
}

// What the store read from the file in use, before it stored the new ratio.
juce::StringPairArray readValues;

void openStoreAndClose()
{
    const EditorSettings::Store store;
    readValues.clear();
    if (auto* file = store.file())
    {
        readValues = file->getAllProperties();
        file->getDoubleValue ("sizeRatio", 0.55);
        file->setValue ("sizeRatio", storedRatio);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Before any thread starts: a private /var where this process could write
    // the real one.
    zelk::test::sandboxMachineSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Never destroyed: the framework's own statics made on the way (the timer
    // thread's) would be gone before its shutdown at exit.
    [[maybe_unused]] static const auto* rig = new Rig;

    if (size < 2 || data[0] > 2 || data[1] >= (std::uint8_t) What::count)
        return 0;

    const auto where = data[0];
    const auto what = (What) data[1];
    removeAll();

    const auto shared = settingsFile (true), own = settingsFile (false);
    const bool blockShared = where == 1;
    if (blockShared && ! shared.getChildFile ("keep").create())
        return 0;
    if (where != 1 && ! make (shared, what, data + 2, size - 2))
        return 0;
    if (where != 0 && ! make (own, what, data + 2, size - 2))
        return 0;

    openStoreAndClose();

    // A file, a pipe or a link the editor could replace: the value it stored
    // is there on the next opening.
    if (what == What::file || what == What::namedPipe || what == What::linkToDevice)
    {
        const EditorSettings::Store again;
        if (again.file() == nullptr)
            finding ("no settings file after one was replaced");
        if (again.file()->getDoubleValue ("sizeRatio") != storedRatio)
            finding ("the stored size was not remembered");

        const auto reading = EditorSettings::read (again.file()->getFile());
        if (! reading.safe || reading.values == nullptr)
            finding ("a file the editor wrote does not pass the check");

        for (const auto* value : reading.values->getChildIterator())
        {
            const auto name = value->getStringAttribute ("name");
            if (name != "sizeRatio" && value->getStringAttribute ("val") != readValues[name])
                finding ("a value the editor kept changed on the way");
        }
    }

    removeAll();
    return 0;
}
