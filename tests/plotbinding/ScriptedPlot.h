#pragma once
// The test controls of the scripted plotter library (tests/plotbinding/ScriptedPlotLibrary.cpp), reached
// in the copy the binding has loaded.

#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace ScriptedPlot {

template <class Function> Function* Control(const char* name) {
    return std::bit_cast<Function*>(NVPlotLibrary::ExportAddress(name));
}

// Forgets the log, the call counts, the advances and every script.
inline void Reset() {
    Control<void()>("ScriptedPlot_Reset")();
}

// The next answer of Plotter_Textlaenge.
inline void Answer(int32_t answer) {
    Control<void(int32_t)>("ScriptedPlot_Answer")(answer);
}

// The advance Plotter_Zeichenlaenge gives the character.
inline void Advance(unsigned char character, int32_t advance) {
    Control<void(int32_t, int32_t)>("ScriptedPlot_Advance")(character, advance);
}

inline std::string LastFont() {
    return Control<const char*()>("ScriptedPlot_LastFont")();
}

// The result of the call-th call of the export (from 1), or with call 0 of every call.
inline void Result(const char* name, int32_t call, int32_t result) {
    Control<void(const char*, int32_t, int32_t)>("ScriptedPlot_Result")(name, call, result);
}

// The next text of a buffer export (device list, fixtures, tool, identity, firmware).
inline void Text(const char* name, const std::string& text) {
    Control<void(const char*, const char*)>("ScriptedPlot_Text")(name, text.c_str());
}

// The device list the library holds, the device's line at its Index: the answer of every listing
// from now on, as the last scripted text is.
inline void ListDevice(const PlotterInfo& device) {
    Text("PlotterListe_anzeigen", std::to_string(device.Index) + ";" + device.PrinterName + ";" +
                                      device.SerialNumber + ";" + std::to_string(device.TypeCode) + ";" +
                                      std::to_string(device.Kind) + ";" + std::to_string(device.Flags) +
                                      "\n");
}

// Every call since the reset, "<export> <arguments> = <result>".
inline std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::istringstream text(Control<const char*()>("ScriptedPlot_Log")());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// The export names of the calls, in order.
inline std::vector<std::string> Calls() {
    std::vector<std::string> names;
    for (const std::string& line : Log())
        names.push_back(line.substr(0, line.find(' ')));
    return names;
}

} // namespace ScriptedPlot
