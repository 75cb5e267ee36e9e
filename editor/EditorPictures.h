#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <utility>

// The editor's embedded pictures, decoded once and shared by everything that
// draws them while a store is alive: every plug-in instance and every editor
// holds one through a juce::SharedResourcePointer for its whole life, and the
// pictures go with the last holder. No timer keeps them: JUCE's image cache holds its pictures
// on a timer for seconds after their last use, and a host that unloads the
// module within that time has JUCE destroy the running timer off its message
// thread.
class EditorPictures
{
public:
    // The picture in `size` bytes of embedded data: decoded on the first
    // call, the same image on later calls for the same data. Invalid when the
    // data is no picture.
    juce::Image get (const void* data, int size);

private:
    juce::CriticalSection lock;
    std::map<std::pair<const void*, int>, juce::Image> pictures;
};

// The picture through the shared store (one made for this call if none is
// alive, so the picture is decoded but not kept).
juce::Image editorPicture (const void* data, int size);
