// The editor object against the test host: initialisation, the view
// container's life and the order in which the editor's hooks run.

#include "AAXTestHost.h"
#include "CountedViewContainer.h"
#include "EffectTestObjects.h"
#include "ScopedHostServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using aaxhost::TestHost;
using aaxtest::ContainerRecord;
using aaxtest::CountedViewContainer;
using aaxtest::Held;
using aaxtest::TestEffect;
using aaxtest::TestGUI;

// The host unknown that an editor gets: the host's services, and the
// instance's effect-parameters object when there is one.
class InstanceUnknown final : public IACFUnknown
{
public:
    // Both pointers are borrowed: this object never adds or releases references on them.
    InstanceUnknown (IACFUnknown* hostUnknown, IACFUnknown* effectObject) : host (hostUnknown), effect (effectObject) {}
    virtual ~InstanceUnknown() = default;

    acfRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** ppOut) override
    {
        // Only the effect-parameters interface is sent to the effect; with no effect the query
        // reports no interface.
        if (iid == IID_IAAXEffectParametersV1)
        {
            *ppOut = nullptr;
            // ppOut is cleared first, so a refused query leaves it null.
            return effect != nullptr ? effect->QueryInterface (iid, ppOut) : ACF_E_NOINTERFACE;
        }
        // Every other interface comes from the host.
        return host->QueryInterface (iid, ppOut);
    }
    // Lives on the test's stack.
    acfUInt32 ACFMETHODCALLTYPE AddRef() override { return 1; }
    acfUInt32 ACFMETHODCALLTYPE Release() override { return 1; }

private:
    IACFUnknown* host;
    IACFUnknown* effect;
};

// The updates an attached editor sends, one per parameter of the test effect, in index order.
std::vector<std::string> parameterUpdates()
{
    return { "ParameterUpdated FlushDepth", "ParameterUpdated FlushGain", "ParameterUpdated MasterBypassID" };
}

// a is taken by value, so the result is built in it and returned.
std::vector<std::string> concat (std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

struct GUIFixture : ::testing::Test
{
    // The effect must be initialised first, so the editor can reach it through instance; events
    // from Initialize are cleared so each test sees only its own.
    void SetUp() override
    {
        ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS);
        ASSERT_EQ (gui->Initialize (&instance), AAX_SUCCESS);
        gui->events.clear();
    }

    // Members are destroyed in reverse order: the editor goes before the instance and effect it
    // refers to, and the host goes last.
    TestHost host;
    ScopedHostServices services { host };
    Held<TestEffect> effect { new TestEffect() };
    InstanceUnknown instance { host.unknown(), static_cast<AAX_IACFEffectParameters*> (effect.get()) };
    Held<TestGUI> gui { new TestGUI() };
};

using AAXEffectGUI = GUIFixture;

TEST (AAXEffectGUIObject, AnswersOnlyItsOwnInterface)
{
    Held<TestGUI> gui (new TestGUI());
    void* out = nullptr;
    ASSERT_EQ (gui->QueryInterface (IID_IAAXEffectGUIV1, &out), ACF_OK);
    // The query returns the object itself with one added reference, which is released at once.
    EXPECT_EQ (out, static_cast<AAX_IACFEffectGUI*> (gui.get()));
    static_cast<AAX_IACFEffectGUI*> (out)->Release();

    // out is preset to non-null to show that a refusal clears it.
    out = &gui;
    EXPECT_EQ (gui->QueryInterface (IID_IAAXEffectParametersV1, &out), ACF_E_NOINTERFACE);
    EXPECT_EQ (out, nullptr);

    AAX_CString label;
    // Before Initialize the editor has no object to ask for the label.
    EXPECT_EQ (gui->GetCustomLabel (AAX_ePlugInStrings_Bypass, &label), AAX_ERROR_NULL_OBJECT);
}

TEST (AAXEffectGUIObject, InitializeWithoutAHostBuildsNothing)
{
    Held<TestGUI> gui (new TestGUI());
    // Without a host the editor reports not initialised and never reaches CreateViewContents.
    EXPECT_EQ (gui->Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
    EXPECT_TRUE (gui->events.empty());
    EXPECT_FALSE (gui->hasTransport());
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
}

TEST (AAXEffectGUIObject, InitializeConnectsToTheInstanceAndBuildsTheContents)
{
    TestHost host;
    Held<TestEffect> effect (new TestEffect());
    ASSERT_EQ (effect->Initialize (host.unknown()), AAX_SUCCESS);
    InstanceUnknown instance (host.unknown(), static_cast<AAX_IACFEffectParameters*> (effect.get()));

    Held<TestGUI> gui (new TestGUI());
    // AddRef returns the new count, so one less is the count before, and the Release undoes the
    // probe.
    const auto referencesBefore = effect->AddRef() - 1;
    effect->Release();
    ASSERT_EQ (gui->Initialize (&instance), AAX_SUCCESS);
    EXPECT_EQ (gui->events, std::vector<std::string> { "CreateViewContents" });
    EXPECT_EQ (gui->effect(), effect.get());
    EXPECT_TRUE (gui->hasController());
    EXPECT_TRUE (gui->hasTransport());
    // The editor holds one reference to the effect until Uninitialize.
    EXPECT_EQ (effect->AddRef() - 1, referencesBefore + 1);
    effect->Release();

    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->AddRef() - 1, referencesBefore);
    effect->Release();
    EXPECT_EQ (gui->effect(), nullptr);
    // A second call finds nothing to do.
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (effect->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}

TEST_F (AAXEffectGUI, AttachingShowsEveryParameterInIndexOrder)
{
    EXPECT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    // Attaching creates the container first and then reports each parameter.
    EXPECT_EQ (gui->events, concat ({ "CreateViewContainer" }, parameterUpdates()));
    EXPECT_EQ (gui->containerType(), AAX_eViewContainer_Type_HWND);
}

TEST_F (AAXEffectGUI, ASecondContainerReplacesTheFirstWithoutDeletingIt)
{
    ASSERT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    // Attaching again repeats the whole sequence, with no DeleteViewContainer in between.
    ASSERT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    EXPECT_EQ (gui->events, concat (concat ({ "CreateViewContainer" }, parameterUpdates()),
                                    concat ({ "CreateViewContainer" }, parameterUpdates())));

    gui->events.clear();
    EXPECT_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
    // Detaching sends a single DeleteViewContainer and leaves the type NULL.
    EXPECT_EQ (gui->events, std::vector<std::string> { "DeleteViewContainer with host services" });
    EXPECT_EQ (gui->containerType(), AAX_eViewContainer_Type_NULL);
}

TEST_F (AAXEffectGUI, AContainerTheHostLetsGoOfStaysUntilItIsDetached)
{
    ContainerRecord record;
    // The record outlives the container and tells whether it was destroyed and how many references
    // remain.
    IACFUnknown* hostReference = CountedViewContainer::create (record);
    ASSERT_EQ (gui->SetViewContainer (hostReference), AAX_SUCCESS);

    // The host drops its own reference before it detaches the view.
    hostReference->Release();
    // The editor's own reference keeps the container alive after the host's is gone.
    ASSERT_FALSE (record.destroyed) << "the editor kept its container without a reference";
    EXPECT_EQ (gui->containerType(), AAX_eViewContainer_Type_HWND);

    // Detaching drops the editor's reference, which was the last one.
    EXPECT_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
    EXPECT_TRUE (record.destroyed);
    EXPECT_EQ (record.references, 0);
}

TEST_F (AAXEffectGUI, DetachingWithoutAContainerStillTellsTheEditor)
{
    EXPECT_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
    EXPECT_EQ (gui->events, std::vector<std::string> { "DeleteViewContainer with host services" });
}

TEST_F (AAXEffectGUI, UninitializeDetachesBeforeLettingTheHostGo)
{
    ASSERT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    gui->events.clear();
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
    EXPECT_EQ (gui->events, std::vector<std::string> { "DeleteViewContainer with host services" });
    EXPECT_FALSE (gui->hasController());
    EXPECT_FALSE (gui->hasTransport());
}

TEST_F (AAXEffectGUI, AFailingParameterCountShowsNothing)
{
    // When the parameter count fails, no ParameterUpdated event follows the container.
    effect->failParameterCount = true;
    EXPECT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    EXPECT_EQ (gui->events, std::vector<std::string> { "CreateViewContainer" });
}

TEST (AAXEffectGUIObject, AHostWithoutTheEffectShowsNothing)
{
    TestHost host;
    // This instance refuses the effect interface, so the editor initialises without an effect.
    // CreateViewContents stays among the events because no fixture cleared them.
    InstanceUnknown instance (host.unknown(), nullptr);
    Held<TestGUI> gui (new TestGUI());
    ASSERT_EQ (gui->Initialize (&instance), AAX_SUCCESS);
    EXPECT_EQ (gui->effect(), nullptr);
    EXPECT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    EXPECT_EQ (gui->events, (std::vector<std::string> { "CreateViewContents", "CreateViewContainer" }));
    EXPECT_EQ (gui->Uninitialize(), AAX_SUCCESS);
}

TEST (AAXEffectGUIObject, AHostWhoseFactoryFailsGetsAResultNotAnException)
{
    TestHost host;
    host.options.refusedInterfaces = { IID_IACFComponentFactory };
    Held<TestGUI> gui (new TestGUI());
    // The refused factory comes back as AAX_ERROR_ACF_ERROR rather than as an exception.
    EXPECT_EQ (gui->Initialize (host.unknown()), AAX_ERROR_ACF_ERROR);
    EXPECT_TRUE (gui->events.empty());
}

TEST (AAXEffectGUIObject, ReleasingWithAContainerStillAttachedLetsItGo)
{
    TestHost host;
    // The live-object count returning to this value shows the editor was deleted.
    const auto before = ACFLiveObjectCount.load();
    auto* gui = new TestGUI();
    gui->AddRef();
    ASSERT_EQ (gui->Initialize (host.unknown()), AAX_SUCCESS);
    ASSERT_EQ (gui->SetViewContainer (host.viewContainer()), AAX_SUCCESS);
    // The last Release returns 0 and deletes the editor while the container is still attached.
    EXPECT_EQ (gui->Release(), 0u);
    EXPECT_EQ (ACFLiveObjectCount.load(), before);
    EXPECT_EQ (host.outstandingReferences(), 0) << ::testing::PrintToString (host.referencedObjects());
}
} // namespace

namespace
{
// Incremented by the idle procedure and reset at the start of the test.
int idleCalls = 0;
void countIdle() { ++idleCalls; }

TEST (AAXEffectGUIObject, IdleTimeRunsThePlatformsEventDispatch)
{
    Held<TestGUI> gui (new TestGUI());
    idleCalls = 0;
    // The idle procedure is static and shared by all editors, so it is reset to null before the
    // test ends, which also keeps later tests from calling countIdle.
    AAX_CEffectGUI::SetPlatformIdleProc (&countIdle);
    EXPECT_EQ (gui->TimerWakeup(), AAX_SUCCESS);
    EXPECT_EQ (gui->TimerWakeup(), AAX_SUCCESS);
    AAX_CEffectGUI::SetPlatformIdleProc (nullptr);
    EXPECT_EQ (gui->TimerWakeup(), AAX_SUCCESS);
    // Only the two calls made while the procedure was set are counted.
    EXPECT_EQ (idleCalls, 2);
}
} // namespace
