/*
 * Holds the one settings record; a reset copies the stored defaults over graphics level 0, the
 * base text state and the line type, and does not touch the higher graphics levels.
 */
#include "plotlib/engine/InterpreterSettings.h"

namespace Engine {

InterpreterSettings Settings;

void ResetSettings() {
    Settings.GraphicsLevel = 0;
    Settings.Graphics[0] = Settings.DefaultGraphics;
    Settings.BaseText = Settings.DefaultText;
    Settings.Text = &Settings.BaseText;
    Settings.LineType = Settings.DefaultLineType;
}

GraphicsState& CurrentGraphicsState() {
    return Settings.Graphics[Settings.GraphicsLevel];
}

bool IsBaseTextStateCurrent() {
    return Settings.Text == &Settings.BaseText;
}

} // namespace Engine
