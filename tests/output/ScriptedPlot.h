#pragma once
// The test controls of the scripted plotter library, reached in the copy the binding has loaded.

#include "output/NVPlotLibrary.h"

#include <bit>
#include <cstdint>
#include <string>

namespace ScriptedPlot {

template <class Function> Function* Control(const char* name) {
    return std::bit_cast<Function*>(NVPlotLibrary::ExportAddress(name));
}

// The next answer of Plotter_Textlaenge.
inline void Answer(int32_t answer) {
    Control<void(int32_t)>("ScriptedPlot_Answer")(answer);
}

// The advance Plotter_Zeichenlaenge gives the character.
inline void Advance(unsigned char character, int32_t advance) {
    Control<void(int32_t, int32_t)>("ScriptedPlot_Advance")(character, advance);
}

// Forgets the advances and the answers not yet given.
inline void Reset() {
    Control<void()>("ScriptedPlot_ClearAdvances")();
}

inline std::string LastFont() {
    return Control<const char*()>("ScriptedPlot_LastFont")();
}

} // namespace ScriptedPlot
