/*
 * Opens, sizes and closes the module's editor inside a host window. openEditor makes the window,
 * then creates and initialises the editor object if there is none. It sizes the window to the
 * editor's view and hands the editor the shared view container, which carries the window's handle.
 * idle wakes the effect's and the editor's timers and follows any size the container was asked
 * for. closeEditor detaches, uninitialises and releases the editor before it destroys the window.
 */
#include "AAXPluginHost.h"

#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFEffectParameters.h"
#include "HostUnknownObject.h"
#include "InstanceServices.h"
#include "NativeWindow.h"
#include "PluginHostCalls.h"

namespace aaxhost
{
using calls::check;

namespace
{
// The plug-in window's size until the editor tells its own.
constexpr int defaultEditorWidth = 400;
constexpr int defaultEditorHeight = 600;
} // namespace

bool AAXPluginInstance::openEditor()
{
    if (isEditorOpen())
        return true;

    // As a host does: its plug-in window first, then the editor in it, the
    // window following the editor's size.
    window = std::make_unique<NativeWindow> (defaultEditorWidth, defaultEditorHeight,
                                             registered.names.empty() ? registered.id : registered.names.front());
    if (! window->isOpen())
    {
        // A window that failed to open is dropped, so isEditorOpen stays false and the call
        // returns false instead of throwing.
        window.reset();
        return false;
    }

    if (gui == nullptr)
    {
        auto* made = calls::create<AAX_IACFEffectGUI> (registered, kAAX_ProcPtrID_Create_EffectGUI, "editor");
        gui = calls::takeReference (made, IID_IAAXEffectGUIV1, "editor object");

        const auto result = gui->Initialize (static_cast<IACFUnknown*> (services.unknown));
        if (result != AAX_SUCCESS)
        {
            // Releases the half-made editor and the window before the failure is thrown, so a
            // later open starts from nothing.
            closeEditor();
            throw HostFailure (calls::resultText ("the editor's Initialize", result));
        }
    }

    const auto [width, height] = editorSize();
    window->resize (width, height);
    // The handle goes into the container before SetViewContainer, so the editor finds its window
    // as soon as it is attached.
    services.viewContainer->nativeView = window->handle();
    check ("SetViewContainer", gui->SetViewContainer (static_cast<AAX_IACFViewContainer*> (services.viewContainer)));
    return true;
}

bool AAXPluginInstance::isEditorOpen() const noexcept { return window != nullptr; }

std::pair<int, int> AAXPluginInstance::editorSize() const
{
    AAX_Point size { 0.0f, 0.0f };
    if (gui != nullptr)
        gui->GetViewSize (&size);
    return { (int) size.horz, (int) size.vert };
}

std::pair<int, int> AAXPluginInstance::requestedEditorSize() const
{
    const auto& size = services.viewContainer->requestedSize;
    return { (int) size.horz, (int) size.vert };
}

std::uintptr_t AAXPluginInstance::editorWindow() const noexcept { return window != nullptr ? window->id() : 0; }

void AAXPluginInstance::idle()
{
    effect->TimerWakeup();
    if (gui != nullptr)
        gui->TimerWakeup();

    if (window != nullptr)
    {
        const auto requested = requestedEditorSize();
        if (requested.first > 0 && requested.second > 0)
            window->resize (requested.first, requested.second);
    }
}

void AAXPluginInstance::closeEditor()
{
    if (gui != nullptr)
    {
        // The editor is detached only when a view was attached, and before the window is reset
        // below, so it lets go of the view while its window still exists.
        if (services.viewContainer->nativeView != nullptr)
            gui->SetViewContainer (nullptr);

        gui->Uninitialize();
        gui->Release();
        gui = nullptr;
    }

    window.reset();
    services.viewContainer->nativeView = nullptr;
}
} // namespace aaxhost
