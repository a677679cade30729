#pragma once

// A geometry session with a plotter font loaded the way the drawing exports load it: the font search
// starts at folder (its "fonts" subfolder), the catalogue font is selected and the interpreter reset.

#include "EngineTestSupport.h"
#include "GeometrySession.h"

#include "plotlib/engine/HostGlue.h"
#include "plotlib/engine/PlotterFonts.h"

#include <filesystem>
#include <string>

class TextSession : public GeometrySession {
public:
    TextSession(const std::filesystem::path& folder, const char* font) {
        EngineTest::ResetEngine();
        Engine::Testing::ForgetTextStyle();
        Engine::PlotterFonts::SetLibraryFolder(folder);
        selected = Engine::SetTextStyle(35, 100, 0, 0, font);
        StartJob();
    }
    ~TextSession() { EngineTest::ResetEngine(); }

    // Runs a host program and returns the HP-GL the drawing wrote.
    std::string Plot(const std::string& program) {
        sink.Clear();
        result = Engine::RunCommandProgram(program.c_str());
        return Finish();
    }

    int16_t selected = 0;
    int16_t result = 0;
};
