/*
 * Chooses the warnings of two status panels: panel 0 tells whether the texts and the font height
 * fit, panel 1 whether there are more texts than selected tags. Both end in ShowStatusWarning,
 * which writes the panel; an empty text without an arrow clears it.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/DeviceClasses.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"

#include <filesystem>
#include <system_error>

namespace MarkingEditorRules {

namespace {

// The search goes on behind the inserted text, so a star inside insert is not replaced again,
// which would never end. "a * b" with "12" becomes "a 12 b".
std::string ReplacedStars(std::string text, const std::string& insert) {
    for (size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + insert.size()))
        text.replace(at, 1, insert);
    return text;
}

} // namespace

void MarkingEditor::ShowStatusWarning(const std::string& text, bool showArrow, int32_t barIndex) {
    // Any text for panel 0 takes back the unfit mark, so ShowFitWarning sets the mark only after
    // its call here.
    if (barIndex == 0)
        unfitWarningShown = false;
    Messages::IgnoreErrors([&] {
        StatusPanel& panel = sbrWarnings.at(static_cast<size_t>(barIndex));
        panel.text = text;
        std::error_code error;
        panel.arrow = showArrow && std::filesystem::is_regular_file(redArrowIcon, error);
    });
}

void MarkingEditor::ShowFitWarning(bool allFit) {
    if (!allFit) {
        ShowStatusWarning(MessageText("msg084"), true, 0);
        unfitWarningShown = true;
        return;
    }
    // Radial marking is measured against the height limit. Otherwise rotations 0 and 1800 take the
    // height limit and other rotations the width limit.
    int32_t limit = working.fontLimits.HeightAscDesc;
    int32_t height = WorkingRadialMarkingFormat.FontHeight;
    if (RadialMarkingMode == FlagFalse) {
        const int32_t rotation = WorkingMarkingFormat.Rotation;
        limit = rotation == 0 || rotation == 1800 ? working.fontLimits.HeightAscDesc
                                                  : working.fontLimits.WidthAscDesc;
        height = WorkingMarkingFormat.FontHeight;
    }
    if (height <= limit) {
        ShowStatusWarning("", false, 0);
        return;
    }
    // No listed height leaves room for ascenders and descenders: there is no "at most" to name.
    if (limit <= 0) {
        ShowStatusWarning(MessageText("msgAscDescNoRoom"), true, 0);
        return;
    }
    const bool plotter = Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Plotter);
    const std::string value = working.numbers.Tenths(limit) + " " + CaptionText("lblMillimeter");
    ShowStatusWarning(ReplacedStars(MessageText(plotter ? "msg066" : "msg067"), value), true, 0);
}

void MarkingEditor::ShowTagCountWarning() {
    Messages::IgnoreErrors([&] {
        const int32_t texts = grid.fgdPreview.Rows() - 1;
        // Row 0 is the header, so 11 rows mean 10 texts. With 10 or more tags selected the panel
        // is cleared and the label type is not read.
        if (texts <= SelectedTagCount) {
            ShowStatusWarning("", false, 1);
            return;
        }
        const std::string& type = CurrentBasePlateRecord()
                                      .Segments.at(static_cast<size_t>(CurrentSegment))
                                      .Labels.at(static_cast<size_t>(CurrentLabel))
                                      .LabelType;
        std::string key = "msg070";
        // An endless label with addOption gets no warning while the resulting count stays within
        // MaxEndlessTags, and msg071 beyond it. Without addOption, and for Strip, the key stays
        // msg070.
        if (type == "Endless" || type == "EndlessContainer") {
            if (apply.addOption && GetResultingTagCount(grid.fgdPreview.Rows()) <= MaxEndlessTags) {
                ShowStatusWarning("", false, 1);
                return;
            }
            if (apply.addOption)
                key = "msg071";
        } else if (type != "Strip" && apply.addOption) {
            key = SelectionCursor >= texts && apply.continueOnNextBasePlates ? "msg145" : "msg072";
        }
        // Only an edit writes the texts the selection takes; otherwise Apply writes none (msg073).
        if (key == "msg070" && !editOption) {
            ShowStatusWarning(
                ReplacedStars(MessageText("msgTextsNotWritten"), std::to_string(SelectedTagCount)), true, 1);
            return;
        }
        ShowStatusWarning(MessageText(key), true, 1);
    });
}

} // namespace MarkingEditorRules
