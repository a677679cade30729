#pragma once
// The plot run of the plot dialog: makes sure a device is chosen and open, checks its fixtures,
// reads the device type's calibration, then draws the texts pen place by pen place and the
// graphics with the graphic pen, and always puts the pen away and switches the underline off.

#include "output/plot/OutputPass.h"

#include <cstdint>
#include <string>

namespace PlotRun {

// What the plot dialog holds for a run; it keeps them current while the run goes on.
struct Settings {
    OutputPass::Options Pass;    // the options the passes read, the pen places among them
    bool PreparePen = false;     // chkPreparePen
    int32_t PlotterSpeed = 0;    // cmbPlotterSpeed's number, sent with Pass.FixedSpeed
    int32_t GraphicSpeed = 0;    // cmbGraphicSpeed's number
    bool GraphicsToPlot = false; // shapes or separators are in scope
    int32_t GraphicPlace = 0;    // the place of the graphic pen, 0 to 3
    bool GraphicPenOnly = false; // the graphic pen draws no text
    bool AllTags = true;         // the highlighted-tags box is unchecked
};

// The dialog's side of the run.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual void ShowStatus(const std::string& text, bool withArrow) = 0;
    // The fixture check with its question (FixtureCheck::CheckFixtures).
    virtual bool CheckFixtures(bool ask) = 0;
};

// True for the plotters that change their pens and may report fixture codes (A3, A4).
bool ChangesPens(int32_t typeCode);
// The fixtures of the chosen device are checked: recognition is not switched off and the device is
// such a plotter that reports fixture codes.
bool ChecksFixtures();

// The run; true when every pass went through its items. Sets LastOutputComplete (every pass went
// through, all segments and tags in scope, no text refused) and LastOutputBasePlate; while it runs,
// OutputRunning is set and a Cancel sets OutputStopRequested. The report counts what the passes sent,
// of a failed run what the device had taken of it, and of any run what the device had taken when the
// passes ended; it says whether a stop or a failure ended the run.
bool PlotBasePlate(const Settings& settings, Dialog& dialog, OutputPass::RunReport& report);

} // namespace PlotRun
