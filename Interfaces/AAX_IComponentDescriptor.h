/*
 * Declares a plain C++ component descriptor with a public virtual destructor. A plug-in adds
 * context fields by index, builds property maps, and registers process procedures by function
 * pointer, by file and symbol names, or through properties alone. The calls mirror
 * AAX_IACFComponentDescriptor but take AAX_IPropertyMap pointers instead of IACFUnknown, and they
 * give defaults for trailing arguments. A template overload accepts procedures typed on the
 * plug-in's own context structure.
 */
#pragma once

#include "AAX_Enums.h"

class AAX_IPropertyMap;

// One processing component of an effect: its context fields and process procedures.
class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() = default;

    virtual AAX_Result Clear() = 0;
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddClock (AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex inFieldIndex) = 0;
    // If inPortType is omitted, the port is AAX_eDataInPortType_Buffered; in AddPrivateData below,
    // inOptions defaults to 0.
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex inFieldIndex, std::uint32_t inPacketSize,
                                      AAX_EDataInPortType inPortType = AAX_eDataInPortType_Buffered) = 0;
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex inFieldIndex, std::int32_t inStemFormat,
                                         const char inNameUTF8[]) = 0;
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex inFieldIndex, std::int32_t inDataSize,
                                       std::uint32_t inOptions = 0) = 0;
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex inFieldIndex, std::uint32_t inDataElementSize) = 0;
    virtual AAX_Result AddDmaInstance (AAX_CFieldIndex inFieldIndex, std::int32_t inDmaMode) = 0;
    virtual AAX_Result AddMeters (AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                                  std::uint32_t inMeterCount) = 0;
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex inFieldIndex, AAX_EMIDINodeType inNodeType, const char inNodeName[],
                                    std::uint32_t inChannelMask) = 0;
    virtual AAX_Result AddReservedField (AAX_CFieldIndex inFieldIndex, std::uint32_t inFieldType) = 0;

    // A new property map owned by this descriptor, or null.
    virtual AAX_IPropertyMap* NewPropertyMap() const = 0;
    // A copy of `inPropertyMap` (IDs 10 to 401), owned by this descriptor.
    virtual AAX_IPropertyMap* DuplicatePropertyMap (AAX_IPropertyMap* inPropertyMap) const = 0;

    // Only inProcessProc is required; the property map, the init and background procedures, and
    // the selector out pointer all default to null.
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties = nullptr,
                                              AAX_CInstanceInitProc inInstanceInitProc = nullptr,
                                              AAX_CBackgroundProc inBackgroundProc = nullptr,
                                              AAX_CSelector* outProcID = nullptr) = 0;
    virtual AAX_Result AddProcessProc_TI (const char inDLLFileNameUTF8[], const char inProcessProcSymbol[],
                                          AAX_IPropertyMap* inProperties = nullptr,
                                          const char inInstanceInitProcSymbol[] = nullptr,
                                          const char inBackgroundProcSymbol[] = nullptr,
                                          AAX_CSelector* outProcID = nullptr) = 0;
    // By default outProcIDs is null and inProcIDsSize is 0, so a caller that needs no selectors
    // can pass only inProperties.
    virtual AAX_Result AddProcessProc (AAX_IPropertyMap* inProperties, AAX_CSelector* outProcIDs = nullptr,
                                       std::int32_t inProcIDsSize = 0) = 0;

    // Typed form of AddProcessProc_Native for procedures on a context type of the plug-in's own.
    template <typename aContextType>
    AAX_Result AddProcessProc_Native (
        void (AAX_CALLBACK* inProcessProc) (aContextType* const inInstancesBegin[], const void* const inInstancesEnd),
        AAX_IPropertyMap* inProperties = nullptr,
        std::int32_t (AAX_CALLBACK* inInstanceInitProc) (const aContextType* inInstanceContextPtr,
                                                         std::int32_t inAction) = nullptr,
        AAX_CBackgroundProc inBackgroundProc = nullptr, AAX_CSelector* outProcID = nullptr)
    {
        // Casts the typed procedures with reinterpret_cast to the generic AAX_CProcessProc and
        // AAX_CInstanceInitProc and forwards them to the virtual overload. The compiler checks
        // only that both procedures share one aContextType.
        return AddProcessProc_Native (reinterpret_cast<AAX_CProcessProc> (inProcessProc), inProperties,
                                      reinterpret_cast<AAX_CInstanceInitProc> (inInstanceInitProc), inBackgroundProc,
                                      outProcID);
    }
};
