// A stand-in of libnvplot.so for the tests of the program's output: every export the binding
// declares, each call logged as "<export> <arguments as passed> = <result>" and answered from a
// script (tests/plotbinding/ScriptedPlot.h):
// - a result for the N-th call of an export (or for every call), else the export's default: 0, or
//   for the text exports what their scripted text gives;
// - texts of the buffer exports, one per call, the last one repeated: the device list (its result
//   the number of lines, or the negated length when it does not fit the buffer), the fixture,
//   tool, identity and firmware answers (their result the text's length, 0 when none is scripted);
// - Plotter_Textlaenge answers from its own queue, else characters x height x width percentage;
// - Plotter_Zeichenlaenge answers with the sum of the characters' advances from a width table, a
//   character without one measuring as Plotter_Textlaenge would, a negative advance being the answer;
// - GetUnsentBytes is answered from the script, 0 by default, and not logged.

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#define SCRIPTED_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Script {
    std::deque<int32_t> lengths;
    std::string lastFont;
    std::map<std::string, int32_t> calls;
    std::map<std::string, std::map<int32_t, int32_t>> results; // export -> call number (0 = any) -> result
    std::map<std::string, std::deque<std::string>> texts;
    std::vector<std::string> log;
    std::string joinedLog;
};

Script& State() {
    static Script script;
    return script;
}

std::string Arg(const int32_t* value) {
    return value != nullptr ? std::to_string(*value) : "null";
}
std::string Arg(const int16_t* value) {
    return value != nullptr ? std::to_string(*value) : "null";
}
std::string Arg(const uint8_t* value) {
    return value != nullptr ? std::to_string(*value) : "null";
}
std::string Arg(const char* const* text) {
    return text != nullptr && *text != nullptr ? std::string("\"") + *text + "\"" : "null";
}

// Counts the call and gives its scripted result, or fallback.
int32_t Result(const std::string& name, int32_t fallback) {
    Script& script = State();
    const int32_t number = ++script.calls[name];
    const auto found = script.results.find(name);
    if (found != script.results.end()) {
        if (const auto nth = found->second.find(number); nth != found->second.end())
            return nth->second;
        if (const auto every = found->second.find(0); every != found->second.end())
            return every->second;
    }
    return fallback;
}

int32_t Logged(const std::string& name, const std::vector<std::string>& args, int32_t fallback) {
    const int32_t result = Result(name, fallback);
    std::string line = name;
    for (const std::string& arg : args)
        line += " " + arg;
    State().log.push_back(line + " = " + std::to_string(result));
    return result;
}

// The next scripted text of the export; the last one stays for the following calls.
const std::string* NextText(const std::string& name) {
    auto& queue = State().texts[name];
    if (queue.empty())
        return nullptr;
    if (queue.size() > 1) {
        static std::string taken;
        taken = queue.front();
        queue.pop_front();
        return &taken;
    }
    return &queue.front();
}

int32_t LineCount(const std::string& text) {
    int32_t lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// A query answer copied into the caller's buffer of at least 100 bytes.
int32_t Answer(const char* name, char* buffer) {
    const std::string* text = NextText(name);
    int32_t fallback = 0;
    if (text != nullptr) {
        const std::size_t length = std::min<std::size_t>(text->size(), 99);
        std::memcpy(buffer, text->data(), length);
        buffer[length] = '\0';
        fallback = static_cast<int32_t>(length);
    }
    return Logged(name, {text != nullptr ? "\"" + *text + "\"" : "buffer"}, fallback);
}

int32_t Plain(const char* name) {
    return Logged(name, {}, 0);
}

std::map<unsigned char, int32_t>& Advances() {
    static std::map<unsigned char, int32_t> advances;
    return advances;
}

} // namespace

// ---- test controls

SCRIPTED_EXPORT void ScriptedPlot_Reset() {
    Script& script = State();
    script = Script();
    Advances().clear();
}

// The next answers of Plotter_Textlaenge, one per call.
SCRIPTED_EXPORT void ScriptedPlot_Answer(int32_t answer) {
    State().lengths.push_back(answer);
}

SCRIPTED_EXPORT const char* ScriptedPlot_LastFont() {
    return State().lastFont.c_str();
}

// The result of the call-th call of the export (counted from 1 since the reset), 0 for every call.
SCRIPTED_EXPORT void ScriptedPlot_Result(const char* name, int32_t call, int32_t result) {
    State().results[name][call] = result;
}

SCRIPTED_EXPORT void ScriptedPlot_Text(const char* name, const char* text) {
    State().texts[name].push_back(text);
}

SCRIPTED_EXPORT const char* ScriptedPlot_Log() {
    Script& script = State();
    script.joinedLog.clear();
    for (const std::string& line : script.log)
        script.joinedLog += line + "\n";
    return script.joinedLog.c_str();
}

// ---- the library's exports

SCRIPTED_EXPORT int32_t Plotter_Textlaenge(const char* const* text, const char* const* fontName,
                                           const int32_t* height, const int32_t* widthPercent) {
    Script& script = State();
    script.lastFont = *fontName;
    int32_t length = static_cast<int32_t>(std::strlen(*text)) * *height * *widthPercent;
    if (!script.lengths.empty()) {
        length = script.lengths.front();
        script.lengths.pop_front();
    }
    return Logged("Plotter_Textlaenge", {Arg(text), Arg(fontName), Arg(height), Arg(widthPercent)}, length);
}

SCRIPTED_EXPORT int32_t Plotter_initialisieren(int32_t* deviceType, int32_t* portKind, int32_t* portNumber) {
    return Logged("Plotter_initialisieren", {Arg(deviceType), Arg(portKind), Arg(portNumber)}, 0);
}

SCRIPTED_EXPORT int32_t Plotterliste_aktualisieren() {
    const auto& lists = State().texts["PlotterListe_anzeigen"];
    return Logged("Plotterliste_aktualisieren", {}, lists.empty() ? 0 : LineCount(lists.front()));
}

SCRIPTED_EXPORT int32_t PlotterListe_anzeigen(const int16_t* typeFilter, const int16_t* kindFilter,
                                              const int16_t* flagMask, char* buffer, const int32_t* size) {
    const std::string* text = NextText("PlotterListe_anzeigen");
    int32_t fallback = 0;
    if (text != nullptr) {
        const auto room = static_cast<std::size_t>(*size);
        if (text->size() + 1 > room) {
            // Only whole lines that fit, and the negated total length.
            std::size_t fits = 0;
            for (std::size_t end = text->find('\n'); end != std::string::npos && end + 2 <= room;
                 end = text->find('\n', end + 1))
                fits = end + 1;
            std::memcpy(buffer, text->data(), fits);
            buffer[fits] = '\0';
            fallback = -static_cast<int32_t>(text->size());
        } else {
            std::memcpy(buffer, text->data(), text->size() + 1);
            fallback = LineCount(*text);
        }
    }
    return Logged("PlotterListe_anzeigen", {Arg(typeFilter), Arg(kindFilter), Arg(flagMask), Arg(size)},
                  fallback);
}

SCRIPTED_EXPORT int32_t GetPlotterId(char* buffer) {
    return Answer("GetPlotterId", buffer);
}
SCRIPTED_EXPORT int32_t GetPlotterFirmwareVersion(char* buffer) {
    return Answer("GetPlotterFirmwareVersion", buffer);
}
SCRIPTED_EXPORT int32_t GetPlotterFixtures(char* buffer) {
    return Answer("GetPlotterFixtures", buffer);
}
SCRIPTED_EXPORT int32_t GetToolinfo(char* buffer) {
    return Answer("GetToolinfo", buffer);
}

SCRIPTED_EXPORT int32_t UploadFirmware(const char* const* imagePath, const int32_t* unused1,
                                       const int32_t* unused2) {
    return Logged("UploadFirmware", {Arg(imagePath), Arg(unused1), Arg(unused2)}, 0);
}

SCRIPTED_EXPORT int32_t Linie_plotten(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                      const int32_t* y2) {
    return Logged("Linie_plotten", {Arg(x1), Arg(y1), Arg(x2), Arg(y2)}, 0);
}
SCRIPTED_EXPORT int32_t Plotter_positionieren(const int32_t* x, const int32_t* y) {
    return Logged("Plotter_positionieren", {Arg(x), Arg(y)}, 0);
}
SCRIPTED_EXPORT int32_t Plotter_Strecke_ausgeben(const int32_t* dx, const int32_t* dy) {
    return Logged("Plotter_Strecke_ausgeben", {Arg(dx), Arg(dy)}, 0);
}
SCRIPTED_EXPORT int32_t Streckenabschnitt_plotten(const int32_t* x, const int32_t* y, const int32_t* penUp) {
    return Logged("Streckenabschnitt_plotten", {Arg(x), Arg(y), Arg(penUp)}, 0);
}
SCRIPTED_EXPORT int32_t Rahmen_plotten(const int32_t* x, const int32_t* y, const int32_t* width,
                                       const int32_t* height, const int32_t* cornerRadius) {
    return Logged("Rahmen_plotten", {Arg(x), Arg(y), Arg(width), Arg(height), Arg(cornerRadius)}, 0);
}
SCRIPTED_EXPORT int32_t Rechteck_plotten(const int32_t* x1, const int32_t* y1, const int32_t* x2,
                                         const int32_t* y2) {
    return Logged("Rechteck_plotten", {Arg(x1), Arg(y1), Arg(x2), Arg(y2)}, 0);
}
SCRIPTED_EXPORT int32_t Ellipse_plotten(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
    return Logged("Ellipse_plotten", {Arg(x1), Arg(y1), Arg(x2), Arg(y2)}, 0);
}
SCRIPTED_EXPORT int32_t Ellipsenbogen_plotten(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                              const int32_t* startX, const int32_t* startY,
                                              const int32_t* endX, const int32_t* endY,
                                              const int32_t* direction, const int32_t* penUp) {
    return Logged("Ellipsenbogen_plotten",
                  {Arg(x1), Arg(y1), Arg(x2), Arg(y2), Arg(startX), Arg(startY), Arg(endX), Arg(endY),
                   Arg(direction), Arg(penUp)},
                  0);
}
SCRIPTED_EXPORT int32_t Ellipsenbogen_fortsetzen(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                                 const int32_t* endX, const int32_t* endY,
                                                 const int32_t* direction, const int32_t* penUp) {
    return Logged("Ellipsenbogen_fortsetzen",
                  {Arg(x1), Arg(y1), Arg(x2), Arg(y2), Arg(endX), Arg(endY), Arg(direction), Arg(penUp)}, 0);
}
SCRIPTED_EXPORT int32_t PlotHpglFileStep(const char* const* path, const int32_t* scale,
                                         const int32_t* offsetX, const int32_t* offsetY, const int32_t* angle,
                                         const int32_t* step) {
    return Logged("PlotHpglFileStep",
                  {Arg(path), Arg(scale), Arg(offsetX), Arg(offsetY), Arg(angle), Arg(step)}, 0);
}
SCRIPTED_EXPORT int32_t Plotter_Text_ausgeben(const char* const* text, const char* const* fontName,
                                              const int32_t* height, const int32_t* width, const int32_t* x,
                                              const int32_t* y, const int32_t* angle) {
    return Logged("Plotter_Text_ausgeben",
                  {Arg(text), Arg(fontName), Arg(height), Arg(width), Arg(x), Arg(y), Arg(angle)}, 0);
}
SCRIPTED_EXPORT int32_t Plotter_Text_ausgeben_invers(const char* const* text, const char* const* fontName,
                                                     const int32_t* height, const int32_t* width,
                                                     const int32_t* x, const int32_t* y,
                                                     const int32_t* angle) {
    return Logged("Plotter_Text_ausgeben_invers",
                  {Arg(text), Arg(fontName), Arg(height), Arg(width), Arg(x), Arg(y), Arg(angle)}, 0);
}
SCRIPTED_EXPORT int32_t SetUnderline(const uint8_t* on) {
    return Logged("SetUnderline", {Arg(on)}, 0);
}
SCRIPTED_EXPORT int32_t Plotter_Geschwindigkeit(const int32_t* speed) {
    return Logged("Plotter_Geschwindigkeit", {Arg(speed)}, 0);
}
SCRIPTED_EXPORT int32_t Plotter_Stift_waehlen(const int32_t* pen) {
    return Logged("Plotter_Stift_waehlen", {Arg(pen)}, 0);
}
SCRIPTED_EXPORT int32_t SetRotationSpeed(const int32_t* speed) {
    return Logged("SetRotationSpeed", {Arg(speed)}, 0);
}
SCRIPTED_EXPORT int32_t SetImmersionSpeed(const int32_t* speed) {
    return Logged("SetImmersionSpeed", {Arg(speed)}, 0);
}
SCRIPTED_EXPORT int32_t PreparePenOption(int32_t* option) {
    return Logged("PreparePenOption", {Arg(option)}, 0);
}
SCRIPTED_EXPORT int32_t PenUp() {
    return Plain("PenUp");
}
SCRIPTED_EXPORT int32_t PenDown() {
    return Plain("PenDown");
}
SCRIPTED_EXPORT int32_t NewPage() {
    return Plain("NewPage");
}
SCRIPTED_EXPORT int32_t PausePlot() {
    return Plain("PausePlot");
}
SCRIPTED_EXPORT int32_t ResumePlot() {
    return Plain("ResumePlot");
}
SCRIPTED_EXPORT int32_t Plot_Job_beenden() {
    return Plain("Plot_Job_beenden");
}
SCRIPTED_EXPORT int32_t Plot_abbrechen() {
    return Plain("Plot_abbrechen");
}
// Asked after every item a pass sends: scripted, not logged, so that the logs show what was sent.
SCRIPTED_EXPORT int32_t GetUnsentBytes() {
    return Result("GetUnsentBytes", 0);
}
// Asked before and after an HP-GL file: nothing taken, not logged.
SCRIPTED_EXPORT int32_t GetTakenBytes(int64_t* bytes) {
    *bytes = 0;
    return 0;
}
SCRIPTED_EXPORT int32_t Ausgabemodus(const int32_t* directOutput) {
    return Logged("Ausgabemodus", {Arg(directOutput)}, 0);
}

SCRIPTED_EXPORT int32_t Plotter_Zeichenlaenge(const char* const* text, const char* const* fontName,
                                              const int32_t* height, const int32_t* widthPercent) {
    State().lastFont = *fontName;
    int32_t length = 0;
    for (const char* c = *text; *c != '\0'; ++c) {
        const auto found = Advances().find(static_cast<unsigned char>(*c));
        const int32_t advance = found != Advances().end() ? found->second : *height * *widthPercent;
        if (advance < 0) {
            length = advance;
            break;
        }
        length += advance;
    }
    return Logged("Plotter_Zeichenlaenge", {Arg(text), Arg(fontName), Arg(height), Arg(widthPercent)},
                  length);
}

// The advance Plotter_Zeichenlaenge gives the character.
SCRIPTED_EXPORT void ScriptedPlot_Advance(int32_t charCode, int32_t advance) {
    Advances()[static_cast<unsigned char>(charCode)] = advance;
}
