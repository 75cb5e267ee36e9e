#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace zelk::test
{
// Preset files written by hand into the preset folder under HOME (the test's
// temporary one), as Zelk saves them: the name "Stored" and a FlushDepth and
// FlushGain. Removed again when the object goes, since the rest of the
// binary shares the HOME.
class PresetFiles
{
public:
    PresetFiles() = default;

    ~PresetFiles()
    {
        std::error_code ignored;
        for (const auto& file : written)
            std::filesystem::remove (file, ignored);
    }

    PresetFiles (const PresetFiles&) = delete;
    PresetFiles& operator= (const PresetFiles&) = delete;

    // The folder Zelk keeps its presets in under the current HOME.
    static std::filesystem::path folder()
    {
        const char* home = std::getenv ("HOME");
        return std::filesystem::path (home != nullptr ? home : "") / "Documents" / "Norvask" / "Presets" / "Zelk";
    }

    // Writes `<fileName>.preset` (the name as UTF-8 bytes, as a Linux file
    // name holds them) with the given FlushDepth and FlushGain; false when
    // the file could not be written whole.
    bool write (const std::string& fileName, double depth, double gain)
    {
        std::error_code error;
        std::filesystem::create_directories (folder(), error);
        if (error)
            return false;

        const auto file = folder() / (fileName + ".preset");
        written.push_back (file);

        std::ofstream out (file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelk presetName=\"Stored\">"
            << "<PARAM id=\"FlushDepth\" value=\"" << depth << "\"/>"
            << "<PARAM id=\"FlushGain\" value=\"" << gain << "\"/></Zelk>\n";
        out.close();
        return ! out.fail();
    }

private:
    std::vector<std::filesystem::path> written;
};
} // namespace zelk::test
