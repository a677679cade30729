// A stand-in of libnvplot.so for the tests of the program's binding: Plotter_Textlaenge answers
// from a script, else with a length of characters x height x width percentage (0 for an empty text),
// and keeps the font name it was last given. Plotter_Zeichenlaenge answers with the sum of the
// characters' advances from a width table, a character without one measuring as Plotter_Textlaenge
// would, and a negative advance being the answer.

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#define SCRIPTED_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::deque<int32_t>& Script() {
    static std::deque<int32_t> script;
    return script;
}

std::string& LastFont() {
    static std::string font;
    return font;
}

std::map<unsigned char, int32_t>& Advances() {
    static std::map<unsigned char, int32_t> advances;
    return advances;
}

} // namespace

SCRIPTED_EXPORT int32_t Plotter_Textlaenge(const char* const* text, const char* const* fontName,
                                           const int32_t* height, const int32_t* widthPercent) {
    LastFont() = *fontName;
    if (!Script().empty()) {
        const int32_t answer = Script().front();
        Script().pop_front();
        return answer;
    }
    return static_cast<int32_t>(std::strlen(*text)) * *height * *widthPercent;
}

// The next answers of Plotter_Textlaenge, one per call.
SCRIPTED_EXPORT void ScriptedPlot_Answer(int32_t answer) {
    Script().push_back(answer);
}

SCRIPTED_EXPORT const char* ScriptedPlot_LastFont() {
    return LastFont().c_str();
}

SCRIPTED_EXPORT int32_t Plotter_Zeichenlaenge(const char* const* text, const char* const* fontName,
                                              const int32_t* height, const int32_t* widthPercent) {
    LastFont() = *fontName;
    int32_t length = 0;
    for (const char* c = *text; *c != '\0'; ++c) {
        const auto found = Advances().find(static_cast<unsigned char>(*c));
        const int32_t advance = found != Advances().end() ? found->second : *height * *widthPercent;
        if (advance < 0)
            return advance;
        length += advance;
    }
    return length;
}

// The advance Plotter_Zeichenlaenge gives the character; ScriptedPlot_ClearAdvances forgets them all.
SCRIPTED_EXPORT void ScriptedPlot_Advance(int32_t charCode, int32_t advance) {
    Advances()[static_cast<unsigned char>(charCode)] = advance;
}

SCRIPTED_EXPORT void ScriptedPlot_ClearAdvances() {
    Advances().clear();
    Script().clear();
}
