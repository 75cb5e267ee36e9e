// A small AAX module for the registration tests: its description adds one
// effect the way the plug-in's framework does.

#include "AAX_Exports.cpp"

#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_UIDs.h"

#include <memory>

#ifndef ZELK_TEST_DESCRIPTION_RESULT
#define ZELK_TEST_DESCRIPTION_RESULT AAX_SUCCESS
#endif

AAX_Result GetEffectDescriptions (AAX_ICollection* collection)
{
    std::unique_ptr<const AAX_IFeatureInfo> stemFormatFeature;
    if (const auto* description = collection->DescriptionHost())
        stemFormatFeature.reset (description->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat));

    auto* descriptor = collection->NewDescriptor();
    if (descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    descriptor->AddName ("Zelk");
    collection->AddEffect ("com.Norvask.Zelk", descriptor);
    collection->SetManufacturerName ("Norvask");
    collection->AddPackageName ("Zelk");
    collection->AddPackageName ("Zelk");
    collection->SetPackageVersion (0x00010100);
    return ZELK_TEST_DESCRIPTION_RESULT;
}
