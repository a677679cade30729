/*
 * Holds the state behind the print dialog and turns it into a preview, output flags and a print
 * run. Change handlers update the mirrored controls and printSettings together and then redraw,
 * unless optionsReady is off, which lets several changes share one redraw. ReadPrintSettings has
 * to come before LoadPrintSettings, which shows what was read. The Leave methods take over a
 * field's text only when it is valid. Ok prints through PrintBasePlate and then stores the
 * settings, while Cancel during a run only requests a stop through the shared output flags.
 */
#include "printing/PrintDialogRules.h"

#include "model/DeviceTypes.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "platform/printer/Printers.h"
#include "platform/pump/Pump.h"
#include "printing/PrintPreview.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <cmath>
#include <limits>

namespace PrintProject {

namespace {

// Both limits are themselves accepted by LeaveScaleFactor.
constexpr double kSmallestScale = 0.5;
constexpr double kLargestScale = 2.0;

// A value x 1000 rounded, refused when it leaves int32.
std::optional<int32_t> Thousandths(double value) {
    const double scaled = std::nearbyint(value * 1000);
    // Written as a negated comparison so that NaN, which compares false, is refused as well. 12.3
    // gives 12300, while 2200000 would give 2200000000 and is refused.
    if (!(std::abs(scaled) <= std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<int32_t>(scaled);
}

std::string MessageText(std::string_view key) {
    std::string text;
    MessageTexts.Lookup(key, text);
    return text;
}

// The words for the texts the page cut: how many, and where the first stands.
std::string CutTextsNote(const PrintEnd& end) {
    return Messages::TextWith("msgPrintCutTexts", std::to_string(end.cutTexts)) + " " +
           Messages::TextWith("msgPrintCutFirst", project::MarkingPlaceText(end.firstCut));
}

// Null when the plate has no segment or its first segment no label; callers have to handle that.
const LabelRecord* FirstLabelOfPlate() {
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    if (plate.Segments.empty() || plate.Segments[0].Labels.empty()) {
        return nullptr;
    }
    return &plate.Segments[0].Labels[0];
}

} // namespace

// Without a label the type is empty, so an endless printer then gets the endless layout.
int32_t CurrentPrintLayout() {
    const LabelRecord* label = FirstLabelOfPlate();
    return PrintLayoutOf(DeviceState.CurrentDeviceType, label != nullptr ? label->LabelType : std::string());
}

// The label type matters only on the endless printer: "Strip" on "Printer A4" still gives the
// sheet layout.
int32_t PrintLayoutOf(const std::string& deviceType, const std::string& firstLabelType) {
    if (deviceType != "Printer Endless") {
        return kSheetLayout;
    }
    return firstLabelType == "Strip" ? kStripLayout : kEndlessLayout;
}

std::optional<int32_t> PrinterSettingsTab(const std::string& deviceType) {
    if (deviceType == "Printer A4") {
        return 0;
    }
    if (deviceType == "Printer A3") {
        return 1;
    }
    if (deviceType == "Printer Endless") {
        return 2;
    }
    return std::nullopt;
}

PrintDialogRules::PrintDialogRules(int32_t printLayout) : layout(printLayout) {}

// A refresh callback replaces the drawing entirely; DrawPreview runs only when none is set.
void PrintDialogRules::Refresh() const {
    if (refresh) {
        refresh();
    } else {
        DrawPreview();
    }
}

void PrintDialogRules::LoadPrintSettings(int32_t segmentCount, int32_t selectedSegments, int32_t selectedTags,
                                         const std::string& printerName) {
    controls.chkPrintHighlightedTagsEnabled = selectedTags > 0;
    controls.chkPrintHighlightedSegmentsEnabled = segmentCount > 1 && selectedSegments > 0;
    controls.stripTabVisible = layout == kStripLayout;
    controls.chkDrawFramesVisible = layout == kSheetLayout;
    controls.fraNoOfCopiesVisible = layout != kEndlessLayout;
    controls.fraLeftDistanceVisible = layout != kSheetLayout;
    if (layout != kSheetLayout) {
        // Stored in micrometres and shown in millimetres with one decimal: 12500 appears as 12.5.
        controls.txtLeftDistance = NumberText::Format(printSettings.LeftDistance / 1000.0, 1);
    }
    if (layout == kStripLayout) {
        // While this is off, the Last, All, Marked, Point and Line handlers change state without
        // redrawing.
        optionsReady = false;
        switch (printSettings.PrintMode) {
        case 0:
            NoneSelected();
            break;
        case 1:
            LastSelected();
            break;
        case 2:
            AllSelected();
            break;
        case 4:
            // Must come before LastSelected, which reads chkMarked1 to choose between modes 4 and
            // 1; in the other order the loaded mode 4 would become 1. The same holds for 8 and 2
            // below.
            MarkedChanged(true);
            LastSelected();
            break;
        case 8:
            MarkedChanged(true);
            AllSelected();
            break;
        default:
            break;
        }
        if (printSettings.PrintStyle == 1) {
            PointSelected();
        } else if (printSettings.PrintStyle == 0) {
            LineSelected();
        }
        optionsReady = true;
        // Runs after the switch because NoneSelected clears PrintLastBold: for mode 0 the box
        // therefore ends up unchecked whatever was stored.
        BoldChanged(printSettings.PrintLastBold);
        controls.txtScaleFactor = NumberText::Format(printSettings.ScaleFactor / 1000.0, 3);
    }
    controls.cmdOKEnabled = !printerName.empty();
}

// The index is 0 for segments, 1 for tags and 2 for texts. It is used unchecked, so callers must
// stay within that range.
void PrintDialogRules::HighlightChanged(int32_t index, bool checked) {
    bool* boxes[] = {&controls.chkPrintHighlightedSegments, &controls.chkPrintHighlightedTags,
                     &controls.chkPrintHighlightedTexts};
    *boxes[index] = checked;
    CheckHighlightOptions(index);
}

void PrintDialogRules::CheckHighlightOptions(int32_t index) {
    // Checking one box unchecks the one checked before: at most one stays checked.
    bool* boxes[] = {&controls.chkPrintHighlightedSegments, &controls.chkPrintHighlightedTags,
                     &controls.chkPrintHighlightedTexts};
    if (*boxes[index]) {
        for (int32_t other = 0; other < 3; ++other) {
            if (other != index) {
                *boxes[other] = false;
            }
        }
    }
    // The all flags are the inverse of the boxes: checking only the tags box gives allTags false
    // and the other two true.
    allSegments = !controls.chkPrintHighlightedSegments;
    allTags = !controls.chkPrintHighlightedTags;
    allTexts = !controls.chkPrintHighlightedTexts;
    if (allTexts) {
        controls.chkDrawFramesEnabled = true;
    } else {
        // Frames are not offered while only highlighted texts print, so a checked frames box is
        // cleared here. optionsReady is held off meanwhile to leave a single redraw at the end,
        // then put back to its former value, which may itself be off.
        if (controls.chkDrawFrames) {
            const bool ready = optionsReady;
            optionsReady = false;
            DrawFramesChanged(false);
            optionsReady = ready;
        }
        controls.chkDrawFramesEnabled = false;
    }
    Refresh();
}

void PrintDialogRules::DrawFramesChanged(bool checked) {
    controls.chkDrawFrames = checked;
    controls.fraFramesVisible = checked;
    // Frames only makes no sense without frames, so the choice falls back to printing with texts.
    if (!checked && controls.chkDrawFramesOnly) {
        controls.chkDrawFramesOnly = false;
        controls.chkDrawWithTextsOnly = true;
    }
    if (optionsReady) {
        Refresh();
    }
}

// Keeps this box and chkDrawWithTextsOnly opposite, but only when optionsReady is on; otherwise
// the partner keeps its state.
void PrintDialogRules::DrawFramesOnlyChanged(bool checked) {
    controls.chkDrawFramesOnly = checked;
    if (!optionsReady) {
        return;
    }
    controls.chkDrawWithTextsOnly = !checked;
    Refresh();
}

void PrintDialogRules::DrawWithTextsOnlyChanged(bool checked) {
    controls.chkDrawWithTextsOnly = checked;
    if (!optionsReady) {
        return;
    }
    controls.chkDrawFramesOnly = !checked;
    Refresh();
}

// Bold and marked only qualify a separator, so choosing none clears and disables both. Unlike its
// siblings, this handler switches optionsReady on and redraws unconditionally.
void PrintDialogRules::NoneSelected() {
    controls.separators = SeparatorChoice::None;
    printSettings.PrintMode = 0;
    controls.chkBold = false;
    controls.chkBoldEnabled = false;
    printSettings.PrintLastBold = false;
    controls.chkMarked1 = false;
    controls.chkMarked1Enabled = false;
    optionsReady = true;
    Refresh();
}

void PrintDialogRules::LastSelected() {
    controls.separators = SeparatorChoice::Last;
    // The mode combines the choice with the marked box: 1 is last, 4 is last with marked.
    printSettings.PrintMode = controls.chkMarked1 ? 4 : 1;
    controls.chkBoldEnabled = true;
    controls.chkMarked1Enabled = true;
    if (optionsReady) {
        Refresh();
    }
}

void PrintDialogRules::AllSelected() {
    controls.separators = SeparatorChoice::All;
    // Likewise 2 is all and 8 is all with marked.
    printSettings.PrintMode = controls.chkMarked1 ? 8 : 2;
    controls.chkBoldEnabled = true;
    controls.chkMarked1Enabled = true;
    if (optionsReady) {
        Refresh();
    }
}

void PrintDialogRules::MarkedChanged(bool checked) {
    controls.chkMarked1 = checked;
    if (!optionsReady) {
        return;
    }
    // With no separators chosen, PrintMode stays as it is.
    if (controls.separators == SeparatorChoice::Last) {
        printSettings.PrintMode = checked ? 4 : 1;
    } else if (controls.separators == SeparatorChoice::All) {
        printSettings.PrintMode = checked ? 8 : 2;
    }
    Refresh();
}

// Needs no redraw, since DrawPreview does not use the bold setting.
void PrintDialogRules::BoldChanged(bool checked) {
    controls.chkBold = checked;
    printSettings.PrintLastBold = checked;
}

void PrintDialogRules::LineSelected() {
    controls.optPoint = false;
    printSettings.PrintStyle = 0;
    if (optionsReady) {
        Refresh();
    }
}

void PrintDialogRules::PointSelected() {
    controls.optPoint = true;
    printSettings.PrintStyle = 1;
    if (optionsReady) {
        Refresh();
    }
}

bool PrintDialogRules::LeaveLeftDistance(const std::string& text) {
    const std::optional<double> value = NumberText::Parse(text);
    if (!value) {
        return false;
    }
    const std::string shown = NumberText::Format(*value, 1);
    // The stored value is taken from the rounded text, so field and setting agree: 12.34 is shown
    // as 12.3 and stored as 12300. Refused input leaves both unchanged.
    const std::optional<int32_t> micrometres = Thousandths(NumberText::Parse(shown).value_or(*value));
    if (!micrometres) {
        return false;
    }
    controls.txtLeftDistance = shown;
    printSettings.LeftDistance = *micrometres;
    return true;
}

bool PrintDialogRules::LeaveNoOfCopies(const std::string& text) {
    const std::optional<double> value = NumberText::Parse(text);
    if (!value) {
        return false;
    }
    // Rounds first and checks afterwards: 2.6 becomes 3 copies, while 0.4 becomes 0 and is
    // refused. The upper limit is 32767.
    const double copies = std::nearbyint(*value);
    if (copies < 1 || copies > std::numeric_limits<int16_t>::max()) {
        return false;
    }
    controls.txtNoOfCopies = std::to_string(static_cast<int32_t>(copies));
    return true;
}

bool PrintDialogRules::LeaveScaleFactor(const std::string& text) {
    const std::optional<double> value = NumberText::Parse(text);
    if (!value || *value < kSmallestScale || *value > kLargestScale) {
        return false;
    }
    const std::string shown = NumberText::Format(*value, 3);
    controls.txtScaleFactor = shown;
    // Again derived from the shown text: 1.2346 is shown as 1.235 and stored as 1235. The range
    // check above keeps the value far below overflow, so the fallback of 1000 is not reached.
    printSettings.ScaleFactor = Thousandths(NumberText::Parse(shown).value_or(*value)).value_or(1000);
    return true;
}

// Takes a snapshot for one print run. Left distance and scale factor travel as the texts shown,
// whereas the margins come straight from printSettings.
PrintOptions PrintDialogRules::Options() const {
    PrintOptions options;
    options.allSegments = allSegments;
    options.allTags = allTags;
    options.allTexts = allTexts;
    options.drawFrames = controls.chkDrawFrames;
    options.drawFramesOnly = controls.chkDrawFramesOnly;
    options.leftDistanceText = controls.txtLeftDistance;
    options.scaleFactorText = controls.txtScaleFactor;
    options.separatorsAsLines = !controls.optPoint;
    options.lastBold = controls.chkBold;
    options.marginLeft = printSettings.MarginLeft;
    options.marginTop = printSettings.MarginTop;
    return options;
}

void PrintDialogRules::SetOutputFlags() const {
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    for (size_t s = 0; s < plate.Segments.size(); ++s) {
        const SegmentRecord& segment = plate.Segments[s];
        const auto index = static_cast<int32_t>(s);
        // A segment without an element is passed over, and its flags stay as they were.
        if (segment.ElementName.empty()) {
            continue;
        }
        // When only highlighted segments print, the others have their flags cleared, so nothing
        // set for an earlier choice remains.
        if (!allSegments && segment.Selected == 0) {
            OutputFlags::ClearOutputFlags(index);
            continue;
        }
        switch (layout) {
        case kSheetLayout:
            // Frames only drops the component flags before setting the frame flags; the other
            // branch sets the components and either adds frames or clears the outlines left from
            // before.
            if (controls.chkDrawFramesOnly) {
                OutputFlags::ClearComponentFlags(index);
                OutputFlags::SetFrameFlags(index, allTags, true);
            } else {
                OutputFlags::SetComponentFlags(index, allTags, allTexts);
                if (controls.chkDrawFrames) {
                    OutputFlags::SetFrameFlags(index, allTags, false);
                } else {
                    OutputFlags::ClearOutlineFlags(index);
                }
            }
            break;
        case kEndlessLayout:
            OutputFlags::SetComponentFlags(index, allTags, allTexts);
            break;
        default:
            // On a strip, whole output needs both allTags and allTexts, so highlighting either one
            // narrows it.
            OutputFlags::SetTagFlags(index, allTags && allTexts, controls.separators == SeparatorChoice::Last,
                                     controls.chkMarked1, controls.separators == SeparatorChoice::All);
            break;
        }
    }
}

void PrintDialogRules::DrawPreview() const {
    if (layout == kStripLayout) {
        Common::BuildOutputRows(true, allTags, !controls.chkMarked1);
    }
    SetOutputFlags();
    // Strip and endless layouts share the endless preview; other device types get the sheet
    // preview.
    if (CurrentProjectRecord().DeviceType == "Printer Endless") {
        Preview().ShowEndlessOutput(allTexts, controls.optPoint);
        Preview().ShowEndlessMarkingOutput();
    } else {
        Preview().ShowSheetOutput();
        Preview().ShowSheetMarkingOutput();
    }
    Pump::DoEvents(Pump::Purpose::Redraw);
}

bool PrintDialogRules::PrintBasePlate(const StatusSink& status) const {
    Printer::PrinterSet& printers = Printer::Printers();
    const std::string& printerName = DeviceState.CurrentPrinterName;
    // The stored name may belong to a printer that is no longer installed, so it is looked up
    // before anything starts.
    if (printers.Find(printerName) == nullptr) {
        Messages::ShowMessage("msg102");
        return false;
    }
    printers.SetCurrent(printerName);
    if (status) {
        status(MessageText("msg093") + " " + printerName, true);
    }
    bool result = false;
    {
        // While this is set, Ok refuses a second run and Cancel only asks for a stop. Clearing the
        // stop request here keeps an earlier one from ending this run.
        OutputRunning = true;
        OutputStopRequested = false;
        // The running state and the copies end however the routine ends: an error that escapes it
        // leaves a dialog whose OK, Cancel and Escape still serve the operator.
        struct RunningState {
            Printer::PrinterSet& printers;
            ~RunningState() {
                // Errors are swallowed because an exception leaving a destructor would terminate
                // the program.
                Messages::IgnoreErrors([this] { printers.Doc().SetCopies(1); });
                OutputRunning = false;
                OutputStopRequested = false;
            }
        } running{printers};
        const PrintOptions options = Options();
        // LeaveNoOfCopies writes only whole numbers from 1 to 32767 into this field, which stoi
        // can read.
        const int32_t copies = std::stoi(controls.txtNoOfCopies);
        switch (layout) {
        case kSheetLayout:
            printers.Doc().SetCopies(copies);
            result = PrintSheet(options);
            break;
        case kEndlessLayout: {
            // The copies field is hidden for this layout, so the count is fixed at one.
            printers.Doc().SetCopies(1);
            const LabelRecord* label = FirstLabelOfPlate();
            // The first label decides for the whole plate; without a label the plain endless
            // routine runs.
            const bool container =
                label != nullptr && (label->LabelType == "EndlessContainer" || label->HasLayout != 0);
            result = container ? PrintEndlessContainer(options) : PrintEndless(options);
            break;
        }
        default:
            printers.Doc().SetCopies(copies);
            result = PrintStrip(options);
            break;
        }
    }
    // Read after the block above has closed, so the running state has already ended when a message
    // box appears.
    const PrintEnd& end = LastPrintEnd();
    if (!end.failure.empty() && status) {
        // The box is gone once it was answered: the status line keeps what failed and what went out.
        const std::string printed =
            end.documents == 0 ? MessageText("msgPrintedNothing")
                               : Messages::TextWith("msgPrintedBefore", std::to_string(end.documents));
        // The sentence ends once, also after a printer's reason that ends with its own full stop.
        std::string failure = end.failure;
        if (failure.ends_with('.')) {
            failure.pop_back();
        }
        status(Messages::TextWith("msgPrintFailed", failure) + " " + printed, true);
    }
    if (result && end.cutTexts > 0) {
        // Produced anyway, printed as the plot draws them: the operator learns which did not go
        // whole onto the page, once in a box and on the status line that stays.
        const std::string cut = CutTextsNote(end);
        if (status) {
            status(cut, true);
        }
        Messages::ShowProblem(cut, {});
    }
    return result;
}

// Builds the dialog's title. If the chosen printer is not found, the name is cleared, OK is
// disabled, a message points to the printer button, and the title shows the device name instead.
std::string PrintDialogRules::ShowPrinterName(const std::string& printerButtonCaption) {
    std::string caption;
    Captions.Lookup("frmPrintProject", caption);
    if (Printer::Printers().Find(DeviceState.CurrentPrinterName) != nullptr) {
        return caption + " " + DeviceState.CurrentPrinterName;
    }
    DeviceState.CurrentPrinterName.clear();
    controls.cmdOKEnabled = false;
    std::string button = printerButtonCaption;
    // Removes the shortcut marker, so "&Printer" reads "Printer" in the message.
    std::erase(button, '&');
    Messages::ShowMessageWith("msg033", button);
    return caption + " " + DeviceState.CurrentDeviceName;
}

// Settings are looked up by device type and the first segment's element; a plate without segments
// asks with an empty name.
void PrintDialogRules::ReadPrintSettings() {
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    const std::string element = plate.Segments.empty() ? std::string() : plate.Segments[0].ElementName;
    settingsFound = Database::GetPrintSettings(DeviceState.CurrentDeviceType, element, layout == kSheetLayout,
                                               printSettings);
}

// Returns true when the dialog may close. A refused or failed print returns before the settings
// are saved.
bool PrintDialogRules::Ok(const StatusSink& status) {
    if (OutputRunning || !PrintBasePlate(status)) {
        return false;
    }
    // Sheet settings are not stored from here. at(0) throws on a plate without segments rather
    // than reading past the end.
    if (layout != kSheetLayout) {
        Database::SavePrintSettings(CurrentBasePlateRecord().Segments.at(0).ElementName, settingsFound,
                                    printSettings);
        // The settings are now stored, so another Ok from the same open dialog reports them as
        // found.
        settingsFound = true;
    }
    // A print whose page cut texts keeps its dialog, whose status line names them.
    return LastPrintEnd().cutTexts == 0;
}

// True lets the dialog close. During a run it stays open, the stop is only requested, and the
// status text is emptied.
bool PrintDialogRules::Cancel(const StatusSink& status) const {
    if (!OutputRunning) {
        return true;
    }
    OutputStopRequested = true;
    if (status) {
        status("", false);
    }
    return false;
}

} // namespace PrintProject
