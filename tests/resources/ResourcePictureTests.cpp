// The pictures decoded as the editor decodes them, and cut as the editor
// cuts them: film strips into frames, two-state pictures into halves.
#include "resources/ResourceTable.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// Decodes through JUCE's ImageCache, which can return a cached image for data it has seen before.
// Data that cannot be decoded gives an invalid Image, which callers check with isValid.
juce::Image decode (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

// When leftToRight is set, frames lie side by side; otherwise they are stacked, so frame k starts
// at k * frameWidth or k * frameHeight. For example, frame 35 of the meter strip is (0, 6790, 15,
// 194), since 35 * 194 = 6790.
juce::Rectangle<int> frameArea (int index, int frameWidth, int frameHeight, bool leftToRight)
{
    return leftToRight ? juce::Rectangle<int> (index * frameWidth, 0, frameWidth, frameHeight)
                       : juce::Rectangle<int> (0, index * frameHeight, frameWidth, frameHeight);
}

// Sum of brightness weighted by opacity over an area.
double lightIn (const juce::Image& image, juce::Rectangle<int> area)
{
    // The area must lie inside the image; the loop reads every pixel of it without checking
    // bounds.
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = bitmap.getPixelColour (x, y);
            // A fully transparent pixel adds nothing however bright its colour is.
            sum += c.getFloatAlpha() * c.getPerceivedBrightness();
        }
    return sum;
}

// Mean row of the pixels that differ between two areas of the same size
// (two frames of a strip, two halves of a picture); -1 when none differ.
double meanChangedRow (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    double rows = 0.0;
    int count = 0;
    // Compares pixels at the same offset in both areas and averages y relative to the area's top.
    // The result therefore lies between 0 and a's height minus 1, and b must be at least as large
    // as a.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (bitmap.getPixelColour (a.getX() + x, a.getY() + y)
                != bitmap.getPixelColour (b.getX() + x, b.getY() + y))
            {
                rows += y;
                ++count;
            }
    return count > 0 ? rows / count : -1.0;
}

bool samePixels (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    // True when every pixel of a equals the matching pixel of b, which meanChangedRow reports by
    // returning -1.
    return meanChangedRow (image, a, b) < 0.0;
}

// Geometry of one film strip: frames is the number of pictures, and leftToRight chooses
// side-by-side frames over stacked ones.
struct FilmStripCase
{
    const char* identifier;
    const char* data;
    int size;
    int frames;
    int frameWidth;
    int frameHeight;
    bool leftToRight;
};

// The strips the editor reads, with the geometry its look-and-feels and
// meter use.
const FilmStripCase filmStrips[] = {
    { "knob_depth_277x277px_png", BinaryData::knob_depth_277x277px_png, BinaryData::knob_depth_277x277px_pngSize, 9,
      209, 209, false },
    { "new_101x272x60_png", BinaryData::new_101x272x60_png, BinaryData::new_101x272x60_pngSize, 62, 68, 232, true },
    { "zelkFKnob178x178x129_png", BinaryData::zelkFKnob178x178x129_png, BinaryData::zelkFKnob178x178x129_pngSize, 129,
      178, 178, false },
    { "zelkVU_4216x232x60_png", BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize, 36, 15, 194,
      false },
};

void PrintTo (const FilmStripCase& c, std::ostream* os) { *os << c.identifier; }

class FilmStrip : public testing::TestWithParam<FilmStripCase>
{
};

TEST_P (FilmStrip, FramesFitThePictureExactly)
{
    const auto& c = GetParam();
    const auto image = decode (c.data, c.size);
    ASSERT_TRUE (image.isValid());
    EXPECT_TRUE (image.hasAlphaChannel());

    if (c.leftToRight)
    {
        // For the fader strip, the 4216-pixel width divided by 62 frames is exactly 68, with
        // nothing left over.
        EXPECT_EQ (image.getWidth() / c.frames, c.frameWidth);
        EXPECT_EQ (image.getHeight(), c.frameHeight);
    }
    else
    {
        // The meter cuts by integer division of the height; the knobs by the
        // fixed frame size, which may be narrower than the picture.
        EXPECT_EQ (image.getHeight() / c.frames, c.frameHeight);
        // For example, the large knob is 179 wide and 22962 high. 22962 / 129 = 178 matches the
        // frame height, and the width check accepts 178 because 177 < 178 <= 179.
        EXPECT_LE (c.frameWidth, image.getWidth());
        EXPECT_GT (c.frameWidth, image.getWidth() - 2);
    }

    // If the last frame lies inside the picture, every earlier frame does too, because frames only
    // move further along the strip.
    EXPECT_TRUE (image.getBounds().contains (frameArea (c.frames - 1, c.frameWidth, c.frameHeight, c.leftToRight)));
}

TEST_P (FilmStrip, EveryStepShowsADifferentFrame)
{
    const auto& c = GetParam();
    const auto image = decode (c.data, c.size);
    ASSERT_TRUE (image.isValid());

    for (int k = 0; k + 1 < c.frames; ++k)
        EXPECT_FALSE (samePixels (image, frameArea (k, c.frameWidth, c.frameHeight, c.leftToRight),
                                  frameArea (k + 1, c.frameWidth, c.frameHeight, c.leftToRight)))
            << "frames " << k << " and " << k + 1;
}

INSTANTIATE_TEST_SUITE_P (Resources, FilmStrip, testing::ValuesIn (filmStrips),
                          [] (const testing::TestParamInfo<FilmStripCase>& p)
                          { return std::string (p.param.identifier); });

TEST (ResourceMeterStrip, FillsFromEmptyToFull)
{
    const auto image = decode (BinaryData::zelkVU_4216x232x60_png, BinaryData::zelkVU_4216x232x60_pngSize);
    ASSERT_TRUE (image.isValid());
    const auto frame = [] (int k) { return frameArea (k, 15, 194, false); };

    for (int k = 0; k + 1 < 36; ++k)
        EXPECT_LT (lightIn (image, frame (k)), lightIn (image, frame (k + 1))) << "frame " << k;

    // The lower half lights before the upper half.
    const auto lowerHalf = [] (juce::Rectangle<int> r) { return r.withTrimmedTop (r.getHeight() / 2); };
    const auto upperHalf = [] (juce::Rectangle<int> r) { return r.withHeight (r.getHeight() / 2); };
    // Frame 17 is near halfway. The light it gains over the empty frame in its lower 97 rows must
    // exceed four times the gain in its upper 97 rows.
    EXPECT_GT (lightIn (image, lowerHalf (frame (17))) - lightIn (image, lowerHalf (frame (0))),
               4.0 * (lightIn (image, upperHalf (frame (17))) - lightIn (image, upperHalf (frame (0)))));
}

TEST (ResourceFaderStrip, CapMovesFromBottomToTop)
{
    const auto image = decode (BinaryData::new_101x272x60_png, BinaryData::new_101x272x60_pngSize);
    ASSERT_TRUE (image.isValid());
    const auto frame = [] (int k) { return frameArea (k, 68, 232, true); };

    // Starts at the frame height so that the first step's mean row, which is below 232, passes.
    // Each later step's mean row must then lie higher in the frame than the one before.
    double previous = 232.0;
    for (int k = 0; k + 1 < 62; ++k)
    {
        const auto row = meanChangedRow (image, frame (k), frame (k + 1));
        EXPECT_LT (row, previous) << "frame " << k;
        previous = row;
    }

    // The first step's changed pixels must have a mean row above 174 (three quarters of 232), near
    // the bottom. The last step's must be below row 58 (one quarter), near the top.
    EXPECT_GT (meanChangedRow (image, frame (0), frame (1)), 232 * 0.75);
    EXPECT_LT (meanChangedRow (image, frame (60), frame (61)), 232 * 0.25);
}

struct TwoStateCase
{
    const char* identifier;
    const char* data;
    int size;
    int halfWidth;
    int halfHeight;
};

const TwoStateCase twoStatePictures[] = {
    { "Save_File_png", BinaryData::Save_File_png, BinaryData::Save_File_pngSize, 70, 70 },
    { "Delete_File_png", BinaryData::Delete_File_png, BinaryData::Delete_File_pngSize, 70, 70 },
    { "left_png", BinaryData::left_png, BinaryData::left_pngSize, 70, 70 },
    { "right_png", BinaryData::right_png, BinaryData::right_pngSize, 70, 70 },
    { "zelk_bypass_png", BinaryData::zelk_bypass_png, BinaryData::zelk_bypass_pngSize, 120, 120 },
    { "button_sync_160x111_png", BinaryData::button_sync_160x111_png, BinaryData::button_sync_160x111_pngSize, 160,
      111 },
};

void PrintTo (const TwoStateCase& c, std::ostream* os) { *os << c.identifier; }

class TwoStatePicture : public testing::TestWithParam<TwoStateCase>
{
};

TEST_P (TwoStatePicture, HasTwoDifferentHalvesWithTheOnStateBrighter)
{
    const auto& c = GetParam();
    const auto image = decode (c.data, c.size);
    ASSERT_TRUE (image.isValid());
    ASSERT_EQ (image.getWidth(), c.halfWidth);
    // This uses integer division, so an odd height passes when its half rounds down to halfHeight.
    // button_sync is 222 high, so its half is 111.
    ASSERT_EQ (image.getHeight() / 2, c.halfHeight);

    const juce::Rectangle<int> off (0, 0, c.halfWidth, c.halfHeight);
    // The off state is the top half; the on state is the bottom half, reached by moving down one
    // half height.
    const auto on = off.translated (0, c.halfHeight);
    EXPECT_FALSE (samePixels (image, off, on));
    EXPECT_GT (lightIn (image, on), lightIn (image, off));
}

INSTANTIATE_TEST_SUITE_P (Resources, TwoStatePicture, testing::ValuesIn (twoStatePictures),
                          [] (const testing::TestParamInfo<TwoStateCase>& p)
                          { return std::string (p.param.identifier); });

// Every picture, read or not, decodes to its stated size and shows
// something: not one flat colour, not fully transparent.
class EveryPicture : public testing::TestWithParam<int>
{
};

TEST_P (EveryPicture, DecodesToItsSizeWithVisibleContent)
{
    // The parameter comes from pictureRows, so it is a valid index into resourceRows and never the
    // font's row.
    const auto& row = zelk::test::resourceRows()[static_cast<size_t> (GetParam())];

    const auto image = decode (row.data, row.size);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), row.width);
    EXPECT_EQ (image.getHeight(), row.height);
    // An alpha channel is expected exactly for rows marked pngWithAlpha, so the one pngOpaque row
    // must decode without one.
    EXPECT_EQ (image.hasAlphaChannel(), row.kind == zelk::test::ResourceKind::pngWithAlpha);

    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    const auto first = bitmap.getPixelColour (0, 0);
    bool varies = false;
    bool anythingVisible = false;

    // Scans every pixel, noting any colour that differs from the top-left pixel and any pixel that
    // is not fully transparent.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto colour = bitmap.getPixelColour (x, y);
            varies = varies || colour != first;
            anythingVisible = anythingVisible || colour.getAlpha() > 0;
        }

    EXPECT_TRUE (varies);
    EXPECT_TRUE (anythingVisible);
}

// Collects the index of every row that is not the font, so the font is never passed to the image
// decoder.
std::vector<int> pictureRows()
{
    std::vector<int> indices;
    const auto& rows = zelk::test::resourceRows();

    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind != zelk::test::ResourceKind::openTypeFont)
            indices.push_back (static_cast<int> (i));

    return indices;
}

INSTANTIATE_TEST_SUITE_P (Resources, EveryPicture, testing::ValuesIn (pictureRows()),
                          [] (const testing::TestParamInfo<int>& p) {
                              // Names each instance by the row's identifier; every identifier in
                              // the table holds only letters, digits and underscores, as gtest
                              // names require.
                              return std::string (zelk::test::resourceRows()[static_cast<size_t> (p.param)].identifier);
                          });

TEST (ResourceBackground, CoversTheDesignGridOpaquely)
{
    const auto image = decode (BinaryData::zelk_BG_png, BinaryData::zelk_BG_pngSize);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 641, 1345));

    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    // Samples every seventh pixel in both directions, starting at 0. ASSERT_EQ stops at the first
    // pixel that is not fully opaque and reports its coordinates.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (bitmap.getPixelColour (x, y).getAlpha(), 255) << x << ", " << y;
}

TEST (ResourceFont, LoadsAsATypefaceWithLatinGlyphs)
{
    const auto typeface = juce::Typeface::createSystemTypefaceFor (
        BinaryData::basic_sans_serif_7_ttf, static_cast<size_t> (BinaryData::basic_sans_serif_7_ttfSize));
    ASSERT_NE (typeface, nullptr);

    // Letters, digits and accented Latin letters each have an outline.
    const auto characters = juce::String::fromUTF8 ("AZaz09/Hz\xc3\xa9\xc3\xa0\xc3\xbc\xc3\x9f\xc3\x85");
    for (const auto character : characters)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1) << (int) character;

        juce::Path outline;
        typeface->getOutlineForGlyph (glyphs[0], outline);
        EXPECT_FALSE (outline.isEmpty()) << (int) character;
    }

    // At height 30 the sample string must measure more than 100 units wide, so the glyphs have
    // real advances.
    EXPECT_GT (juce::Font (typeface).withHeight (30.0f).getStringWidthFloat ("No Preset Selected"), 100.0f);
}
} // namespace
