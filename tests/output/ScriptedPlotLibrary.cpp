// A stand-in of libnvplot.so for the tests of the program's binding: Plotter_Textlaenge answers
// from a script, else with a length of characters x height x width percentage (0 for an empty text),
// and keeps the font name it was last given.

#include <cstdint>
#include <cstring>
#include <deque>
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
