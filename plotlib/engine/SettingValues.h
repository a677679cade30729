#pragma once
// Rules the setting statements share: when a value counts as changed, and the graphics level below
// the current one.

#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/InterpreterSettings.h"

namespace Engine {

inline constexpr double SettingTolerance = 0.001;

// A setting keeps its value when the new one lies within the tolerance of the stored one.
inline bool IsSameSetting(double stored, double next) {
    return stored - SettingTolerance <= next && next <= stored + SettingTolerance;
}

// The state a glyph's level inherits from; null at level 0.
inline const GraphicsState* ParentGraphicsState() {
    return Settings.GraphicsLevel > 0 ? &Settings.Graphics[Settings.GraphicsLevel - 1] : nullptr;
}

} // namespace Engine
