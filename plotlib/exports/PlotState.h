#pragma once
// What the drawing and setting exports remember between calls (one process-wide record, like the
// library state of plotlib/device/LibraryState.h). The remembered settings are -1 until first set.

#include <cstdint>

inline constexpr int32_t PenStateUp = 0;
inline constexpr int32_t PenStateDown = 3;

struct PlotStateRecord {
    int32_t PenState = PenStateUp; // after the last drawing export
    uint8_t UnderlineOn = 0;       // texts are drawn underlined
    uint8_t NewPagePending = 0;    // the next drawing export waits NewPageWaitMs first
    uint8_t ParkPenAtEnd = 0;      // read by the end-of-job sequence
    int32_t SelectedPen = -1;      // 0 after a job end or an abort
    int32_t RememberedSpeed = -1;  // tenths of the VS unit
    int32_t ResumePen = -1;
    int32_t RememberedRotationSpeed = -1;
    int32_t SpindleSpeed = -1; // 0 once the end of a job switched the spindle off
    int32_t RememberedImmersionSpeed = -1;
};

PlotStateRecord& PlotState();
