#pragma once

#include <string>

namespace zelk::test
{
// Points HOME (and the XDG folders JUCE reads; on Windows the documents
// folder) at a fresh temporary folder for the lifetime of the object, so
// nothing a test does can touch the user's own documents or settings.
// Restores the old values afterwards.
class TempHome
{
public:
    TempHome();
    ~TempHome();

    TempHome (const TempHome&) = delete;
    TempHome& operator= (const TempHome&) = delete;

    const std::string& path() const { return home; }

private:
    std::string home;
    std::string oldHome;
    bool hadOldHome = false;
};

// Makes a fresh empty folder under the system temporary folder.
std::string makeTempFolder (const std::string& prefix);
} // namespace zelk::test
