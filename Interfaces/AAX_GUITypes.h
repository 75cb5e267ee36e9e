#pragma once

// Types that cross between a host and an editor object.

#include "AAX.h"

// A rectangle in the view's coordinates, top-left corner first.
struct AAX_Rect
{
    AAX_Rect() = default;
    AAX_Rect (float t, float l, float w, float h) : top (t), left (l), width (w), height (h) {}

    float top = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Labels a host may ask an editor for.
enum AAX_EPlugInStrings : std::int32_t
{
    AAX_ePlugInStrings_Analysis = 0,
    AAX_ePlugInStrings_MonoMode = 1,
    AAX_ePlugInStrings_MultiInputMode = 2,
    AAX_ePlugInStrings_RegionByRegionAnalysis = 3,
    AAX_ePlugInStrings_AllSelectedRegionsAnalysis = 4,
    AAX_ePlugInStrings_RegionName = 5,
    AAX_ePlugInStrings_ClipName = AAX_ePlugInStrings_RegionName,
    AAX_ePlugInStrings_Progress = 6,
    AAX_ePlugInStrings_PlugInFileName = 7,
    AAX_ePlugInStrings_Preview = 8,
    AAX_ePlugInStrings_Process = 9,
    AAX_ePlugInStrings_Bypass = 10,
    AAX_ePlugInStrings_ClipNameSuffix = 11
};
