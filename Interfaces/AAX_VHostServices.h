#pragma once

#include "AAX_IACFHostServices.h"
#include "AAX_IHostServices.h"
#include "ACF/ACFPtr.h"

// Wraps the host's services, made through the host's component factory.
// Throws the bare integer ACF_E_POINTER when the host's factory is null.
class AAX_VHostServices : public AAX_IHostServices
{
public:
    explicit AAX_VHostServices (IACFUnknown* pUnkHost);
    ~AAX_VHostServices() override;

    AAX_Result ReportAssertion (const char* inFile, std::int32_t inLine, const char* inExpression,
                                std::int32_t inFlags) const override;
    AAX_Result SendTrace (std::uint32_t inPriority, const char* inMessage) const override;
    AAX_Result SendStackTrace (std::uint32_t inTracePriority, std::uint32_t inStackTracePriority,
                               const char* inMessage) const override;

private:
    ACFPtr<AAX_IACFHostServices> mIACFHostServices;
    ACFPtr<AAX_IACFHostServices_V2> mIACFHostServicesV2;
    ACFPtr<AAX_IACFHostServices_V3> mIACFHostServicesV3;
};
