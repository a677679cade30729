#pragma once
// The rules of the print dialog frmPrintProject, without a window: the print layout, the state of
// its option controls and what each handler changes, the validation of its three text boxes, the
// output flags and preview the options give, and printing the base plate with the routine of the
// layout. frmPrintProject reads its controls into PrintDialogRules::controls, calls a handler and
// shows the controls again.

#include "data/DatabaseSettings.h"
#include "printing/PrintRoutines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace PrintProject {

enum PrintLayout : int32_t { kSheetLayout = 0, kEndlessLayout = 1, kStripLayout = 2 };
enum class SeparatorChoice { None, Last, All };

// The controls the rules set; names follow the dialog's controls.
struct PrintControls {
    bool chkPrintHighlightedSegments = false;
    bool chkPrintHighlightedSegmentsEnabled = false;
    bool chkPrintHighlightedTags = false;
    bool chkPrintHighlightedTagsEnabled = false;
    bool chkPrintHighlightedTexts = false;
    bool chkDrawFrames = false;
    bool chkDrawFramesEnabled = true;
    bool chkDrawFramesVisible = true;
    bool fraFramesVisible = false;
    bool chkDrawWithTextsOnly = true;
    bool chkDrawFramesOnly = false;
    SeparatorChoice separators = SeparatorChoice::None;
    bool chkMarked1 = false;
    bool chkMarked1Enabled = false;
    bool chkBold = false;
    bool chkBoldEnabled = false;
    bool optPoint = false; // else optLine
    bool stripTabVisible = false;
    bool fraNoOfCopiesVisible = true;
    bool fraLeftDistanceVisible = true;
    bool cmdOKEnabled = false;
    std::string txtNoOfCopies = "1";
    std::string txtLeftDistance;
    std::string txtScaleFactor;
};

// The print layout of the device type and the first label of the first segment.
int32_t PrintLayoutOf(const std::string& deviceType, const std::string& firstLabelType);
// The print layout of the current project and base plate.
int32_t CurrentPrintLayout();

// The status line while printing: the text and whether it is a warning.
using StatusSink = std::function<void(const std::string& text, bool isWarning)>;

// The printer settings tab of a device type; nullopt leaves the tab as it is.
std::optional<int32_t> PrinterSettingsTab(const std::string& deviceType);

class PrintDialogRules {
public:
    explicit PrintDialogRules(int32_t layout);

    int32_t layout;
    bool optionsReady = true;
    bool allSegments = true;
    bool allTags = true;
    bool allTexts = true;
    bool settingsFound = false;
    Database::PrintSettingsRecord printSettings;
    PrintControls controls;
    // What an option change redraws; empty: DrawPreview.
    std::function<void()> refresh;

    // The window caption with the current printer. A printer that no longer exists empties
    // CurrentPrinterName, names the device instead and shows "msg033" with the printer button's
    // caption (without "&").
    std::string ShowPrinterName(const std::string& printerButtonCaption);
    // settingsFound and printSettings from the user file for the first segment's element.
    void ReadPrintSettings();
    // Sets the controls from the layout, the selection and the stored settings (read before).
    void LoadPrintSettings(int32_t segmentCount, int32_t selectedSegments, int32_t selectedTags,
                           const std::string& printerName);

    // Handlers: the control's new value as the operator or code set it.
    void HighlightChanged(int32_t index, bool checked); // 0 segments, 1 tags, 2 texts
    void DrawFramesChanged(bool checked);
    void DrawFramesOnlyChanged(bool checked);
    void DrawWithTextsOnlyChanged(bool checked);
    void NoneSelected();
    void LastSelected();
    void AllSelected();
    void MarkedChanged(bool checked);
    void BoldChanged(bool checked);
    void LineSelected();
    void PointSelected();

    // Validation when a box loses the focus: false refuses the text (the focus stays, nothing
    // changes); true shows the formatted text and stores its value.
    bool LeaveLeftDistance(const std::string& text);
    bool LeaveNoOfCopies(const std::string& text);
    bool LeaveScaleFactor(const std::string& text);

    // The options the routines read.
    PrintOptions Options() const;
    // Sets OutputFlagTable from the options; for strips first the output rows.
    void SetOutputFlags() const;
    // Output rows and flags, then the preview through PrintPreview, then one pump step.
    void DrawPreview() const;

    // Chooses the printer of CurrentPrinterName and runs the routine of the layout; status shows the
    // message while printing. False when the printer has vanished ("msg102") or the routine failed
    // (the status line then says what failed and what was printed). A print to the end whose page cut
    // texts says how many and names the first, on the status line and in a box.
    bool PrintBasePlate(const StatusSink& status) const;
    // OK: nothing while printing; after a print to the end the settings are stored (not for sheets)
    // and the answer is true, the dialog closes, unless the page cut texts: the dialog stays open with
    // its status line saying so.
    bool Ok(const StatusSink& status);
    // Cancel: while printing it requests the stop and answers false; otherwise true, the dialog closes.
    bool Cancel(const StatusSink& status) const;

private:
    void Refresh() const;
    void CheckHighlightOptions(int32_t index);
};

} // namespace PrintProject
