#pragma once
// The texts of the support-plate report rptSupportPlates. The report is described to the translation
// by a small interface that the report implements: its window caption, and the labels of its sections,
// both found by name.

#include <array>
#include <string>
#include <string_view>

namespace Language {

// The key of the report's caption and of its page-header title (label lblSupportPlates).
inline constexpr std::string_view kReportCaptionKey = "rptSupportPlates";

// A label of the report that takes the text of a key.
struct ReportLabel {
    std::string_view section;
    std::string_view label;
    std::string_view key;
};
inline constexpr std::array<ReportLabel, 4> kReportLabels = {
    ReportLabel{"PageHeader", "lblID", "lblID"},
    ReportLabel{"PageHeader", "lblSupportPlate", "lblSupportPlate"},
    ReportLabel{"cmdManufacturer_Header", "lblElement", "lblElement"},
    ReportLabel{"PageFooter", "lblPage", "lblPage"},
};

class ReportDescription {
public:
    virtual ~ReportDescription() = default;
    // The caption of the report's window.
    virtual void SetCaption(const std::string& text) = 0;
    // Sets the text of the label of that section ("PageHeader", "cmdManufacturer_Header",
    // "PageFooter", ...); false, and nothing changed, when the section or the label is missing.
    virtual bool SetLabelText(std::string_view section, std::string_view label, const std::string& text) = 0;
};

// The caption and the labels of the report from Captions; the page header's title is followed by " - "
// and manufacturer, the current text of the support-plate finder's manufacturer box. A missing key
// leaves its text as designed. Run when the report starts, before it is shown.
void SetReportCaptions(ReportDescription& report, std::string_view manufacturer);

} // namespace Language
