#pragma once

#include "Parameters.h"
#include "PluginProcessor.h"
#include "PresetManager.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace zelk::test
{
// A temporary folder that goes away with the object (links inside are
// removed, never followed).
class TempFolder
{
public:
    TempFolder() : folder (juce::String (makeTempFolder ("zelk-outside-"))) {}
    ~TempFolder() { folder.deleteRecursively(); }

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const juce::File folder;
};

// A preset file of a test's layout: where it lies in the preset folder (as
// the file system spells it, a name that isn't UTF-8 included) and the depth
// that tells its values from every other file's.
struct PresetFile
{
    std::string path;
    float depth;
};

// A list of names as one string, so that a mismatch shows the whole list.
inline std::string listed (const juce::StringArray& names) { return names.joinIntoString ("|").toStdString(); }

// Names parameterised tests after the "label" of each table row.
struct ByLabel
{
    template <typename Row>
    std::string operator() (const testing::TestParamInfo<Row>& row) const
    {
        return row.param.label;
    }
};

// Every test gets a fresh HOME of its own, a second temporary folder outside
// that HOME, and a real processor (created on first use, so that a test can
// arrange files before the processor looks for its "default" preset).
class PresetRig : public testing::Test
{
protected:
    TempHome home;
    TempFolder outside;
    std::unique_ptr<TovricAudioProcessor> processor;

    static juce::File fileAt (const std::string& path) { return juce::File (juce::String (path)); }

    juce::File homeFolder() const { return fileAt (home.path()); }

    // Where the presets must end up, worked out independently of the manager.
    juce::File presetFolder() const { return homeFolder().getChildFile ("Documents/Norvask/Presets/Zelk"); }

    TovricAudioProcessor& plugin()
    {
        if (processor == nullptr)
            processor = std::make_unique<TovricAudioProcessor>();

        return *processor;
    }

    PresetManager& presets() { return *plugin().presetManager; }

    juce::AudioProcessorValueTreeState& state() { return plugin().getApvts(); }

    static float depthOf (TovricAudioProcessor& p)
    {
        return p.getApvts().getRawParameterValue (ParameterIDs::flushDepth.toString())->load();
    }

    float depth() { return depthOf (plugin()); }

    void setDepth (float value)
    {
        auto* parameter = state().getParameter (ParameterIDs::flushDepth.toString());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Sets the current name the way a restored host state would.
    void setCurrentName (const juce::String& name)
    {
        state().state.setProperty (PresetManager::presetNameProperty, name, nullptr);
    }

    // A preset file's text in the plug-in's format: a state tree whose
    // FlushDepth is `depth` (the other parameters take their defaults).
    static juce::String presetText (float depth, const juce::String& storedName = "Stored",
                                    const juce::String& rootType = "Zelk")
    {
        juce::XmlElement root (rootType);
        root.setAttribute (PresetManager::presetNameProperty, storedName);

        auto* parameter = root.createNewChildElement ("PARAM");
        parameter->setAttribute ("id", ParameterIDs::flushDepth.toString());
        parameter->setAttribute ("value", depth);

        return root.toString();
    }

    static juce::File writeText (const juce::File& file, const juce::String& text)
    {
        EXPECT_TRUE (file.getParentDirectory().createDirectory()) << file.getFullPathName();
        EXPECT_TRUE (file.replaceWithText (text)) << file.getFullPathName();
        return file;
    }

    // Writes a preset file at `relativePath` inside the preset folder.
    juce::File writePreset (const juce::String& relativePath, float depth, const juce::String& storedName = "Stored")
    {
        return writeText (presetFolder().getChildFile (relativePath), presetText (depth, storedName));
    }

    static std::filesystem::path stdPath (const juce::File& file)
    {
        return std::filesystem::path (file.getFullPathName().toStdString());
    }

    // Writes a preset file of the given depth at `relativePath` inside the
    // preset folder, through std::filesystem, so that a name that isn't UTF-8
    // reaches the disk byte for byte; the path written.
    std::filesystem::path writeRaw (const std::string& relativePath, float depth) const
    {
        const auto path = stdPath (presetFolder()) / std::filesystem::path (relativePath);
        std::filesystem::create_directories (path.parent_path());
        std::ofstream (path, std::ios::binary) << presetText (depth).toStdString();
        EXPECT_TRUE (std::filesystem::is_regular_file (path)) << relativePath;
        return path;
    }

    std::filesystem::path writeRaw (const PresetFile& file) const { return writeRaw (file.path, file.depth); }

    // Everything below `folder`: each path with the file's content, "<dir>"
    // or the link's target; links are recorded, not followed.
    static std::map<std::string, std::string> snapshot (const juce::File& folder)
    {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> entries;

        for (const auto& entry : fs::recursive_directory_iterator (stdPath (folder)))
        {
            const auto path = entry.path().string();

            if (entry.is_symlink())
                entries[path] = "<link " + fs::read_symlink (entry.path()).string() + ">";
            else if (entry.is_directory())
                entries[path] = "<dir>";
            else
                entries[path] = fileAt (path).loadFileAsString().toStdString();
        }

        return entries;
    }

    std::map<std::string, std::string> snapshotOfHomeAndOutside() const
    {
        auto entries = snapshot (homeFolder());
        entries.merge (snapshot (outside.folder));
        return entries;
    }
};
} // namespace zelk::test
