// The built Zelk.vst3's editor through its VST3 view, called as a DAW calls
// it (a host of the tests' own, on a private X server): the sizes a host
// imposes with onSize or gets from checkSizeConstraint, the size the window
// reopens at, content scale factors, and the picture an open editor shows
// after automation arrived in process blocks, against a freshly opened one.
// First: the view host brings X11, whose macros (None, Bool) clash with
// names in GoogleTest.
#include <gtest/gtest.h>

#include "EditorSettingsLocation.h"
#include "Vst3ViewHost.h"
#include "ZelkParameterIDs.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using zelk::test::WindowPicture;
using zelk::test::XConnection;
using zelk::test::zelkParameterIDs;
using zelk::test::vst3::ParameterChange;
using zelk::test::vst3::PluginInstance;
using zelk::test::vst3::ViewWindow;
using Size = std::pair<int, int>;

std::string text (Size size) { return std::to_string (size.first) + " x " + std::to_string (size.second); }

class EditorView : public testing::Test
{
protected:
    void SetUp() override
    {
        zelk::test::removeEditorSettings();
        ASSERT_TRUE (x.isOpen()) << "no X server to show the view on";
        // The pointer far from every window this test opens: nothing hovered.
        XWarpPointer (x.native(), 0, x.rootWindow(), 0, 0, 0, 0, 1900, 1580);
        XSync (x.native(), False);
    }

    void TearDown() override { zelk::test::removeEditorSettings(); }

    // The picture of a view opened afresh on `instance`, once it stands
    // still but for the parts marked `moving`, and its size.
    std::pair<WindowPicture, Size> freshPicture (PluginInstance& instance, const ViewWindow::Moving& moving = {})
    {
        ViewWindow fresh (instance, x);
        return { fresh.settledPicture (moving), fresh.viewSize() };
    }

    const XConnection x { std::getenv ("DISPLAY") != nullptr ? std::getenv ("DISPLAY") : "" };
};

// ---- Sizes a host imposes -----------------------------------------------------

struct ImposedSize
{
    const char* what;
    Size imposed;
    Size inProportion; // the size in proportion inside it, within the limits
};

void PrintTo (const ImposedSize& c, std::ostream* os) { *os << c.what; }

class EditorViewImposedSize : public EditorView, public testing::WithParamInterface<ImposedSize>
{
};

// onSize without checkSizeConstraint: the view answers with the size in
// proportion inside what it was given (asking the host through resizeView),
// and shows exactly what a view opened at that size shows.
TEST_P (EditorViewImposedSize, IsAnsweredWithTheSizeInProportionInsideIt)
{
    const auto c = GetParam();
    PluginInstance instance;
    WindowPicture shown;
    {
        ViewWindow view (instance, x);
        ASSERT_TRUE (view.canResize());
        const auto requestsBefore = view.resizeRequests().size();

        view.hostResizes (c.imposed.first, c.imposed.second);
        view.pump (500);

        ASSERT_GT (view.resizeRequests().size(), requestsBefore) << "the view never asked for another size";
        EXPECT_EQ (text (view.resizeRequests().back()), text (c.inProportion));
        EXPECT_EQ (text (view.viewSize()), text (c.inProportion));
        EXPECT_EQ (text (view.windowSize()), text (c.inProportion));
        shown = view.settledPicture();
    }

    const auto [fresh, freshSize] = freshPicture (instance);
    EXPECT_EQ (text (freshSize), text (c.inProportion)) << "reopened at the size it was left at";
    ASSERT_FALSE (shown.pixels.empty());
    EXPECT_EQ (shown.width, fresh.width);
    EXPECT_EQ (shown.height, fresh.height);
    EXPECT_EQ (shown.differingPixels (fresh, std::vector<bool> (fresh.pixels.size()), 2), 0u)
        << "the answered view differs from a fresh one";
}

// Wider than the picture, the height decides the width (500 x 641 / 1345 =
// 238.3); the limits are 213 x 448 to 641 x 1345.
INSTANTIATE_TEST_SUITE_P (Sizes, EditorViewImposedSize,
                          testing::Values (ImposedSize { "641x500", { 641, 500 }, { 238, 500 } },
                                           ImposedSize { "3000x3000", { 3000, 3000 }, { 641, 1345 } },
                                           ImposedSize { "100x100", { 100, 100 }, { 213, 448 } },
                                           ImposedSize { "300x1000", { 300, 1000 }, { 300, 629 } }),
                          [] (const auto& row) { return std::string (row.param.what); });

// A host that won't resize keeps its window at the size it imposed: the
// picture is the one in proportion, in the window's top left, black around.
TEST_F (EditorView, AHostThatWontResizeShowsThePictureInProportionInsideItsWindow)
{
    PluginInstance instance;
    WindowPicture shown;
    {
        ViewWindow view (instance, x, { 1.0f, false });
        view.hostResizes (641, 500);
        view.pump (500);
        ASSERT_FALSE (view.resizeRequests().empty());
        EXPECT_EQ (text (view.resizeRequests().back()), "238 x 500");
        EXPECT_EQ (text (view.windowSize()), "641 x 500");
        shown = view.settledPicture();
    }

    const auto [fresh, freshSize] = freshPicture (instance);
    ASSERT_EQ (text (freshSize), "238 x 500");
    ASSERT_EQ (shown.width, 641);
    ASSERT_EQ (shown.height, 500);
    WindowPicture topLeft { 238, 500, {} };
    int lit = 0;
    for (int y = 0; y < 500; ++y)
        for (int px = 0; px < 641; ++px)
        {
            const auto pixel = shown.pixels[(size_t) (y * 641 + px)];
            if (px < 238)
                topLeft.pixels.push_back (pixel);
            else
                lit += (pixel & 0xffffffu) != 0 ? 1 : 0;
        }
    EXPECT_EQ (topLeft.differingPixels (fresh, std::vector<bool> (fresh.pixels.size()), 2), 0u)
        << "the picture in the top left is not the one in proportion";
    EXPECT_EQ (lit, 0) << "beside the picture the window is black";
}

// ---- The size the window reopens at ----------------------------------------------

struct LeftSize
{
    const char* what;
    bool askedFirst; // checkSizeConstraint before onSize, as most DAWs resize
    Size requested;
    Size left;
};

void PrintTo (const LeftSize& c, std::ostream* os) { *os << c.what; }

class EditorViewLeftSize : public EditorView, public testing::WithParamInterface<LeftSize>
{
};

TEST_P (EditorViewLeftSize, TheViewReopensAtTheSizeItWasLeftAt)
{
    const auto c = GetParam();
    {
        PluginInstance instance;
        {
            ViewWindow view (instance, x);
            auto size = c.requested;
            if (c.askedFirst)
            {
                size = view.checkSizeConstraint (size.first, size.second);
                EXPECT_EQ (text (size), text (c.left)) << "checkSizeConstraint";
            }
            view.hostResizes (size.first, size.second);
            view.pump (500);
            ASSERT_EQ (text (view.viewSize()), text (c.left));
        }

        // Again in the same session, and in a new one (a new instance).
        ViewWindow again (instance, x);
        EXPECT_EQ (text (again.viewSize()), text (c.left));
        EXPECT_EQ (text (again.windowSize()), text (c.left));
    }

    PluginInstance nextSession;
    ViewWindow view (nextSession, x);
    EXPECT_EQ (text (view.viewSize()), text (c.left));
}

// checkSizeConstraint rounds the height up (300 wide is 629.5 high, 500 wide
// 1049.1); a host may set any size in proportion, and one out of proportion
// is answered with the size in proportion inside it.
INSTANTIATE_TEST_SUITE_P (
    Sizes, EditorViewLeftSize,
    testing::Values (LeftSize { "checkSizeConstraint300x700", true, { 300, 700 }, { 300, 630 } },
                     LeftSize { "checkSizeConstraint500x1200", true, { 500, 1200 }, { 500, 1050 } },
                     LeftSize { "checkSizeConstraint900x1000", true, { 900, 1000 }, { 477, 1000 } },
                     LeftSize { "onSize234x490", false, { 234, 490 }, { 234, 490 } },
                     LeftSize { "onSize300x629", false, { 300, 629 }, { 300, 629 } },
                     LeftSize { "onSize641x500", false, { 641, 500 }, { 238, 500 } }),
    [] (const auto& row) { return std::string (row.param.what); });

// Dragged down by one pixel at its corner from 233 x 489, the editor's own
// constrainer makes it 234 x 490 (the width 490 gives, 233.5, rounded); the
// host follows the view's request, and the view reopens at that size.
TEST_F (EditorView, AViewDraggedByItsCornerReopensAtTheSizeItWasLeftAt)
{
    PluginInstance instance;
    {
        ViewWindow view (instance, x);
        view.hostResizes (233, 489);
        view.pump (300);
        ASSERT_EQ (text (view.viewSize()), "233 x 489");

        view.dragFrom (229, 485, 0, 1);
        view.pump (300);
        ASSERT_EQ (text (view.viewSize()), "234 x 490");
        EXPECT_EQ (text (view.windowSize()), "234 x 490");
    }

    ViewWindow again (instance, x);
    EXPECT_EQ (text (again.viewSize()), "234 x 490");
}

// ---- Content scale factors -------------------------------------------------------

// The editor keeps its own size under a host's content scale: a size left at
// scale 1 reopens at twice it at scale 2, and sizes a host sets at 1.5 after
// asking checkSizeConstraint are taken as they are, the host's pixels rounded
// as they may be, without the view asking for others.
TEST_F (EditorView, ContentScaleFactorsNeverChangeTheSizeTheEditorKeeps)
{
    {
        PluginInstance instance;
        ViewWindow view (instance, x);
        const auto size = view.checkSizeConstraint (300, 700);
        view.hostResizes (size.first, size.second);
        view.pump (300);
        ASSERT_EQ (text (view.viewSize()), "300 x 630");
    }

    {
        PluginInstance instance;
        ViewWindow view (instance, x, { 2.0f, true });
        EXPECT_EQ (text (view.viewSize()), "600 x 1260");
        EXPECT_EQ (text (view.windowSize()), "600 x 1260");
    }

    PluginInstance instance;
    ViewWindow view (instance, x, { 1.5f, true });
    for (int height = 672; height <= 1400; height += 61)
    {
        const auto requestsBefore = view.resizeRequests().size();
        const auto size = view.checkSizeConstraint (2000, height);
        view.hostResizes (size.first, size.second);
        view.pump (100);
        EXPECT_EQ (view.resizeRequests().size(), requestsBefore) << "asked for another size than " << text (size);
        EXPECT_EQ (text (view.windowSize()), text (size));
        // The host's pixels, rounded up into the editor's and back.
        const auto [viewWidth, viewHeight] = view.viewSize();
        EXPECT_NEAR (viewWidth, size.first, 1) << text (size);
        EXPECT_NEAR (viewHeight, size.second, 1) << text (size);
    }
}

// ---- Automation in process blocks ----------------------------------------------

// Blocks in which automation sets every parameter to a value of a seeded
// random sequence.
std::vector<std::vector<ParameterChange>> randomAutomation (int blocks, unsigned int seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> value (0.0, 1.0);
    std::vector<std::vector<ParameterChange>> result ((size_t) blocks);
    for (auto& block : result)
        for (const auto& id : zelkParameterIDs())
            block.push_back ({ id, value (random) });
    return result;
}

struct Automation
{
    const char* what;
    int randomBlocks;
    // Then rounds of blocks, each sent in full before the next starts, the
    // host's screen updating in between.
    std::vector<std::vector<std::vector<ParameterChange>>> rounds;
};

void PrintTo (const Automation& c, std::ostream* os) { *os << c.what; }

class EditorViewAutomation : public EditorView, public testing::WithParamInterface<Automation>
{
};

// The parts of the picture that move by themselves while audio runs: the
// curve display and the level meter (grid rectangles, scaled to the width).
std::vector<bool> movingParts (const WindowPicture& picture)
{
    std::vector<bool> moving (picture.pixels.size(), false);
    const double scale = picture.width / 641.0;
    for (const auto& [left, top, width, height] :
         { std::array { 84, 330, 470, 100 }, std::array { 530, 1010, 40, 194 } })
        for (int y = (int) (top * scale) - 2; y < (int) ((top + height) * scale) + 2; ++y)
            for (int px = (int) (left * scale) - 2; px < (int) ((left + width) * scale) + 2; ++px)
                if (y >= 0 && y < picture.height && px >= 0 && px < picture.width)
                    moving[(size_t) (y * picture.width + px)] = true;
    return moving;
}

TEST_P (EditorViewAutomation, AnOpenViewShowsWhatAFreshlyOpenedOneShows)
{
    const auto& c = GetParam();
    PluginInstance instance;
    WindowPicture shown;
    {
        ViewWindow view (instance, x);

        std::vector<std::vector<std::vector<ParameterChange>>> rounds { randomAutomation (c.randomBlocks, 28) };
        rounds.insert (rounds.end(), c.rounds.begin(), c.rounds.end());
        for (const auto& round : rounds)
        {
            // The audio thread sends the blocks while the host's message
            // thread runs on.
            std::atomic<bool> sent { false };
            std::thread audio (
                [&]
                {
                    for (const auto& block : round)
                        instance.process (block);
                    sent = true;
                });
            while (! sent)
                view.pump (5);
            audio.join();
            view.pump (200);
        }

        shown = view.settledPicture (movingParts);
        EXPECT_EQ (instance.editsReported(), 0) << "the editor wrote the host's changes back";
    }

    const auto [fresh, freshSize] = freshPicture (instance, movingParts);
    ASSERT_FALSE (shown.pixels.empty());
    ASSERT_EQ (shown.width, fresh.width);
    ASSERT_EQ (shown.height, fresh.height);
    // A control repainted on its own redraws the background under it; the
    // renderer's scaling then rounds some pixels a level or two apart from
    // a whole window's paint.
    EXPECT_EQ (shown.differingPixels (fresh, movingParts (fresh), 2), 0u);
}

std::vector<std::vector<ParameterChange>> oneBlock (std::vector<ParameterChange> changes) { return { changes }; }

INSTANTIATE_TEST_SUITE_P (Orders, EditorViewAutomation,
                          testing::Values (Automation { "RandomBlocks", 777, {} },
                                           Automation { "AttackStartAboveItsEndThenTheEndLowered",
                                                        777,
                                                        { oneBlock ({ { "FlushAtackAngleStart", 0.7 } }),
                                                          oneBlock ({ { "FlushAtackAngleEnd", 0.05 } }) } },
                                           Automation { "ReleaseEndLoweredInTheSameBlockAfterItsStartRose",
                                                        10,
                                                        { oneBlock ({ { "FlushReleaseAngleStart", 0.9 },
                                                                      { "FlushReleaseAngleEnd", 0.2 } }) } },
                                           Automation { "CrossoverLowAboveTheHighThenTheHighLowered",
                                                        10,
                                                        { oneBlock ({ { "LowMidCrossoverFreq", 0.8 } }),
                                                          oneBlock ({ { "MidHighCrossoverFreq", 0.1 } }) } }),
                          [] (const auto& row) { return std::string (row.param.what); });
} // namespace
