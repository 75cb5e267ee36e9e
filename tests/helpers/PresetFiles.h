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
        for (auto path = written.rbegin(); path != written.rend(); ++path)
            std::filesystem::remove (*path, ignored);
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
    // name holds them; "Factory/Init" in a sub-folder) with the given
    // FlushDepth and FlushGain; false when the file could not be written
    // whole. The sub-folders it makes go again with the files.
    bool write (const std::string& fileName, double depth, double gain)
    {
        const auto file = folder() / (fileName + ".preset");
        if (! makeFolder (file.parent_path()))
            return false;

        written.push_back (file);

        std::ofstream out (file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelk presetName=\"Stored\">"
            << "<PARAM id=\"FlushDepth\" value=\"" << depth << "\"/>"
            << "<PARAM id=\"FlushGain\" value=\"" << gain << "\"/></Zelk>\n";
        out.close();
        return ! out.fail();
    }

private:
    // Makes `path`: the preset folder with its parents (left in place), or a
    // sub-folder of it (removed with the files).
    bool makeFolder (const std::filesystem::path& path)
    {
        std::error_code error;
        if (std::filesystem::is_directory (path, error))
            return true;

        if (path == folder())
            return std::filesystem::create_directories (path, error) && ! error;

        if (! makeFolder (path.parent_path()) || ! std::filesystem::create_directory (path, error) || error)
            return false;

        written.push_back (path);
        return true;
    }

    // Files and the sub-folders made for them, in the order they were made.
    std::vector<std::filesystem::path> written;
};
} // namespace zelk::test
