/*
 * Assigns shared fonts to report controls by walking a fixed table and calling the caller's setter
 * for each row.
 */
#include "shell/FontsReport.h"

#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"

namespace Fonts {

namespace {

struct ReportFontRule {
    std::string_view section;
    std::string_view control;
    // An address, not a copy: the report gets the font as it stands at the call, so the fonts are
    // loaded before.
    const UserInterfaceFont* font;
};

constexpr ReportFontRule ReportFontRules[] = {
    {"PageHeader", "lblSupportPlates", &FontBold11},
    {"PageHeader", "lblID", &FontBold9},
    {"PageHeader", "lblSupportPlate", &FontBold9},
    {"cmdSupportPlates_Header", "txtFixtureID", &FontBold9},
    {"cmdSupportPlates_Header", "txtSupportPlateName", &FontRegular9},
    {"cmdManufacturer_Header", "lblElement", &FontBold9},
    {"cmdManufacturer_Header", "txtElement", &FontRegular9},
    {"cmdElements_Detail", "txtItemNo", &FontRegular9},
    {"PageFooter", "lblPage", &FontRegular9},
    {"PageFooter", "lblPageNr", &FontRegular9},
};

} // namespace

void InitReportFonts(const ReportFontSetter& setFont) {
    // The guard is inside the loop, so a setter that throws costs one control its font and the
    // remaining rows still run.
    for (const ReportFontRule& rule : ReportFontRules)
        Messages::IgnoreErrors([&] { setFont(rule.section, rule.control, rule.font->font); });
}

} // namespace Fonts
