#pragma once

// The engine as a drawing export leaves it before its program runs: interpreter reset, device type
// selected, a job started on a memory sink. Draw runs a host program and returns the HP-GL it wrote
// after the job header, with the export's closing flush and terminator.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Frames.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/TabStops.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Underline.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

class DrawingSession {
public:
    explicit DrawingSession(uint32_t deviceType = 0) {
        ResetDrawingLayer();
        EngineTest::ResetEngine();
        OutputBuffer::SetOutputChannel(&sink);
        HpglWriter::ResetHpglOutput();
        Engine::SetEngineDeviceType(deviceType);
        HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
        sink.Clear();
    }
    ~DrawingSession() {
        OutputBuffer::SetOutputChannel(nullptr);
        Engine::SetEngineDeviceType(0);
        ResetDrawingLayer();
    }
    DrawingSession(const DrawingSession&) = delete;
    DrawingSession& operator=(const DrawingSession&) = delete;

    // The program's result in result; the HP-GL written since the last call.
    std::string Draw(const std::string& program, int16_t* result = nullptr) {
        const int16_t r = Engine::RunCommandProgram(program.c_str());
        if (result != nullptr) {
            *result = r;
        } else {
            EXPECT_EQ(r, 0) << program;
        }
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
        std::string written = sink.Data();
        sink.Clear();
        return written;
    }

    MemorySink sink;

private:
    // Nothing of a session's frames, underline, tab stops or style defaults reaches the next test.
    static void ResetDrawingLayer() {
        Engine::Settings.DefaultGraphics = GraphicsState{};
        Engine::Settings.DefaultText = TextState{};
        Engine::Settings.DefaultLineType = LineTypeState{};
        Geometry::State() = PenState{};
        PenLayer::ResetPenLayer();
        Arcs::ResetArcs();
        Underline::ResetUnderline();
        Frames::ResetFrames();
        Tabs::ResetTabStops();
        TextPlacement::ResetTextDrawingState();
        Geometry::ResetGeometry();
    }
};

// Pen-down strokes of an HP-GL stream of PA, PR, PU and PD statements, in device steps.
struct Stroke {
    std::vector<IntVector> points;
};

inline std::vector<Stroke> PenDownStrokes(const std::string& hpgl) {
    std::vector<Stroke> strokes;
    IntVector at;
    bool down = false;
    size_t i = 0;
    auto number = [&]() {
        char* end = nullptr;
        const long v = std::strtol(hpgl.c_str() + i, &end, 10);
        i = static_cast<size_t>(end - hpgl.c_str());
        return static_cast<int32_t>(v);
    };
    auto moveTo = [&](IntVector p) {
        if (down) {
            if (strokes.empty() || strokes.back().points.empty()) {
                strokes.push_back({{at}});
            }
            strokes.back().points.push_back(p);
        }
        at = p;
    };
    while (i < hpgl.size()) {
        if (hpgl.compare(i, 2, "PD") == 0 || hpgl.compare(i, 2, "PU") == 0) {
            down = hpgl[i + 1] == 'D';
            if (!down) {
                strokes.push_back({});
            }
            i += 2;
        } else if (hpgl.compare(i, 2, "PA") == 0 || hpgl.compare(i, 2, "PR") == 0) {
            const bool relative = hpgl[i + 1] == 'R';
            i += 2;
            do {
                if (hpgl[i] == ',') {
                    ++i;
                }
                const int32_t x = number();
                ++i;
                const int32_t y = number();
                moveTo(relative ? IntVector{at.x + x, at.y + y} : IntVector{x, y});
            } while (i < hpgl.size() && hpgl[i] == ',');
        } else {
            ++i;
        }
    }
    std::erase_if(strokes, [](const Stroke& s) { return s.points.empty(); });
    return strokes;
}

// The box of every pen-down point.
inline ::Box StrokeBox(const std::vector<Stroke>& strokes) {
    ::Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const Stroke& s : strokes) {
        for (const IntVector& p : s.points) {
            box.Left = std::min(box.Left, p.x);
            box.Bottom = std::min(box.Bottom, p.y);
            box.Right = std::max(box.Right, p.x);
            box.Top = std::max(box.Top, p.y);
        }
    }
    return box;
}
