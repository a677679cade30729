#pragma once
// The frame the plotter-font fuzz targets draw in: a folder of the process for the font files, and
// an HP-GL job into a memory sink with a fresh interpreter, a statement budget and font "HP_2" of
// that folder.

#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemorySink.h"
#include "plotlib/engine/OutputBuffer.h"
#include "plotlib/engine/PlotterFonts.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace FuzzSupport {

// Programs of the bytes may loop for ever by the language's own rules.
inline constexpr uint64_t kStatementBudget = 20000;

// A new folder in the temporary folder, its name the prefix and six random characters, with an empty
// fonts/ in it.
inline std::filesystem::path MakeFontFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::filesystem::path made = mkdtemp(pattern.data());
    std::filesystem::create_directories(made / "fonts");
    return made;
}

// Begins the job into sink with the font library at folder; true when font "HP_2" is the text style.
inline bool BeginFontJob(MemorySink& sink, const std::filesystem::path& folder) {
    OutputBuffer::SetOutputChannel(&sink);
    HpglWriter::ResetHpglOutput();
    HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0);
    Engine::Interpreter = Engine::InterpreterState{};
    Engine::Testing::LimitStatements(kStatementBudget);
    Engine::Testing::ForgetTextStyle();
    Engine::PlotterFonts::SetLibraryFolder(folder);
    return Engine::SetTextStyle(35, 100, 0, 0, "HP_2") == 0;
}

// Draws what is pending, ends the job and lets the sink go.
inline void EndFontJob() {
    Geometry::FlushPendingDrawing();
    HpglWriter::TerminateHpglStatement();
    HpglWriter::EndHpglJob();
    OutputBuffer::SetOutputChannel(nullptr);
}

} // namespace FuzzSupport
