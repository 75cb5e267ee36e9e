#include "TempHome.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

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

TempHome::TempHome() : home (makeTempFolder ("zelk-home-"))
{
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
}

TempHome::~TempHome()
{
    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);

    if (hadOldHome)
        setEnv ("HOME", oldHome);
    else
        unsetEnv ("HOME");
}
} // namespace zelk::test
