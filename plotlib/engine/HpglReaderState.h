#pragma once

#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/Transform.h"

#include <cstdint>

// The state of the HP-GL reader: the HP-GL settings that IN and DF restore, and the reader's own
// variables. One instance, like every state of the engine.

namespace HpglReader {

inline constexpr double PlotterUnit = 0.025; // mm
inline constexpr char Etx = 3;

struct HpglReaderState {
    uint8_t RelativeDirection = 1;
    double Run = 1.0;
    double Rise = 0.0;
    uint8_t InputWindowOn = 0;
    double WindowX1 = 0.0;
    double WindowY1 = 0.0;
    double WindowX2 = 0.0;
    double WindowY2 = 0.0;
    uint8_t RelativeSize = 1;
    double CharacterWidth = 0.0075; // SI: cm; SR: fraction of P2 - P1
    double CharacterHeight = 0.015;
    int16_t StandardSet = 0;
    int16_t AlternateSet = 0;
    int16_t AlternateSelected = 0;
    int16_t Slant = 0;
    uint8_t ScalingOn = 0;
    double XMin = 0.0;
    double YMin = 0.0;
    double XMax = 0.0;
    double YMax = 0.0;
    double P1X = 170.0; // plotter units
    double P1Y = 602.0;
    double P2X = 15370.0;
    double P2Y = 10620.0;
};

struct UserCharacterState {
    uint8_t Continues = 0;
    IntVector Origin;
    double PenControl = -99.0;
};

struct ReaderVariables {
    HpglReaderState Hpgl;
    uint8_t Relative = 0;
    uint8_t PenDown = 0;
    char Terminator = Etx;
    uint8_t LabelContinues = 0;
    UserCharacterState UserCharacter;
    uint32_t RendererFlags = 0;
    uint8_t FileRunning = 0;
    double OffsetX = 0.0; // internal units, added to absolute positions
    double OffsetY = 0.0;
    double FileScale = 1.0;
    double FileOffsetX = 0.0; // internal units
    double FileOffsetY = 0.0;
    double FileAngle = 0.0; // degrees
    GraphicsState LabelGraphics;
    LineTypeState LineType;
    Transform* Drawing = &Transforms::Graphics();
    Transform* Label = &Transforms::Text();
};

ReaderVariables& Reader();

} // namespace HpglReader
