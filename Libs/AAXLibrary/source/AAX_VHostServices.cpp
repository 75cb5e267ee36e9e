#include "AAX_VHostServices.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

AAX_VHostServices::AAX_VHostServices (IACFUnknown* pUnkHost)
{
    ACFPtr<IACFComponentFactory> factory;
    if (AAX_VUtils::QueryFactory (pUnkHost, factory) != ACF_OK)
        return;
    if (!factory)
        throw static_cast<std::int32_t> (ACF_E_POINTER);

    AAX_VUtils::CreateInstance (factory.get(), AAXCompatibleClassID_HostServices, IID_IAAXHostServicesV1,
                                mIACFHostServices);
    AAX_VUtils::CreateInstance (factory.get(), AAXCompatibleClassID_HostServices, IID_IAAXHostServicesV2,
                                mIACFHostServicesV2);
    AAX_VUtils::CreateInstance (factory.get(), AAXCompatibleClassID_HostServices, IID_IAAXHostServicesV3,
                                mIACFHostServicesV3);
}

AAX_VHostServices::~AAX_VHostServices() = default;

AAX_Result AAX_VHostServices::ReportAssertion (const char* inFile, std::int32_t inLine, const char* inExpression,
                                               std::int32_t inFlags) const
{
    if (!mIACFHostServicesV3)
        return AAX_ERROR_NULL_OBJECT;
    return mIACFHostServicesV3->HandleAssertFailureWithFlags (inFile, inLine, inExpression, inFlags);
}

AAX_Result AAX_VHostServices::SendTrace (std::uint32_t inPriority, const char* inMessage) const
{
    if (!mIACFHostServices)
        return AAX_ERROR_NULL_OBJECT;
    return mIACFHostServices->Trace (static_cast<std::int32_t> (inPriority), inMessage);
}

AAX_Result AAX_VHostServices::SendStackTrace (std::uint32_t inTracePriority, std::uint32_t inStackTracePriority,
                                              const char* inMessage) const
{
    if (!mIACFHostServicesV2)
        return AAX_ERROR_UNIMPLEMENTED;
    return mIACFHostServicesV2->StackTrace (static_cast<std::int32_t> (inTracePriority),
                                            static_cast<std::int32_t> (inStackTracePriority), inMessage);
}
