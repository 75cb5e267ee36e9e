#include "TempHome.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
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
// Windows finds the user's documents through the shell, not through HOME.
// Moving that folder changes the user's profile until it is moved back, so
// it is done only in a profile made for the test run (a fresh Wine prefix;
// scripts/test-windows.sh says so with ZELK_TEST_DISPOSABLE_PROFILE=1).
void requireDisposableProfile()
{
    const char* disposable = std::getenv ("ZELK_TEST_DISPOSABLE_PROFILE");
    if (disposable == nullptr || std::string (disposable) != "1")
        throw std::runtime_error ("the tests move the Windows user's documents folder: run them in a throwaway "
                                  "profile with ZELK_TEST_DISPOSABLE_PROFILE=1 (scripts/test-windows.sh does)");
}

// The documents folder as the user's shell folders name it in the registry
// (SHGetFolderPath reads it from there; Wine lacks SHSetKnownFolderPath).
constexpr auto shellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

std::wstring documentsFolder()
{
    wchar_t path[MAX_PATH] {};
    DWORD size = sizeof (path);
    if (RegGetValueW (HKEY_CURRENT_USER, shellFolders, L"Personal", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                      nullptr, path, &size)
        != ERROR_SUCCESS)
        throw std::runtime_error ("cannot read the documents folder");
    return path;
}

bool setDocumentsFolder (const std::wstring& path)
{
    const auto bytes = (DWORD) ((path.size() + 1) * sizeof (wchar_t));
    return RegSetKeyValueW (HKEY_CURRENT_USER, shellFolders, L"Personal", REG_EXPAND_SZ, path.c_str(), bytes)
           == ERROR_SUCCESS;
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
    requireDisposableProfile();
    oldDocuments = documentsFolder();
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
    const auto documents = std::filesystem::path (home) / "Documents";
    std::filesystem::create_directory (documents);
    if (! setDocumentsFolder (documents.wstring()))
        throw std::runtime_error ("cannot move the documents folder into the temporary home");
#endif
}

TempHome::~TempHome()
{
#ifdef _WIN32
    setDocumentsFolder (oldDocuments);
#endif
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);

    if (hadOldHome)
        setEnv ("HOME", oldHome);
    else
        unsetEnv ("HOME");
}
} // namespace zelk::test
