/*
 * Turns the result code of a plotter call into the decision whether an engrave pass goes on.
 * Accepted records each result and hands a negative one to FailOutput, which reports it and aborts
 * the job; StopAfterTurn covers the other way a pass ends, at the operator's request.
 */
#include "output/engrave/EngraveFailure.h"

#include "model/NeighbourState.h"
#include "output/NVPlotLibrary.h"
#include "platform/pump/Pump.h"
#include "shell/Messages.h"
#include "shell/Texts.h"

namespace EngraveProject {

std::string PlotterErrorText(int32_t code) {
    // Widened before negating, as the lowest int32_t has no positive counterpart. A positive code
    // keeps a minus sign in its key: 7 looks up "errPlotter-07".
    const int64_t negated = -int64_t{code};
    std::string digits = std::to_string(negated < 0 ? -negated : negated);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    std::string text;
    if (MessageTexts.Lookup("errPlotter" + std::string(negated < 0 ? "-" : "") + digits, text))
        return text;
    MessageTexts.Lookup("errPlotter", text);
    return text + " " + std::to_string(code);
}

void FailOutput(EngravePassHooks& hooks, int32_t code) {
    LastPlotterResult = code;
    hooks.ShowStatus(PlotterErrorText(code), true);
    Messages::ShowErrPlotter();
    NVPlotLibrary::Plot_abbrechen();
}

bool Accepted(EngravePassHooks& hooks, int32_t result) {
    LastPlotterResult = result;
    if (result >= 0)
        return true;
    FailOutput(hooks, result);
    return false;
}

bool StopAfterTurn() {
    Pump::DoEvents();
    return OutputStopRequested;
}

} // namespace EngraveProject
