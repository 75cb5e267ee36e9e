/*
 * Declares the module's component descriptor wrapper, which stands for one host descriptor held in
 * up to three interface versions. It keeps every property map it creates alive in its own list.
 * Maps returned by NewPropertyMap or DuplicatePropertyMap stay owned by the descriptor and are
 * destroyed with it, so callers must not delete them or use them after the descriptor is gone. The
 * wrapper cannot be copied because its ACFPtr members cannot.
 */
#pragma once

#include "AAX_IACFDescription.h"
#include "AAX_IComponentDescriptor.h"
#include "ACF/ACFPtr.h"

#include <memory>
#include <vector>

// This type is only declared here. A vector of unique_ptr to an incomplete type needs its
// destructor defined where the type is complete, which is why the destructor is declared out of
// line.
class AAX_VPropertyMap;

// Wraps a host component descriptor; owns the property maps it hands out.
// Throws the bare integer ACF_E_POINTER when the host's factory is null.
class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    explicit AAX_VComponentDescriptor (IACFUnknown* pUnkHost);
    ~AAX_VComponentDescriptor() override;

    using AAX_IComponentDescriptor::AddProcessProc_Native;

    AAX_Result Clear() override;
    AAX_Result AddAudioIn (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAudioOut (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddSampleRate (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddClock (AAX_CFieldIndex inFieldIndex) override;
    AAX_Result AddSideChainIn (AAX_CFieldIndex inFieldIndex) override;
    // Default arguments on an override are picked by the static type at the call, so a call made
    // through AAX_IComponentDescriptor uses that class's defaults, not the ones written here; the
    // same holds for every defaulted override below.
    AAX_Result AddDataInPort (AAX_CFieldIndex inFieldIndex, std::uint32_t inPacketSize,
                              AAX_EDataInPortType inPortType = AAX_eDataInPortType_Buffered) override;
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, std::int32_t inStemFormat,
                                 const char inNameUTF8[]) override;
    AAX_Result AddPrivateData (AAX_CFieldIndex inFieldIndex, std::int32_t inDataSize,
                               std::uint32_t inOptions = 0) override;
    AAX_Result AddTemporaryData (AAX_CFieldIndex inFieldIndex, std::uint32_t inDataElementSize) override;
    AAX_Result AddDmaInstance (AAX_CFieldIndex inFieldIndex, std::int32_t inDmaMode) override;
    AAX_Result AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                          std::uint32_t inMeterCount) override;
    AAX_Result AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char inNodeName[],
                            std::uint32_t inChannelMask) override;
    AAX_Result AddReservedField (AAX_CFieldIndex inFieldIndex, std::uint32_t inFieldType) override;

    // These two methods are const yet add maps to the owned list, which is why that list is
    // mutable.
    AAX_IPropertyMap* NewPropertyMap() const override;
    AAX_IPropertyMap* DuplicatePropertyMap (AAX_IPropertyMap* inPropertyMap) const override;

    AAX_Result AddProcessProc_Native (AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties = nullptr,
                                      AAX_CInstanceInitProc inInstanceInitProc = nullptr,
                                      AAX_CBackgroundProc inBackgroundProc = nullptr,
                                      AAX_CSelector* outProcID = nullptr) override;
    AAX_Result AddProcessProc_TI (const char inDLLFileNameUTF8[], const char inProcessProcSymbol[],
                                  AAX_IPropertyMap* inProperties = nullptr,
                                  const char inInstanceInitProcSymbol[] = nullptr,
                                  const char inBackgroundProcSymbol[] = nullptr,
                                  AAX_CSelector* outProcID = nullptr) override;
    AAX_Result AddProcessProc (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs = nullptr,
                               std::int32_t inProcIDsSize = 0) override;

    // The host interface that stands for this descriptor (version 1), without a reference.
    IACFUnknown* GetIUnknown() const noexcept { return mIACFComponentDescriptor.get(); }

private:
    // Registers the native and TI procedures that the map's properties name,
    // for hosts without AddProcessProc.
    AAX_Result ManuallyAddProcessProcs (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs,
                                        std::int32_t inProcIDsSize);

    ACFPtr<IACFUnknown> mUnkHost;
    ACFPtr<AAX_IACFComponentDescriptor> mIACFComponentDescriptor;
    // This pointer and the version 3 pointer stay null unless the host supplies that version, so
    // code that uses them must test them first.
    ACFPtr<AAX_IACFComponentDescriptor_V2> mIACFComponentDescriptorV2;
    ACFPtr<AAX_IACFComponentDescriptor_V3> mIACFComponentDescriptorV3;
    // Declared last, so it is destroyed first: the owned maps are deleted before the host
    // descriptor references above are released, with version 3 going before version 2 and version
    // 1.
    mutable std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
