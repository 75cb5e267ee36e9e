/*
 * Decodes embedded pictures under a lock and remembers each by its data pointer and size; a decode
 * that failed is tried again on the next call.
 */
#include "EditorPictures.h"

juce::Image EditorPictures::get (const void* data, int size)
{
    const juce::ScopedLock sl (lock);

    auto& picture = pictures[{ data, size }];
    if (! picture.isValid() && data != nullptr && size > 0)
        picture = juce::ImageFileFormat::loadFrom (data, (size_t) size);

    return picture;
}

juce::Image editorPicture (const void* data, int size)
{
    return juce::SharedResourcePointer<EditorPictures>()->get (data, size);
}
