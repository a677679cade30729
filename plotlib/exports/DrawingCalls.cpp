#include "plotlib/exports/DrawingCalls.h"

#include "plotlib/device/Channels.h"
#include "plotlib/device/PlotChannel.h"
#include "plotlib/device/ResultCodes.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/exports/DrawingFrame.h"
#include "plotlib/exports/DrawingPrograms.h"
#include "plotlib/exports/PlotState.h"

#include <chrono>
#include <string>

namespace DrawingCalls {
namespace {

using namespace DrawingFrame;

constexpr int32_t ClockwiseDirection = 1;
// The result of a step of a file that goes on.
constexpr int32_t MoreOfTheFile = 1;

// Text style and device type, job start, the wait after a new page and ";ST8;".
int32_t OpenJob() {
    if (const int32_t prepared = PrepareEngine(); prepared != 0) {
        return prepared;
    }
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    WaitAfterNewPage();
    WriteSt8Command();
    return Code(PlotResult::Ok);
}

int32_t OpenDrawing() {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    return OpenJob();
}

int32_t Draw(const std::string& program, int32_t penStateAfter) {
    if (const int32_t opened = OpenDrawing(); opened != 0) {
        return opened;
    }
    PlotState().PenState = penStateAfter;
    if (const int32_t ran = RunProgram(program); ran != 0) {
        return ran;
    }
    return FinishExport();
}

// The checks of a file and its job, before anything of it is drawn: 0, or the export's code.
int32_t StartHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (path == nullptr || *path == '\0' || scale < 1) {
        return Code(PlotResult::BadArgument);
    }
    switch (HpglReader::OpenHpglFile(path, scale, offsetX, offsetY, angle)) {
    case 0:
        break;
    case HpglReader::FileHoldsNoHpgl:
        return Code(PlotResult::NotHpgl);
    default:
        return Code(PlotResult::FontOrFileError);
    }
    if (const int32_t opened = OpenJob(); opened != 0) {
        HpglReader::CloseHpglFile();
        return opened;
    }
    return Code(PlotResult::Ok);
}

// A job of the USB access library reaches the device only when it ends, in one transfer that holds
// the caller until the device has it all. Between two steps of a file, what the steps converted goes
// out as a job of its own once it passes the split size, after a complete statement, so that each
// step waits for the device for a step's output at most; the next job goes on where it ended, as a
// split job does (its header is not repeated).
int32_t SendConvertedPart() {
    if (const int32_t failed = ChannelResult(); failed != 0) {
        return failed;
    }
    if (Channels::CurrentChannel().PortKind != PortKindUsbLibrary) {
        return Code(PlotResult::Ok);
    }
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    if (const int32_t split = Channels::CheckJobSize(); split != 0) {
        return split;
    }
    return StartJob();
}

// Draws the open file up to the limit: MoreOfTheFile while the file goes on and its job takes what
// it is sent, else the export's end.
int32_t ContinueHpglFile(const HpglReader::PieceLimit& limit) {
    if (!HpglReader::ContinueHpglFile(limit)) {
        if (const int32_t sent = SendConvertedPart(); sent != 0) {
            HpglReader::CloseHpglFile();
            return sent;
        }
        return MoreOfTheFile;
    }
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    return FinishExport();
}

int32_t PenStateAfter(int32_t penUp) {
    return penUp != 0 ? PenStateUp : PenStateDown;
}

// Sorts the caller's box and returns it.
DrawingPrograms::Box SortInPlace(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    const DrawingPrograms::Box box = DrawingPrograms::SortedBox(x1, y1, x2, y2);
    x1 = box.X1;
    y1 = box.Y1;
    x2 = box.X2;
    y2 = box.Y2;
    return box;
}

// The ellipse exports: the box is sorted once the plotter is found initialised, and an empty box is
// refused only after ";ST8;" has gone out.
template <class ProgramOf>
int32_t DrawInBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t penStateAfter,
                  ProgramOf programOf) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    const DrawingPrograms::Box box = SortInPlace(x1, y1, x2, y2);
    if (const int32_t opened = OpenJob(); opened != 0) {
        return opened;
    }
    if (DrawingPrograms::IsEmpty(box)) {
        return Code(PlotResult::BadArgument);
    }
    const std::string program = programOf(box);
    PlotState().PenState = penStateAfter;
    if (const int32_t ran = RunProgram(program); ran != 0) {
        return ran;
    }
    return FinishExport();
}

DrawingPrograms::Point PenPositionMm() {
    const IntVector pen = Geometry::GetPenPosition();
    return {static_cast<double>(pen.x) / EngineMath::UnitsPerMm,
            static_cast<double>(pen.y) / EngineMath::UnitsPerMm};
}

} // namespace

int32_t PlotLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Draw(DrawingPrograms::Line(x1, y1, x2, y2), PenStateUp);
}

int32_t MoveToPoint(int32_t x, int32_t y) {
    if (const int32_t opened = OpenDrawing(); opened != 0) {
        return opened;
    }
    PlotState().PenState = PenStateUp;
    if (const int32_t ran = RunProgram(DrawingPrograms::Position(x, y)); ran != 0) {
        return ran;
    }
    if (const int32_t status = ChannelResult(); status != 0) {
        return status;
    }
    return FinishExport();
}

int32_t PlotStep(int32_t dx, int32_t dy) {
    if (const int32_t begun = BeginExport(); begun != 0) {
        return begun;
    }
    if (const int32_t prepared = PrepareEngine(); prepared != 0) {
        return prepared;
    }
    WaitAfterNewPage();
    const std::string program = DrawingPrograms::Step(PlotState().PenState, dx, dy);
    if (const int32_t started = StartJob(); started != 0) {
        return started;
    }
    if (const int32_t ran = RunProgram(program); ran != 0) {
        return ran;
    }
    return FinishExport();
}

int32_t PlotSegment(int32_t x, int32_t y, int32_t penUp) {
    return Draw(DrawingPrograms::Segment(x, y, penUp != 0), PenStateAfter(penUp));
}

int32_t PlotFrame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius) {
    return Draw(DrawingPrograms::Frame(x, y, width, height, radius), PenStateUp);
}

int32_t PlotRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t width = int64_t{x2} - x1;
    const int64_t height = int64_t{y1} - y2;
    if (width != static_cast<int32_t>(width) || height != static_cast<int32_t>(height)) {
        return Code(PlotResult::BadArgument);
    }
    return PlotFrame(x1, y1, static_cast<int32_t>(width), static_cast<int32_t>(height), 0);
}

int32_t PlotEllipse(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    return DrawInBox(x1, y1, x2, y2, PenStateUp,
                     [](const DrawingPrograms::Box& box) { return DrawingPrograms::Ellipse(box); });
}

int32_t PlotArc(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t startX, int32_t startY,
                int32_t endX, int32_t endY, int32_t direction, int32_t penUp) {
    return DrawInBox(x1, y1, x2, y2, PenStateAfter(penUp), [&](const DrawingPrograms::Box& box) {
        return DrawingPrograms::Arc(box, startX, startY, endX, endY, direction == ClockwiseDirection,
                                    penUp != 0);
    });
}

int32_t ContinueArc(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t endX, int32_t endY,
                    int32_t direction, int32_t penUp) {
    return DrawInBox(x1, y1, x2, y2, PenStateAfter(penUp), [&](const DrawingPrograms::Box& box) {
        return DrawingPrograms::ContinuedArc(box, PenPositionMm(), endX, endY,
                                             direction == ClockwiseDirection, penUp != 0);
    });
}

int32_t PlotHpglFile(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle) {
    if (const int32_t started = StartHpglFile(path, scale, offsetX, offsetY, angle); started != 0) {
        return started;
    }
    return ContinueHpglFile({});
}

int32_t PlotHpglFileStep(const char* path, int32_t scale, int32_t offsetX, int32_t offsetY, int32_t angle,
                         int32_t step) {
    if (step == 0) {
        if (const int32_t started = StartHpglFile(path, scale, offsetX, offsetY, angle); started != 0) {
            return started;
        }
    } else if (!HpglReader::HpglFileIsOpen()) {
        return Code(PlotResult::BadArgument);
    }
    return ContinueHpglFile(
        {std::chrono::steady_clock::now() + std::chrono::milliseconds(HpglFileStepMs), HpglFileStepBytes});
}

} // namespace DrawingCalls
