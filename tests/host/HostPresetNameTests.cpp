// End to end: the built Zelk.vst3 in the built host, its editor shown on a
// private X server and clicked as a user clicks it, with preset folders as a
// preset pack may bring them: one holding a preset whose name XML 1.0 can't
// hold (U+FFFF), which Next passes over, and one whose sub-folders hold a name
// twice. Sessions are saved and reopened (--save-state, --load-state), and
// two hosts share one preset folder. The state the host saves afterwards
// holds the preset the clicks reached, and no click acts on a preset other
// than the one the box shows.
#include "HostTestSupport.h"
#include "PresetFiles.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: X11's macros (None, Bool) clash with names in the headers above.
#include "PointerClick.h"
#include "XConnection.h"

namespace
{
using namespace zelk::test;

// How long a click that opens or steps anything may take to show before it
// is taken as lost and made again: a host under a sanitizer, beside another
// one on a busy machine, can take seconds to answer, and a second click would
// step on. (A click is made once the pointer's hover has been drawn, so one
// is rarely lost.)
constexpr auto patience = std::chrono::seconds (20);

// The deepest shown window of the editor's proportions (641 x 1345 design
// units), waited for until `deadline`; 0 when none showed.
Window waitForEditorWindow (const XConnection& x, std::chrono::steady_clock::time_point deadline)
{
    while (std::chrono::steady_clock::now() < deadline)
    {
        Window found = 0;

        for (const auto window : x.shownDescendants (x.rootWindow()))
            if (const auto [width, height] = x.size (window);
                width > 100 && std::abs ((double) height / width - 1345.0 / 641.0) < 0.01)
                found = window;

        if (found != 0)
            return found;

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }

    return 0;
}

// Next sits at 395, 37, 70 x 140 on the editor's grid of 641 x 1345; the
// preset box beside it (55, 45, 277 x 40) shows the preset's name.
const GridClick nextButton { 641.0, 430, 107, 55, 45, 277, 40 };

// Runs the host with its editor shown and clicks Next `clicks` times, each
// click waited for until the preset box changes; the state the host saved
// afterwards lands in `folder`'s "after-next.state". Empty when every click
// changed the box, else what went wrong.
std::string clickNextInTheHostsEditor (const TempFolder& folder, int clicks)
{
    const VirtualDisplay display;
    const XConnection x (display.name());
    if (! x.isOpen())
        return "no X connection";

    // The host shows the editor from its start for a set time, and cannot be
    // told to close it sooner: the time covers every wait of this run, with
    // a second to spare.
    const auto bound = std::chrono::seconds (30 + 4 * clicks);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    HostRun shown;
    std::thread host (
        [&]
        {
            shown = runHost (folder,
                             { "--show-editor", juce::String (bound.count() + 1), "--save-state", "after-next.state" });
        });

    const auto editor = waitForEditorWindow (x, deadline);
    std::string stepped = editor != 0 ? "" : "the editor never showed";
    for (int click = 1; click <= clicks && stepped.empty(); ++click)
    {
        stepped = clickUntilChanged (
            x, editor, nextButton, [] (std::chrono::milliseconds time) { std::this_thread::sleep_for (time); },
            deadline, patience);
        if (! stepped.empty())
            stepped = "Next " + std::to_string (click) + " never changed the preset box: " + stepped;
    }

    host.join();
    if (stepped.empty() && shown.exitCode != 0)
        stepped = "the host failed: " + shown.err.toStdString();
    return stepped;
}

// The state the host saved in `folder` after the clicks (in `stateFile`)
// names the preset `name`, and loaded back holds its depth and gain; every
// value it then holds.
juce::StringPairArray expectSavedPreset (const TempFolder& folder, const std::string& name, double depth, double gain,
                                         const juce::String& stateFile = "after-next.state")
{
    const auto state = pluginStateIn (folder.file (stateFile));
    EXPECT_NE (state, nullptr);
    if (state != nullptr)
    {
        EXPECT_EQ (state->getStringAttribute ("presetName").toStdString(), name);
    }

    const auto loaded = runHost (folder, { "--load-state", stateFile, "--list" });
    EXPECT_EQ (loaded.exitCode, 0) << loaded.err;
    auto values = loaded.listedValues();
    EXPECT_NEAR (values["FlushDepth"].getDoubleValue(), depth, 1.0e-6);
    EXPECT_NEAR (values["FlushGain"].getDoubleValue(), gain, 1.0e-6);
    return values;
}

// Presets are listed by file name, "Pump\uFFFF" first, and Next from no
// preset starts at the top of the list. A state can't hold that name, so Next
// passes over it and lands on "Solid": the state the host saves afterwards
// names "Solid" and loads back with its values, every other value as a fresh
// instance has it.
TEST (PresetNameThroughTheHost, NextInTheEditorPassesOverANameTheStateCantHoldToTheNextPreset)
{
    struct Preset
    {
        std::string fileName;
        double depth, gain;
    };
    const Preset presets[] = { { "Pump\xef\xbf\xbf", 0.8, 6.0 }, { "Solid", 0.3, -3.0 } };
    // In the HOME the host inherits: this binary's temporary one.
    PresetFiles presetFiles;
    for (const auto& preset : presets)
        ASSERT_TRUE (presetFiles.write (preset.fileName, preset.depth, preset.gain)) << preset.fileName;

    const TempFolder folder;
    const auto fresh = runHost (folder, { "--list" }).listedValues();
    ASSERT_EQ (clickNextInTheHostsEditor (folder, 1), "");

    const auto& solid = presets[1];
    const auto after = expectSavedPreset (folder, "Solid", solid.depth, solid.gain);
    ASSERT_EQ (after.size(), fresh.size());
    for (const auto& id : fresh.getAllKeys())
    {
        if (id != "FlushDepth" && id != "FlushGain")
        {
            EXPECT_EQ (after[id], fresh[id]) << id;
        }
    }
}

// A preset pack whose sub-folders hold one name twice. Next in the editor the
// host shows visits the entries one by one, A, Init (Factory), Pad, Init
// (User), Z, each loading its own file: five clicks, each changing the preset
// box, land on Z, whose values the state the host saves then holds.
TEST (PresetPackThroughTheHost, NextInTheEditorVisitsEachEntryOfANameListedTwice)
{
    struct Preset
    {
        std::string fileName;
        double depth, gain;
    };
    const Preset presets[] = { { "A", 0.1, 1.0 },
                               { "Factory/Init", 0.2, 2.0 },
                               { "Factory/Pad", 0.3, 3.0 },
                               { "User/Init", 0.4, 4.0 },
                               { "Z", 0.5, 5.0 } };
    PresetFiles presetFiles;
    for (const auto& preset : presets)
        ASSERT_TRUE (presetFiles.write (preset.fileName, preset.depth, preset.gain)) << preset.fileName;

    const TempFolder folder;
    ASSERT_EQ (clickNextInTheHostsEditor (folder, 5), "");

    expectSavedPreset (folder, "Z", 0.5, 5.0);
}
//==============================================================================
// Sessions over days: the host's editor clicked across several runs of the
// host, and two hosts open at once on one preset folder.

using Clock = std::chrono::steady_clock;

void pause (std::chrono::milliseconds time) { std::this_thread::sleep_for (time); }

// Where the editor has them on its grid of 641 x 1345, each click watched
// through the depth knob (238, 1020, 178 x 178), whose picture shows the
// preset's depth where the box would show one name for two presets; Save and
// Delete open dialogs of their own.
const GridClick nextWatchingDepth { 641.0, 430, 107, 238, 1020, 178, 178 };
const GridClick previousWatchingDepth { 641.0, 370, 107, 238, 1020, 178, 178 };
const GridClick deleteButton { 641.0, 540, 107, 495, 38, 70, 70 };
const GridClick saveButton { 641.0, 470, 107, 450, 38, 70, 70 };
// The preset box alone.
const GridClick presetBox { 641.0, 190, 65, 55, 45, 277, 40 };

// A host showing its editor on the test's display for a set time, on a
// thread of its own.
class ShownHost
{
public:
    ShownHost (const TempFolder& folder, const juce::StringArray& args, int seconds)
        : thread (
            [this, &folder, all = args, seconds]() mutable
            {
                all.addArray ({ "--show-editor", juce::String (seconds) });
                run = runHost (folder, all);
            })
    {
    }

    ~ShownHost() { finish(); }

    ShownHost (const ShownHost&) = delete;
    ShownHost& operator= (const ShownHost&) = delete;

    const HostRun& finish()
    {
        if (thread.joinable())
            thread.join();
        return run;
    }

private:
    HostRun run;
    std::thread thread;
};

// The window the server shows directly on the screen that holds `window`.
Window topLevelOf (const XConnection& x, Window window)
{
    for (;;)
    {
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (XQueryTree (x.native(), window, &root, &parent, &list, &count) == 0)
            return 0;
        if (list != nullptr)
            XFree (list);
        if (parent == root)
            return window;
        window = parent;
    }
}

// The deepest shown window of the editor's proportions inside each window
// on the screen: one per editor shown.
std::vector<Window> editorWindows (const XConnection& x)
{
    std::vector<Window> found;

    for (const auto top : x.children (x.rootWindow()))
    {
        Window deepest = 0;
        for (const auto window : x.shownDescendants (top))
            if (const auto [width, height] = x.size (window);
                width > 100 && std::abs ((double) height / width - 1345.0 / 641.0) < 0.01)
                deepest = window;
        if (deepest != 0)
            found.push_back (deepest);
    }

    return found;
}

// An editor shown in another top-level window than each of `known`, waited
// for until `deadline`. A host's window can hold more than one window of the
// editor's proportion (its frame, the plug-in's view, mapped one after the
// other), so the window a known editor was found as may not be the one found
// in its top-level now: an editor is told apart by its top-level window.
Window waitForAnotherEditor (const XConnection& x, const std::vector<Window>& known, Clock::time_point deadline)
{
    std::vector<Window> knownTops;
    for (const auto window : known)
        knownTops.push_back (topLevelOf (x, window));

    while (Clock::now() < deadline)
    {
        for (const auto window : editorWindows (x))
            if (std::find (knownTops.begin(), knownTops.end(), topLevelOf (x, window)) == knownTops.end())
                return window;
        pause (std::chrono::milliseconds (50));
    }
    return 0;
}

// The preset dialogs are windows of their own on the screen, 350 pixels wide
// and as tall as the framework's layout makes them for their texts.
std::vector<Window> dialogWindows (const XConnection& x)
{
    std::vector<Window> found;
    for (const auto window : x.children (x.rootWindow()))
    {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes (x.native(), window, &attributes) != 0 && attributes.map_state == IsViewable
            && attributes.width == 350 && attributes.height >= 100 && attributes.height < 400)
            found.push_back (window);
    }
    return found;
}

Window waitForDialog (const XConnection& x, Clock::time_point deadline)
{
    while (Clock::now() < deadline)
    {
        if (const auto dialogs = dialogWindows (x); ! dialogs.empty())
            return dialogs.front();
        pause (std::chrono::milliseconds (50));
    }
    return 0;
}

// The centres of a dialog's buttons (purple rounded rectangles), left to
// right, on the row that holds the most of their colour.
std::vector<std::pair<int, int>> dialogButtons (const WindowPicture& picture)
{
    // A see-through window's pixels carry their alpha above the colour.
    const auto isButton = [&picture] (int x, int y)
    { return (picture.pixels[(size_t) (y * picture.width + x)] & 0xffffff) == 0x78366e; };

    int bestRow = -1, bestCount = 0;
    for (int y = 0; y < picture.height; ++y)
    {
        int count = 0;
        for (int x = 0; x < picture.width; ++x)
            count += isButton (x, y) ? 1 : 0;
        if (count > bestCount)
            bestCount = count, bestRow = y;
    }

    std::vector<std::pair<int, int>> centres;
    for (int x = 0; bestRow >= 0 && x < picture.width;)
    {
        if (! isButton (x, bestRow))
        {
            ++x;
            continue;
        }

        const auto start = x;
        while (x < picture.width && isButton (x, bestRow))
            ++x;
        if (x - start >= 20)
            centres.emplace_back ((start + x) / 2, bestRow);
    }

    return centres;
}

// Clicks the point of `window`, a picture's pixels, once the pointer has
// rested on it.
void clickAt (const XConnection& x, Window window, int pointX, int pointY)
{
    const auto [width, height] = x.size (window);
    const GridClick point { (double) width, pointX, pointY, 0, 0, width, height };
    WindowPicture picture;
    picture.width = width;
    pointer_click_detail::movePointer (x, window, point, picture);
    pause (std::chrono::milliseconds (300));
    pointer_click_detail::pressAndRelease (x);
}

// Clicks a button of the editor that opens a dialog, again while none comes
// up; then the dialog's buttons are counted and the one at `answer` (from
// the left) clicked, until the dialog has gone. Empty when it went, else what
// went wrong; `buttonsShown` gets the dialog's count.
std::string answerDialogOpenedBy (const XConnection& x, Window editor, const GridClick& opener, int answer,
                                  std::size_t& buttonsShown, Clock::time_point deadline)
{
    Window dialog = 0;
    for (int attempt = 0; attempt < 5 && dialog == 0; ++attempt)
    {
        if (settledPicture (x, editor, opener, pause, deadline).pixels.empty())
            return "the editor never stood still";
        const auto [width, height] = x.size (editor);
        clickAt (x, editor, (int) (opener.x * width / opener.gridWidth), (int) (opener.y * width / opener.gridWidth));
        dialog = waitForDialog (x, std::min (deadline, Clock::now() + patience));
    }
    if (dialog == 0)
        return "no dialog came up";

    // Drawn once it stands still.
    const auto [width, height] = x.size (dialog);
    const GridClick whole { (double) width, 0, 0, 0, 0, width, height };
    const auto picture = settledPicture (x, dialog, whole, pause, deadline);
    const auto buttons = dialogButtons (picture);
    buttonsShown = buttons.size();
    if ((std::size_t) answer >= buttons.size())
        return "the dialog shows " + std::to_string (buttons.size()) + " buttons";

    for (int attempt = 0; attempt < 5; ++attempt)
    {
        clickAt (x, dialog, buttons[(size_t) answer].first, buttons[(size_t) answer].second);
        for (int i = 0; i < 80; ++i)
        {
            pause (std::chrono::milliseconds (100));
            if (dialogWindows (x).empty())
                return {};
        }
    }
    return "the dialog never went";
}

// Clicks `target` until the watched part changes, as a step of a test.
std::string step (const XConnection& x, Window editor, const GridClick& target, const std::string& what,
                  Clock::time_point deadline)
{
    const auto result = clickUntilChanged (x, editor, target, pause, deadline, patience);
    return result.empty() ? result : what + " never changed the editor: " + result;
}

struct SessionLayout
{
    std::string label;
    std::vector<std::pair<std::string, std::pair<double, double>>> presets; // file name, depth and gain
    int nextsToThePacksKick; // from a new instance
    bool reopenedSessionStepsBack; // Previous, or Next, after the session is reopened
};

void PrintTo (const SessionLayout& layout, std::ostream* os) { *os << layout.label; }

class PresetSessionThroughTheHost : public testing::TestWithParam<SessionLayout>
{
};

// A pack's Drums/Kick beside the user's own top-level Kick. The user picks the
// pack's Kick (Next, from a new instance) and the host saves the session.
// Reopened in a new process, Delete offers nothing to delete (presets in
// sub-folders aren't deleted here: a notice with one button, not the
// question), both files stay, and a step goes on from the pack's Kick: the
// state then saved holds the user's own Kick, the step's neighbour.
TEST_P (PresetSessionThroughTheHost, ReopenedGoesOnFromThePresetItHadAndDeletesNoOtherFile)
{
    PresetFiles presetFiles;
    for (const auto& [fileName, values] : GetParam().presets)
        ASSERT_TRUE (presetFiles.write (fileName, values.first, values.second)) << fileName;

    // The hosts before the display: should the test stop early, the display
    // goes first, which ends a host still showing its editor (a dialog left
    // up would keep it showing).
    const TempFolder folder;
    std::optional<ShownHost> firstRun, reopened;
    const VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    const auto clicks = GetParam().nextsToThePacksKick;
    auto bound = 30 + 4 * clicks;
    auto deadline = Clock::now() + std::chrono::seconds (bound);
    firstRun.emplace (folder, juce::StringArray { "--save-state", "session.state" }, bound + 1);
    auto editor = waitForEditorWindow (x, deadline);
    ASSERT_NE (editor, 0u) << "the editor never showed";
    for (int click = 1; click <= clicks; ++click)
        ASSERT_EQ (step (x, editor, nextWatchingDepth, "Next " + std::to_string (click), deadline), "");
    ASSERT_EQ (firstRun->finish().exitCode, 0) << firstRun->finish().err;
    expectSavedPreset (folder, "Kick", 0.6, -6.0, "session.state");

    bound = 40;
    deadline = Clock::now() + std::chrono::seconds (bound);
    reopened.emplace (folder, juce::StringArray { "--load-state", "session.state", "--save-state", "reopened.state" },
                      bound + 1);
    editor = waitForEditorWindow (x, deadline);
    ASSERT_NE (editor, 0u) << "the editor never showed";

    std::size_t buttons = 0;
    ASSERT_EQ (answerDialogOpenedBy (x, editor, deleteButton, 0, buttons, deadline), "");
    EXPECT_EQ (buttons, 1u) << "a notice, not the question whether to delete";

    const auto& stepper = GetParam().reopenedSessionStepsBack ? previousWatchingDepth : nextWatchingDepth;
    EXPECT_EQ (step (x, editor, stepper, "the step after reopening", deadline), "");
    ASSERT_EQ (reopened->finish().exitCode, 0) << reopened->finish().err;

    for (const auto& [fileName, values] : GetParam().presets)
        EXPECT_TRUE (std::filesystem::is_regular_file (PresetFiles::folder() / (fileName + ".preset"))) << fileName;
    expectSavedPreset (folder, "Kick", 0.7, 7.0, "reopened.state");
}

INSTANTIATE_TEST_SUITE_P (
    Presets, PresetSessionThroughTheHost,
    testing::Values (
        SessionLayout { "PackListedFirst",
                        { { "Drums/Kick", { 0.6, -6.0 } }, { "Kick", { 0.7, 7.0 } }, { "Snare", { 0.8, 3.0 } } },
                        1,
                        false },
        SessionLayout { "OwnListedFirst",
                        { { "Kick", { 0.7, 7.0 } }, { "Pack/Kick", { 0.6, -6.0 } }, { "Pack/Snare", { 0.8, 3.0 } } },
                        2,
                        true }),
    [] (const auto& row) { return row.param.label; });

// Two hosts on one preset folder. The first shows A; the second picks the
// pack's Inbox/aa and saves it as the user's own "aa" (no question: nothing
// at the top is replaced). Next in the first goes from A to the new aa, and
// its box then shows what the second's shows; Delete, confirmed, deletes the
// top-level aa the box shows, nothing else.
TEST (PresetsOfTwoHostsThroughTheirEditors, NextAndDeleteFollowWhatTheOtherHostSaved)
{
    PresetFiles presetFiles;
    ASSERT_TRUE (presetFiles.write ("A", 0.1, 1.0));
    ASSERT_TRUE (presetFiles.write ("B", 0.2, 2.0));
    ASSERT_TRUE (presetFiles.write ("Inbox/aa", 0.15, 1.5));
    const auto savedByTheOther = PresetFiles::folder() / "aa.preset";

    // The hosts before the display, which ends them should the test stop early.
    const TempFolder first, second;
    std::optional<ShownHost> firstHost, secondHost;
    const VirtualDisplay display;
    const XConnection x (display.name());
    ASSERT_TRUE (x.isOpen());

    const auto bound = 90;
    const auto deadline = Clock::now() + std::chrono::seconds (bound);
    firstHost.emplace (first, juce::StringArray { "--save-state", "first.state" }, bound + 1);
    const auto firstEditor = waitForEditorWindow (x, deadline);
    ASSERT_NE (firstEditor, 0u) << "the first editor never showed";
    ASSERT_EQ (step (x, firstEditor, nextWatchingDepth, "Next in the first", deadline), "");

    secondHost.emplace (second, juce::StringArray {}, bound - 15);
    const auto secondEditor = waitForAnotherEditor (x, { firstEditor }, deadline);
    ASSERT_NE (secondEditor, 0u) << "the second editor never showed";
    // Beside the first, as a user places two plug-in windows.
    XMoveWindow (x.native(), topLevelOf (x, secondEditor), 400, 0);
    XSync (x.native(), False);

    ASSERT_EQ (step (x, secondEditor, previousWatchingDepth, "Previous in the second", deadline), "");
    std::size_t buttons = 0;
    ASSERT_EQ (answerDialogOpenedBy (x, secondEditor, saveButton, 0, buttons, deadline), "");
    EXPECT_EQ (buttons, 2u) << "the save dialog, and no question whether to replace";
    ASSERT_TRUE (std::filesystem::is_regular_file (savedByTheOther));

    ASSERT_EQ (step (x, firstEditor, nextWatchingDepth, "Next in the first after the save", deadline), "");

    const auto firstBox = settledPicture (x, firstEditor, presetBox, pause, deadline);
    const auto secondBox = settledPicture (x, secondEditor, presetBox, pause, deadline);
    ASSERT_FALSE (firstBox.pixels.empty());
    ASSERT_EQ (firstBox.width, secondBox.width);
    EXPECT_EQ (firstBox.differingPixels (secondBox, outsideWatched (firstBox, presetBox)), 0u)
        << "the first box shows another preset than the one it loaded, which the second shows";

    ASSERT_EQ (answerDialogOpenedBy (x, firstEditor, deleteButton, 0, buttons, deadline), "");
    EXPECT_EQ (buttons, 2u) << "the question whether to delete";
    EXPECT_EQ (secondHost->finish().exitCode, 0) << secondHost->finish().err;
    ASSERT_EQ (firstHost->finish().exitCode, 0) << firstHost->finish().err;

    EXPECT_FALSE (std::filesystem::exists (savedByTheOther));
    for (const auto* name : { "A.preset", "B.preset", "Inbox/aa.preset" })
        EXPECT_TRUE (std::filesystem::is_regular_file (PresetFiles::folder() / name)) << name;
}
} // namespace
