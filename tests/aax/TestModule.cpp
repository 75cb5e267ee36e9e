// A small AAX module for the registration tests: its description adds one
// effect the way the plug-in's framework does.

#include "AAX_Exports.cpp"

#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_ICollection.h"
#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_UIDs.h"

#include <memory>
#include <stdexcept>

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

    // Descriptions that fail by throwing, one kind of exception each.
#if defined(ZELK_TEST_DESCRIPTION_THROWS_ANY)
    throw AAX::Exception::Any ("description broke", "GetEffectDescriptions", "31");
#elif defined(ZELK_TEST_DESCRIPTION_THROWS_STD)
    throw std::runtime_error ("out of descriptors");
#elif defined(ZELK_TEST_DESCRIPTION_THROWS_INT)
    throw 7;
#else
    return ZELK_TEST_DESCRIPTION_RESULT;
#endif
}
