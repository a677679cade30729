// Plots arbitrary bytes as an HP-GL file through the reader, the geometry engine and the writer,
// with a job open on a memory sink. The bytes reach the reader through a file descriptor of an
// anonymous memory file, so the whole path of a file drawn in steps runs: its checks, each step and
// its end.

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PenLayer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

MemorySink sink;

void ResetEngine() {
    Engine::Interpreter = Engine::InterpreterState{};
    Engine::ResetInterpreter();
    Geometry::State() = PenState{};
    PenLayer::ResetPenLayer();
    Arcs::ResetArcs();
    Geometry::ResetGeometry();
    OutputBuffer::SetOutputChannel(&sink);
    HpglWriter::ResetHpglOutput();
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    sink.Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = memfd_create("hpgl", 0);
    if (fd < 0) {
        return 0;
    }
    for (size_t written = 0; written < size;) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0) {
            close(fd);
            return 0;
        }
        written += static_cast<size_t>(n);
    }
    ResetEngine();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // In steps as short as the reader takes them (one clock check each), as the program sends a file.
    if (HpglReader::OpenHpglFile(path.c_str(), 1000, 0, 0, 0) == 0) {
        while (!HpglReader::ContinueHpglFile({std::chrono::steady_clock::now()})) {
        }
    }
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    HpglWriter::EndHpglJob();
    sink.Clear();
    close(fd);
    return 0;
}
