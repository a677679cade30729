/*
 * Copies caption texts into a report through its interface, the title first and then the labels of
 * kReportLabels.
 */
#include "shell/LanguageReport.h"

#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace Language {

void SetReportCaptions(ReportDescription& report, std::string_view manufacturer) {
    if (const auto title = TextOf(kReportCaptionKey, Captions)) {
        report.SetCaption(*title);
        // An empty manufacturer still leaves the separator, so "Plates" becomes "Plates - ".
        report.SetLabelText("PageHeader", "lblSupportPlates", *title + " - " + std::string(manufacturer));
    }
    for (const ReportLabel& label : kReportLabels) {
        if (const auto text = TextOf(label.key, Captions)) {
            report.SetLabelText(label.section, label.label, *text);
        }
    }
}

} // namespace Language
