/*
 * Gives the plug-in the host's trace and assertion services. Each version is a separately created
 * instance of one host services class, so a version the host lacks only disables the calls that
 * need it.
 */
#include "AAX_VHostServices.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VUtils.h"

AAX_VHostServices::AAX_VHostServices (IACFUnknown* pUnkHost)
{
    ACFPtr<IACFComponentFactory> factory;
    // Without the factory all three members stay empty, and every method returns its fallback
    // error.
    if (! AAX_VUtils::QueryRequiredFactory (pUnkHost, factory))
        return;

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
    // Assertions are reported only through version 3, yet a missing version 3 gives
    // AAX_ERROR_NULL_OBJECT rather than AAX_ERROR_UNIMPLEMENTED.
    AAX_FORWARD (mIACFHostServicesV3, AAX_ERROR_NULL_OBJECT,
                 HandleAssertFailureWithFlags (inFile, inLine, inExpression, inFlags));
}

AAX_Result AAX_VHostServices::SendTrace (std::uint32_t inPriority, const char* inMessage) const
{
    // Priorities above the int32 range wrap when cast; for example, 0x80000000 arrives as
    // -2147483648.
    AAX_FORWARD (mIACFHostServices, AAX_ERROR_NULL_OBJECT, Trace (static_cast<std::int32_t> (inPriority), inMessage));
}

AAX_Result AAX_VHostServices::SendStackTrace (std::uint32_t inTracePriority, std::uint32_t inStackTracePriority,
                                              const char* inMessage) const
{
    AAX_FORWARD (mIACFHostServicesV2, AAX_ERROR_UNIMPLEMENTED,
                 StackTrace (static_cast<std::int32_t> (inTracePriority),
                             static_cast<std::int32_t> (inStackTracePriority), inMessage));
}
