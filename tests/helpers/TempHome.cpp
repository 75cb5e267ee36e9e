#include "TempHome.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h>
#endif

namespace zelk::test
{
namespace
{
void setEnv (const char* name, const std::string& value)
{
#ifdef _WIN32
    _putenv_s (name, value.c_str());
#else
    setenv (name, value.c_str(), 1);
#endif
}

void unsetEnv (const char* name)
{
#ifdef _WIN32
    _putenv_s (name, "");
#else
    unsetenv (name);
#endif
}

#ifdef _WIN32
// Windows finds the user's documents through the shell, not through HOME. The
// test run's throwaway Wine prefix names that folder after an environment
// variable of each process (scripts/test-windows.sh sets it up), so that test
// programs running side by side each have their own documents folder and
// none of them changes the profile that the others read.
constexpr auto documentsVariable = "ZELK_TEST_HOME";
constexpr auto documentsSetting = L"%ZELK_TEST_HOME%\\Documents";
constexpr auto shellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

void requireTestProfile()
{
    wchar_t setting[MAX_PATH] {};
    DWORD size = sizeof (setting);
    const auto found = RegGetValueW (HKEY_CURRENT_USER, shellFolders, L"Personal",
                                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, setting, &size);
    if (found != ERROR_SUCCESS || std::wstring (setting) != documentsSetting)
        throw std::runtime_error ("the user's documents folder is not the test run's own: run the Windows tests in "
                                  "the Wine prefix that scripts/test-windows.sh prepares");
}

std::filesystem::path documentsFolder()
{
    wchar_t path[MAX_PATH] {};
    if (FAILED (SHGetFolderPathW (nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}
#endif
} // namespace

std::string makeTempFolder (const std::string& prefix)
{
    std::random_device rd;
    std::mt19937_64 rng (rd());
    const auto base = std::filesystem::temp_directory_path();

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = base / (prefix + std::to_string (rng()));
        if (std::filesystem::create_directory (candidate))
            return candidate.string();
    }

    throw std::runtime_error ("could not create a temporary folder");
}

TempHome::TempHome()
{
#ifdef _WIN32
    requireTestProfile();
#endif
    home = makeTempFolder ("zelk-home-");

    if (const char* old = std::getenv ("HOME"))
    {
        oldHome = old;
        hadOldHome = true;
    }

    setEnv ("HOME", home);
    // JUCE reads the documents folder from the XDG user-dirs file under HOME;
    // make sure no inherited XDG setting points elsewhere.
    unsetEnv ("XDG_CONFIG_HOME");
    unsetEnv ("XDG_DOCUMENTS_DIR");

#ifdef _WIN32
    // The variable is read by this process and inherited by the programs it
    // starts; the folder must exist for the shell to name it.
    const auto documents = std::filesystem::path (home) / "Documents";
    std::filesystem::create_directory (documents);
    setEnv (documentsVariable, home);
    const auto found = documentsFolder();
    std::error_code ec;
    if (found.empty() || ! std::filesystem::equivalent (found, documents, ec))
        throw std::runtime_error ("the documents folder is not in the temporary home");
#endif
}

TempHome::~TempHome()
{
#ifdef _WIN32
    unsetEnv (documentsVariable);
#endif
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);

    if (hadOldHome)
        setEnv ("HOME", oldHome);
    else
        unsetEnv ("HOME");
}
} // namespace zelk::test
