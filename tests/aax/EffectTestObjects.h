#pragma once

// Small effect-parameters and editor objects of the AAX library for the
// tests, built on the library's base classes the way the framework's
// wrapper builds its own, and a holder that keeps one host reference.

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_UIDs.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace aaxtest
{
// The algorithm-context field that receives the bypass packet.
constexpr AAX_CFieldIndex kBypassField = 3;

// Holds one reference to a module object, as a host does.
template <class T>
class Held
{
public:
    explicit Held (T* object) : held (object) { held->AddRef(); }
    ~Held() { held->Release(); }
    Held (const Held&) = delete;
    Held& operator= (const Held&) = delete;

    T* operator->() const noexcept { return held; }
    T& operator*() const noexcept { return *held; }
    T* get() const noexcept { return held; }

private:
    T* held;
};

struct ParameterSpec
{
    const char* id;
    float defaultValue;
    std::uint32_t steps;
};

// An effect whose EffectInit registers float parameters with a linear taper
// from 0 to 1, as the framework's wrapper does, and the bypass packet.
class TestEffect final : public AAX_CEffectParameters
{
public:
    std::vector<ParameterSpec> specs { { "FlushDepth", 0.5f, 128 },
                                       { "FlushGain", 0.25f, 2048 },
                                       { cDefaultMasterBypassID, 0.0f, 2 } };
    AAX_Result initResult = AAX_SUCCESS;
    bool failParameterCount = false;
    // EffectInit throws after registering the first parameter.
    bool throwFromInit = false;

    AAX_Result EffectInit() override
    {
        for (const auto& spec : specs)
        {
            addParameter (spec);
            if (throwFromInit)
                throw std::runtime_error ("no memory for the parameters");
        }
        mPacketDispatcher.RegisterPacket (cDefaultMasterBypassID, kBypassField);
        return initResult;
    }

    void addParameter (const ParameterSpec& spec)
    {
        auto* parameter = new AAX_CParameter<float> (spec.id, AAX_CString (spec.id), spec.defaultValue,
                                                     AAX_CLinearTaperDelegate<float, 0>(),
                                                     AAX_CNumberDisplayDelegate<float, 3>(), true);
        parameter->SetNumberOfSteps (spec.steps);
        if (! mParameterManager.AddParameter (parameter))
            delete parameter;
    }

    AAX_Result GetNumberOfParameters (std::int32_t* oNumControls) const override
    {
        if (failParameterCount)
            return AAX_ERROR_NOT_INITIALIZED;
        return AAX_CEffectParameters::GetNumberOfParameters (oNumControls);
    }

    std::int32_t changes() const { return mNumPlugInChanges; }

    // A packet on the field that needs no parameter: it always carries 7.
    void addConstantPacket (AAX_CFieldIndex field)
    {
        mPacketDispatcher.AddPacket ("Constant", field, AAX_CPacketHandler<TestEffect> (this, &TestEffect::writeSeven));
    }

private:
    AAX_Result writeSeven (AAX_CPacket& packet)
    {
        packet.Set (std::int32_t { 7 });
        return AAX_SUCCESS;
    }
};

// An editor that records which of its hooks ran, in order.
class TestGUI final : public AAX_CEffectGUI
{
public:
    std::vector<std::string> events;

    AAX_Result ParameterUpdated (AAX_CParamID inParamID) override
    {
        events.push_back (std::string ("ParameterUpdated ") + inParamID);
        return AAX_SUCCESS;
    }

    bool hasController() const { return GetController() != nullptr; }
    bool hasTransport() const { return Transport() != nullptr; }
    const AAX_IEffectParameters* effect() const { return GetEffectParameters(); }
    std::int32_t containerType() { return GetViewContainerType(); }

protected:
    void CreateViewContents() override { events.emplace_back ("CreateViewContents"); }
    void CreateViewContainer() override { events.emplace_back ("CreateViewContainer"); }
    void DeleteViewContainer() override
    {
        events.emplace_back (std::string ("DeleteViewContainer")
                             + (hasController() && hasTransport() ? " with host services" : " without host services"));
    }
};
} // namespace aaxtest
