/*
 * Lists the embedded resources the tests expect, each with its identifier, original file name,
 * data pointer, size constant, kind and decoded picture size. resourceRows builds this list once
 * in a function-local static and returns a reference, so pointers into it stay valid for the whole
 * run. resourceNameHash reproduces the hash that getNamedResource keys its entries by, which lets
 * tests predict collisions. The two readers build big-endian integers from raw bytes.
 */
#pragma once

#include <BinaryData.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::test
{
enum class ResourceKind
{
    pngWithAlpha, // 8-bit RGBA
    pngOpaque, // 8-bit RGB
    openTypeFont
};

// One embedded resource as the editor expects it: identifier, file name,
// the table's data pointer and size constant, and the picture's size.
struct ResourceRow
{
    const char* identifier;
    const char* fileName;
    const char* data;
    int size;
    ResourceKind kind;
    int width;
    int height;
};

// Stringizes id for the identifier and pastes Size onto it for the size constant, so each row
// names its BinaryData member only once. Every row built this way is pngWithAlpha; the font row
// and the opaque row are written out in full.
#define ZELK_PNG(id, file, w, h)                                                                                       \
    {                                                                                                                  \
#id, file, BinaryData::id, BinaryData::id##Size, ResourceKind::pngWithAlpha, w, h                              \
    }

// All 36 resources in table order.
inline const std::vector<ResourceRow>& resourceRows()
{
    static const std::vector<ResourceRow> rows {
        ZELK_PNG (zelkVU_4216x232x60_png, "zelkVU_4216x232x60.png", 15, 6984),
        ZELK_PNG (band_slider_bar_png, "band_slider_bar.png", 11, 276),
        ZELK_PNG (Delete_File_png, "Delete_File.png", 70, 140),
        ZELK_PNG (bias_slider_bar_png, "bias_slider_bar.png", 171, 94),
        ZELK_PNG (left_png, "left.png", 70, 140),
        ZELK_PNG (new_101x272x60_png, "new_101x272x60.png", 4216, 232),
        ZELK_PNG (zelk_BG_png, "zelk_BG.png", 641, 1345),
        ZELK_PNG (zelk_bypass_png, "zelk_bypass.png", 120, 240),
        ZELK_PNG (zelk_GUI_png, "zelk_GUI.png", 641, 1345),
        ZELK_PNG (zelk_small_91x91x129_png, "zelk_small_91x91x129.png", 92, 11740),
        ZELK_PNG (zelkFKnob178x178x129_png, "zelkFKnob178x178x129.png", 179, 22962),
        ZELK_PNG (right_png, "right.png", 70, 140),
        ZELK_PNG (Save_File_png, "Save_File.png", 70, 140),
        ZELK_PNG (slider_tab_png, "slider_tab.png", 102, 102),
        ZELK_PNG (x_slider_bar_png, "x_slider_bar.png", 11, 171),
        ZELK_PNG (P_Down_png, "P_Down.png", 16, 32),
        ZELK_PNG (P_Over_png, "P_Over.png", 31, 28),
        ZELK_PNG (P_Reset_png, "P_Reset.png", 16, 32),
        ZELK_PNG (P_Save_png, "P_Save.png", 16, 32),
        ZELK_PNG (P_Up_png, "P_Up.png", 16, 32),
        { "basic_sans_serif_7_ttf", "basic_sans_serif_7.ttf", BinaryData::basic_sans_serif_7_ttf,
          BinaryData::basic_sans_serif_7_ttfSize, ResourceKind::openTypeFont, 0, 0 },
        ZELK_PNG (button_save_49x49_png, "button_save_49x49.png", 49, 98),
        ZELK_PNG (button_right_40x40_png, "button_right_40x40.png", 40, 80),
        ZELK_PNG (button_left_40x40_png, "button_left_40x40.png", 40, 80),
        ZELK_PNG (button_delete_49x49_png, "button_delete_49x49.png", 49, 98),
        ZELK_PNG (bands_slider_png, "bands_slider.png", 36, 45),
        ZELK_PNG (bands_value_png, "bands_value.png", 226, 53),
        ZELK_PNG (button_power_111x111_png, "button_power_111x111.png", 111, 222),
        ZELK_PNG (button_sync_160x111_png, "button_sync_160x111.png", 160, 222),
        ZELK_PNG (Vorda_bg_png, "Vorda_bg.png", 575, 999),
        ZELK_PNG (Vorda_Pixelmap_png, "Vorda_Pixelmap.png", 575, 999),
        { "Vorda_preview_png", "Vorda_preview.png", BinaryData::Vorda_preview_png, BinaryData::Vorda_preview_pngSize,
          ResourceKind::pngOpaque, 575, 999 },
        ZELK_PNG (knob_depth_277x277px_png, "knob_depth_277x277px.png", 209, 1881),
        ZELK_PNG (knob_length_277x277px_png, "knob_length_277x277px.png", 122, 12078),
        ZELK_PNG (knob_shape_277x277px_png, "knob_shape_277x277px.png", 277, 35733),
        ZELK_PNG (knob_tone_277x277px_png, "knob_tone_277x277px.png", 277, 35733),
    };
    return rows;
}

#undef ZELK_PNG

// The hash that getNamedResource keys its entries by: hash * 31 + byte,
// bytes taken as signed 8-bit values, wrapping at 32 bits.
inline std::uint32_t resourceNameHash (const char* name)
{
    std::uint32_t hash = 0;
    for (; *name != 0; ++name)
        hash = hash * 31u + static_cast<std::uint32_t> (static_cast<std::int32_t> (static_cast<signed char> (*name)));
    return hash;
}

inline std::uint32_t readBigEndian32 (const char* p)
{
    // Reads the bytes as unsigned char so none is sign-extended before shifting. The first byte is
    // the most significant, so bytes 00 00 01 02 give 258.
    const auto* b = reinterpret_cast<const unsigned char*> (p);
    return (std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) | (std::uint32_t (b[2]) << 8) | b[3];
}

inline std::uint16_t readBigEndian16 (const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*> (p);
    // Both bytes are promoted to int for the shift, and the result is narrowed back to 16 bits.
    return static_cast<std::uint16_t> ((b[0] << 8) | b[1]);
}
} // namespace zelk::test
