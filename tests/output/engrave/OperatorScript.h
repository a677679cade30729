#pragma once
// The operator at the run page, scripted: one button press per pump turn, in order, and a run page
// that records what the prompt and the wait show.

#include "model/ProjectState.h"
#include "output/engrave/ToolPrompt.h"
#include "platform/pump/ScriptedPump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"

#include <array>
#include <map>
#include <string>
#include <vector>

enum class Press { Nothing, Run, Continue, Restart, Done, Stop, Cancel };

// Press at turn i + 1 the i-th entry: Run and Continue set the continue flag, Restart the restart
// flag, Done and Cancel the stop flag; Stop aborts the job and sets nothing.
inline void ScriptOperator(Pump::ScriptedPump& pump, const std::vector<Press>& presses) {
    for (std::size_t i = 0; i < presses.size(); ++i) {
        pump.At(static_cast<int>(i) + 1, [press = presses[i]] {
            switch (press) {
            case Press::Run:
            case Press::Continue:
                EngraveContinueRequested = true;
                break;
            case Press::Restart:
                EngraveRestartRequested = true;
                break;
            case Press::Done:
            case Press::Cancel:
                OutputStopRequested = true;
                break;
            case Press::Stop:
                NVPlotLibrary::Plot_abbrechen();
                break;
            case Press::Nothing:
                break;
            }
        });
    }
}

class RecordingRunPage : public virtual EngraveProject::RunPage {
public:
    void SetMessage(int32_t label, const std::string& text) override {
        messages.at(static_cast<std::size_t>(label)) = text;
    }
    void ShowButton(EngraveProject::RunButton button, bool visible) override {
        visibleButtons[button] = visible;
    }
    void FocusButton(EngraveProject::RunButton button) override { focused.push_back(button); }

    bool Visible(EngraveProject::RunButton button) const {
        const auto found = visibleButtons.find(button);
        return found != visibleButtons.end() && found->second;
    }

    std::array<std::string, 4> messages;
    std::map<EngraveProject::RunButton, bool> visibleButtons;
    std::vector<EngraveProject::RunButton> focused;
};
