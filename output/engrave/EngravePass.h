#pragma once
// What the engraver's passes see of the engrave dialog: the options it keeps current (read afresh at
// every use, so a change during a run takes effect) and the dialog's own procedures they call.

#include <cstdint>
#include <string>

namespace EngraveProject {

struct EngraveOptions {
    bool AllSegments = true;    // chkEngraveHighlightedSegments unchecked
    bool AllTags = true;        // chkEngraveHighlightedTags unchecked
    bool AllTexts = true;       // chkEngraveHighlightedTexts unchecked
    bool OneTool = false;       // chkEngravingTool: every text in one pass, whatever its tool
    bool SeparatorLines = true; // optLine: strip separators as lines, else as short marks
    bool TestPlot = false;      // chkTestPlot: a pen stands in the spindle
};

// The dialog's procedures a pass calls.
class EngravePassHooks {
public:
    virtual ~EngravePassHooks() = default;
    // The first panel of the status line, with the red arrow when asked.
    virtual void ShowStatus(const std::string& text, bool redArrow) = 0;
    // The text speeds before a marking: fromDialog false hands the marking's own speeds.
    virtual void SetTextSpeeds(bool fromDialog, int32_t engravingSpeed, int32_t rotationSpeed,
                               int32_t immersionSpeed) = 0;
    // The hourglass while a pass runs, the default pointer after it.
    virtual void SetBusyPointer(bool busy) = 0;
};

// Shows the hourglass for its lifetime: the pointer returns to the default at every exit of a pass,
// before an error box is shown.
class BusyPointer {
public:
    explicit BusyPointer(EngravePassHooks& hooks) : hooks_(hooks) { hooks_.SetBusyPointer(true); }
    ~BusyPointer() { hooks_.SetBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    EngravePassHooks& hooks_;
};

} // namespace EngraveProject
