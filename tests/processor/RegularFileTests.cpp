// Opening and reading files from outside: only a regular file is read, and
// when one can't be, the reason says what stands in the way.
#include "RegularFile.h"
#include "TempHome.h"

#if ! JUCE_WINDOWS
#include "OrdinaryFileRights.h"

#include <sys/stat.h>
#include <sys/types.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using RegularFile::Problem;

// Every regular-file case writes this text, and a successful read must give it back. Its UTF-8
// byte count sets the limits of the two size rows.
const juce::String content { "<Zelk presetName=\"x\"/>" };

// One row of the parameterized test. The label names the test instance. Both read and open must
// report `expected`, except that open is not checked on a tooLarge row.
struct FileCase
{
    std::string label;
    // Makes the thing to open inside `folder` and returns its path.
    std::function<juce::File (const juce::File& folder)> make;
    Problem expected;
    // The default of 1024 bytes is well above the content's length, so only the rows that set
    // their own limit can reach tooLarge.
    std::size_t limit = 1024;
    // When true, the test holds a zelk::test::OrdinaryFileRights object across the read and the
    // open.
    bool asOrdinaryUser = false;
};

// Lets gtest print a failing row by its label instead of by its raw bytes.
void PrintTo (const FileCase& c, std::ostream* os) { *os << c.label; }

// Writes the content into state.xml. Several rows reuse it, and the link row points at the file it
// makes.
juce::File regularFile (const juce::File& folder)
{
    const auto file = folder.getChildFile ("state.xml");
    EXPECT_TRUE (file.replaceWithText (content));
    return file;
}

std::vector<FileCase> fileCases()
{
    // These rows build only ordinary files and folders. The rows below need symlinks, fifos,
    // devices or chmod, so they are compiled only off Windows.
    std::vector<FileCase> rows {
        { "Regular", regularFile, Problem::none },
        { "EmptyRegular",
          [] (const juce::File& folder)
          {
              const auto file = folder.getChildFile ("empty.xml");
              EXPECT_TRUE (file.create().wasOk());
              return file;
          },
          Problem::none },
        { "Missing", [] (const juce::File& folder) { return folder.getChildFile ("missing.xml"); }, Problem::missing },
        { "InAMissingFolder", [] (const juce::File& folder) { return folder.getChildFile ("gone/missing.xml"); },
          Problem::missing },
        { "Folder",
          [] (const juce::File& folder)
          {
              const auto inner = folder.getChildFile ("inner");
              EXPECT_TRUE (inner.createDirectory().wasOk());
              return inner;
          },
          Problem::notRegular },
        { "OneByteOverTheLimit", regularFile, Problem::tooLarge, (std::size_t) content.getNumBytesAsUTF8() - 1 },
        { "ExactlyAtTheLimit", regularFile, Problem::none, (std::size_t) content.getNumBytesAsUTF8() },
    };

#if ! JUCE_WINDOWS
    // The target is a bare file name, so it resolves against the link's own folder. For example,
    // "state.xml" names the file beside link.xml.
    const auto linkTo = [] (const std::string& target, const juce::File& folder)
    {
        const auto link = folder.getChildFile ("link.xml");
        fs::create_symlink (target, RegularFile::pathOf (link));
        return link;
    };

    rows.push_back ({ "LinkToARegularFile",
                      [linkTo] (const juce::File& folder)
                      { return linkTo (regularFile (folder).getFileName().toStdString(), folder); },
                      Problem::none });
    // A link whose target does not exist must count as missing, not as notRegular.
    rows.push_back ({ "LinkLeadingNowhere",
                      [linkTo] (const juce::File& folder) { return linkTo ("nowhere.xml", folder); },
                      Problem::missing });
    rows.push_back ({ "Pipe",
                      [] (const juce::File& folder)
                      {
                          const auto pipe = folder.getChildFile ("pipe.xml");
                          // The pipe exists but is not a regular file, so the expected problem is
                          // notRegular rather than missing.
                          EXPECT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
                          return pipe;
                      },
                      Problem::notRegular });
    rows.push_back ({ "Device", [] (const juce::File&) { return juce::File ("/dev/zero"); }, Problem::notRegular });
    rows.push_back ({ "UnreadableFile",
                      [] (const juce::File& folder)
                      {
                          const auto file = regularFile (folder);
                          // Mode 0 takes every right away from the file itself. The row runs as an
                          // ordinary user and expects noPermission.
                          EXPECT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0), 0);
                          return file;
                      },
                      Problem::noPermission, 1024, true });
    rows.push_back ({ "InAFolderThatMayNotBeSearched",
                      [] (const juce::File& folder)
                      {
                          const auto closed = folder.getChildFile ("closed");
                          EXPECT_TRUE (closed.createDirectory().wasOk());
                          EXPECT_TRUE (closed.getChildFile ("state.xml").replaceWithText (content));
                          // The folder loses its search right, so the file inside exists but
                          // cannot be reached. That gives noPermission, not missing.
                          EXPECT_EQ (::chmod (closed.getFullPathName().toRawUTF8(), 0), 0);
                          return closed.getChildFile ("state.xml");
                      },
                      Problem::noPermission, 1024, true });
#endif
    return rows;
}

class RegularFileRead : public testing::TestWithParam<FileCase>
{
protected:
    // Both calls take an error_code, so a case without a closed folder, or an entry the walk
    // cannot reach, does not throw.
    void TearDown() override
    {
        // Give back what a case took away, so the folder can go.
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator (
                 RegularFile::pathOf (folder), fs::directory_options::skip_permission_denied, error))
            fs::permissions (entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        // The closed folder gets its rights back explicitly, whether or not the recursive walk
        // reached it. Without this, deleteRecursively could not remove it.
        fs::permissions (RegularFile::pathOf (folder.getChildFile ("closed")), fs::perms::owner_all,
                         fs::perm_options::add, error);
        folder.deleteRecursively();
    }

    // Each test gets a fresh temporary folder of its own.
    const juce::File folder { juce::String (zelk::test::makeTempFolder ("zelk-regular-file-")) };
};

TEST_P (RegularFileRead, ReadsOnlyARegularFileAndSaysWhyNot)
{
    // make runs before OrdinaryFileRights is put in place, so the setup (writes, chmod) happens
    // under the test's own rights.
    const auto file = GetParam().make (folder);

#if ! JUCE_WINDOWS
    std::optional<zelk::test::OrdinaryFileRights> rights;
    if (GetParam().asOrdinaryUser)
        rights.emplace();
#endif

    juce::MemoryBlock bytes;
    const auto problem = RegularFile::read (file, GetParam().limit, bytes);

    // Comparing the descriptions first gives a readable failure message. The enum comparison then
    // catches two problems that share words.
    EXPECT_EQ (RegularFile::describe (problem), RegularFile::describe (GetParam().expected));
    EXPECT_EQ (problem, GetParam().expected);

    if (problem == Problem::none)
    {
        // Only EmptyRegular creates empty.xml. Every other successful row must hold the content
        // exactly.
        const auto expected = file.getFileName() == "empty.xml" ? juce::String() : content;
        EXPECT_EQ (bytes.toString(), expected);
    }

    const auto opened = RegularFile::open (file);
    // open yields a stream exactly when its problem is none.
    EXPECT_EQ (opened.stream != nullptr, opened.problem == Problem::none);
    // open takes no limit, so a tooLarge row opens without a problem. Its result is not compared.
    if (GetParam().expected != Problem::tooLarge)
    {
        EXPECT_EQ (opened.problem, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P (Files, RegularFileRead, testing::ValuesIn (fileCases()),
                          [] (const testing::TestParamInfo<FileCase>& row) { return row.param.label; });

TEST (RegularFileProblems, EachIsDescribedInItsOwnWords)
{
    // addIfNotAlreadyThere drops repeats, so if two problems shared a description the joined
    // string would come out shorter than expected.
    const Problem problems[] = { Problem::missing, Problem::notRegular, Problem::noPermission, Problem::unreadable,
                                 Problem::tooLarge };
    juce::StringArray words;

    for (const auto problem : problems)
        words.addIfNotAlreadyThere (RegularFile::describe (problem));

    EXPECT_EQ (words.joinIntoString ("|"), "not found|not a regular file|permission denied|cannot be read|too large");
    EXPECT_EQ (RegularFile::describe (Problem::none), "");
}

// A stream ends at the length the file had when it was opened: a file that
// grows afterwards gives no more than that.
TEST (RegularFileStream, EndsAtTheLengthTheFileHadWhenOpened)
{
    const juce::File folder (juce::String (zelk::test::makeTempFolder ("zelk-regular-file-")));
    const auto file = folder.getChildFile ("growing.xml");
    ASSERT_TRUE (file.replaceWithText ("12345"));

    auto opened = RegularFile::open (file);
    ASSERT_NE (opened.stream, nullptr);
    // The four appended bytes arrive after the stream was opened at five bytes.
    ASSERT_TRUE (file.appendText ("6789"));

    EXPECT_EQ (opened.stream->getTotalLength(), 5);
    EXPECT_EQ (opened.stream->readEntireStreamAsString(), "12345");
    // The stream is released before the folder is deleted, so the file is no longer held open.
    opened.stream.reset();
    folder.deleteRecursively();
}
} // namespace
