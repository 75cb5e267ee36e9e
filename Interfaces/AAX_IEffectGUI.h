#pragma once

// The class interface of an editor object: what the host calls through
// AAX_IACFEffectGUI.

#include "AAX_IACFEffectGUI.h"

class AAX_IEffectGUI : public AAX_IACFEffectGUI
{
protected:
    ~AAX_IEffectGUI() = default;
};
