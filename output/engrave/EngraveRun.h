#pragma once
// The run drivers of the engrave dialog: the engrave run (texts tool by tool or with one tool, then
// graphics, then outlines in immersion steps, each pass behind a tool prompt and before a wait) and
// the test plot (everything once with a pen, without prompts or waits). A run-time error inside a
// driver skips the failing step; the passes report their own.

#include "output/engrave/EngraveTools.h"
#include "output/engrave/ToolPrompt.h"
#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"

#include <cstdint>
#include <string>

namespace EngraveProject {

// The dialog's choices the drivers read.
struct EngraveRunOptions {
    bool OneTool = false;         // chkEngravingTool
    bool EngraveOutlines = false; // chkEngraveOutlines
    bool OutlinesOnly = false;    // chkEngraveOutlinesOnly
    bool OutlineChoice = false;   // one of chkOutlines, chkAllOutlines, chkDrillings, chkAllDrillings
    bool GraphicsToEngrave = false;
    bool AllSegments = true;
    bool AllTags = true;
    int32_t FrameImmersionDepth = 0; // tenths of a millimetre
    std::string DeviceName;          // named in the status line during the run
};

// What a pass sent: as the library took it, and of that what the device has taken by the pass's end.
struct PassItems {
    OutputPass::SentItems Taken;
    OutputPass::SentItems Delivered;
};

// The dialog as the drivers use it: its status line, run page and tool picture, its speed sets and
// the passes with the dialog's current options.
class EngraveRunHooks : public virtual RunPage {
public:
    virtual void ShowStatus(const std::string& text, bool redArrow) = 0;
    virtual void EnableOk(bool enabled) = 0;
    virtual void SetRunCaption(const std::string& caption) = 0;
    virtual void SetTextSpeedsFromDialog() = 0;
    virtual void SetGraphicSpeeds() = 0;
    virtual void SetOutlineSpeeds() = 0;
    virtual void ShowCurrentTool(int32_t tool) = 0;
    virtual void InstallTool(int32_t tool, bool forOutlines, int32_t outlinePassDepth) = 0;
    // The passes; each counts in sent what the library took and what the device took of it.
    virtual bool EngraveTexts(int32_t toolIndex, OutputCoordinates::DeviceOffset calibration,
                              PassItems& sent) = 0;
    virtual bool EngraveGraphic(OutputCoordinates::DeviceOffset calibration, PassItems& sent) = 0;
    virtual bool EngraveOutlines(OutputCoordinates::DeviceOffset calibration, PassItems& sent) = 0;
};

// The next immersion step of the outline passes: 0.8 mm deeper, the last one a tenth above the
// frame depth (2.0 mm: 0.8, 1.6, 1.9; 1.0 mm: 0.8, 0.9; 0.8 mm: 0.7).
int32_t NextOutlineDepth(int32_t outlinePassDepth, int32_t frameImmersionDepth);

// True when the last pass that ran went out whole and the job's end reached the device. A stop in a
// prompt or wait leaves it as it was. A pass goes out whole when its walk ends and the pause after it,
// which sends what the library still holds of it and then the pause itself (spindle off, head
// parked), reaches the device. A failure, of a pass, its pause or the job's end, is reported in the
// status line and the plotter error box; the wait after a failed pass says what the device took of it
// (all its items but not the pause, where only the pause failed) and offers Repeat, which sends the
// whole pass again, or Done.
//
// The report counts what the device took: of each pass its last attempt (a Repeat counts afresh),
// of the immersion steps of the outlines, which cut the same items again, the most. It is stopped when
// the operator stopped the run at a prompt, in a pass, or in a wait after which a pass was still to
// come (Done, or Cancel in the last wait, is the run's own end), and never when a pass failed. It says
// whether the device took every item but not the job's end.
// LastOutputComplete holds only for a run that sent all its passes whole with every segment and tag in
// scope and no text refused.
bool EngraveBasePlate(const EngraveRunOptions& options, const ToolUse& tools, EngraveRunHooks& hooks,
                      OutputPass::RunReport& report);
// The test plot; its result only says whether every pass and the job's end succeeded.
bool EngraveTestPlot(const EngraveRunOptions& options, EngraveRunHooks& hooks);

} // namespace EngraveProject
