#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>
#include <vector>

// A window's controls found the way a user sees them: among its direct
// children, by type and component name.
namespace zelk::test
{
/** The parent's direct children of type T, back to front. */
template <typename T = juce::Component>
std::vector<T*> childrenOf (juce::Component& parent)
{
    std::vector<T*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child))
            found.push_back (typed);
    return found;
}

/** The parent's first direct child of type T with this component name; throws when there is none. */
template <typename T = juce::Component>
T& childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : childrenOf<T> (parent))
        if (child->getName() == name)
            return *child;
    throw std::runtime_error ("no child named \"" + name.toStdString() + "\"");
}
} // namespace zelk::test
