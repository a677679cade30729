#pragma once

// A fresh geometry engine writing into a memory sink, for the tests of the geometry modules.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/GraphicsState.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/Transform.h"

#include <string>

class GeometrySession {
public:
    explicit GeometrySession(uint32_t deviceType = 0) {
        Geometry::State() = PenState{};
        PenLayer::ResetPenLayer();
        Arcs::ResetArcs();
        Geometry::SelectDeviceType(deviceType);
        Geometry::ResetGeometry();
        OutputBuffer::SetOutputChannel(&sink);
        HpglWriter::ResetHpglOutput();
        Build();
    }
    ~GeometrySession() { OutputBuffer::SetOutputChannel(nullptr); }
    GeometrySession(const GeometrySession&) = delete;
    GeometrySession& operator=(const GeometrySession&) = delete;

    void Build() { Transforms::BuildTransforms(graphics, text, lineType, 1.0); }

    // Opens a job and forgets its header, with the pen up at the origin.
    void StartJob() {
        HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
        Geometry::SetPenState(0);
        sink.Clear();
    }
    // What an export does after its program.
    std::string Finish() {
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
        return sink.Data();
    }

    static void Move(double x, double y) { Geometry::MoveByUserVector({x, y}, &Transforms::Graphics()); }

    MemorySink sink;
    GraphicsState graphics;
    TextState text;
    LineTypeState lineType;
};
