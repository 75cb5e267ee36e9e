#pragma once

#include "ComponentChildren.h"
#include "EditorSettingsLocation.h"
#include "Parameters.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zelk::test
{
// Closes an editor as a host's wrapper does: the processor forgets it as its
// active editor before it goes.
struct HostClosesEditor
{
    void operator() (TovricAudioProcessorEditor* editor) const
    {
        if (editor == nullptr)
            return;
        if (auto* owner = editor->getAudioProcessor())
            owner->editorBeingDeleted (editor);
        delete editor;
    }
};

// A real processor with its editor; every test starts without a settings file.
class EditorRig : public testing::Test
{
protected:
    TovricAudioProcessor processor;
    std::unique_ptr<TovricAudioProcessorEditor, HostClosesEditor> editor;

    void SetUp() override { removeSettings(); }
    void TearDown() override { editor.reset(); }

    static void removeSettings() { removeEditorSettings(); }

    // What is stored on disk once the editor has gone.
    static std::optional<double> storedSizeRatio()
    {
        juce::ApplicationProperties properties;
        properties.setStorageParameters (editorSettingsOptions());
        auto* file = properties.getCommonSettings (true);
        if (file == nullptr || ! file->containsKey ("sizeRatio"))
            return std::nullopt;
        return file->getDoubleValue ("sizeRatio");
    }

    static void storeSizeRatio (const juce::String& text)
    {
        juce::ApplicationProperties properties;
        properties.setStorageParameters (editorSettingsOptions());
        auto* file = properties.getCommonSettings (true);
        ASSERT_NE (file, nullptr);
        file->setValue ("sizeRatio", text);
        ASSERT_TRUE (file->saveIfNeeded());
    }

    TovricAudioProcessorEditor& open()
    {
        editor.reset();
        // As a host opens it: the processor knows its active editor.
        editor.reset (dynamic_cast<TovricAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        if (editor == nullptr)
            throw std::runtime_error ("createEditor made no Zelk editor");
        return *editor;
    }

    template <typename ComponentType = juce::Component>
    ComponentType& child (const juce::String& name)
    {
        return childNamed<ComponentType> (*editor, name);
    }

    juce::RangedAudioParameter& parameter (const juce::Identifier& id)
    {
        return *processor.getApvts().getParameter (id.toString());
    }

    // Runs the message loop until `done` holds or the time is up.
    static bool pumpUntil (const std::function<bool()>& done, int milliseconds = 2000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        return true;
    }

    static void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
};
} // namespace zelk::test
