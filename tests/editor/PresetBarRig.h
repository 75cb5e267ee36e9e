#pragma once

#include "ComponentChildren.h"
#include "DialogScript.h"
#include "PluginEditor.h"
#include "presets/PresetRig.h"

#include <memory>
#include <string>

namespace zelk::test
{
// A real processor and its editor over a preset folder of real files in a
// fresh temporary HOME. The preset bar is reached the way a user reaches it:
// through the box and the buttons the editor shows.
class PresetBarRig : public PresetRig
{
protected:
    std::unique_ptr<TovricAudioProcessorEditor> editor;

    void TearDown() override { editor.reset(); }

    // Opens the editor, closing one that is open first, as a host does.
    TovricAudioProcessorEditor& openEditor()
    {
        editor.reset();
        editor = std::make_unique<TovricAudioProcessorEditor> (plugin());
        return *editor;
    }

    juce::ComboBox& box()
    {
        const auto boxes = childrenOf<juce::ComboBox> (*editor);
        if (boxes.empty())
            throw std::runtime_error ("the editor shows no preset box");
        return *boxes.front();
    }

    juce::Button& button (const juce::String& name) { return childNamed<juce::Button> (*editor, name); }

    // A click as the button delivers it; a dialog runs its modal loop inside.
    void click (const juce::String& name)
    {
        auto& clicked = button (name);
        ASSERT_TRUE (clicked.onClick != nullptr) << name;
        clicked.onClick();
    }

    // The box's menu as text: "a=1 Drums[x=2] z=3" (item text = ID, and
    // sub-menus in brackets).
    static std::string describe (const juce::PopupMenu& menu)
    {
        std::string text;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            text += text.empty() ? "" : " ";
            text += item.text.toStdString();

            if (item.subMenu != nullptr)
                text += "[" + describe (*item.subMenu) + "]";
            else
                text += "=" + std::to_string (item.itemID);
        }

        return text;
    }

    std::string menu() { return describe (*box().getRootMenu()); }

    // The box's state: the shown text and the selected item's ID ("" / 0
    // is "No Preset Selected").
    std::string shown() { return box().getText().toStdString() + "#" + std::to_string (box().getSelectedId()); }

    // The "presetName" and FlushDepth stored in a preset file.
    struct StoredPreset
    {
        std::string name;
        float depth = -1.0f;
    };

    StoredPreset stored (const juce::String& relativePath)
    {
        const auto xml = juce::XmlDocument::parse (presetFolder().getChildFile (relativePath));

        if (xml == nullptr)
            return { "<no preset file>" };

        StoredPreset result { xml->getStringAttribute (PresetManager::presetNameProperty).toStdString() };

        for (auto* parameter : xml->getChildWithTagNameIterator ("PARAM"))
            if (parameter->getStringAttribute ("id") == ParameterIDs::flushDepth.toString())
                result.depth = (float) parameter->getDoubleAttribute ("value");

        return result;
    }

    // Presets a (depth 0.1), Drums/x (0.2) and z (0.3).
    void writeThreePresets()
    {
        writePreset ("a.preset", 0.1f);
        writePreset ("Drums/x.preset", 0.2f);
        writePreset ("z.preset", 0.3f);
    }
};
} // namespace zelk::test
