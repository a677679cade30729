/*
 * Turns rows of plates, manufacturers and elements into pages of placed items and sends these to a
 * printer. The constructor fills label texts and fonts, keyed by section and control name, before
 * the translation and the font setup replace them, so a control must be in kControls to be found.
 * Layout reads these maps and the rows without changing them. Print has Layout compute the pages
 * for the printer's height and then draws them item by item.
 */
#include "printing/SupportPlateReport.h"

#include "platform/printer/PrintDoc.h"
#include "shell/FontsReport.h"

#include <stdexcept>

namespace SupportPlates {

namespace {

// The design of the sections, twips.
constexpr double kLeft = 1134;
// At 1440 twips to the inch, 2268 twips are 4 cm and 4536 twips are 8 cm.
constexpr double kNameColumn = 2268;
constexpr double kElementColumn = 4536;
constexpr double kRight = 10773;
constexpr double kTop = 850;
constexpr double kHeaderHeight = 1134;
constexpr double kLine = 300;
constexpr double kFooterHeight = 850;

// The design's labels and fields, by section and name; the translation sets the labels' texts.
const std::vector<std::pair<std::string, std::string>> kControls = {
    {"PageHeader", "lblSupportPlates"},
    {"PageHeader", "lblID"},
    {"PageHeader", "lblSupportPlate"},
    {"cmdSupportPlates_Header", "txtFixtureID"},
    {"cmdSupportPlates_Header", "txtSupportPlateName"},
    {"cmdManufacturer_Header", "txtElement"},
    {"cmdManufacturer_Header", "lblElement"},
    {"cmdElements_Detail", "txtItemNo"},
    {"PageFooter", "lblPage"},
    {"PageFooter", "lblPageNr"},
};

} // namespace

rptSupportPlates::rptSupportPlates(std::vector<ReportPlate> rows, const std::string& manufacturer)
    : rows_(std::move(rows)) {
    // Both maps must be filled before the two calls below, since SetLabelText and the font setter
    // only change entries that exist. Until a text is set, a label shows its own name.
    for (const auto& [section, control] : kControls) {
        fonts_[{section, control}] = QFont("DejaVu Sans", 9);
        if (control.starts_with("lbl")) {
            labels_[{section, control}] = control;
        }
    }
    // A placeholder that Layout replaces in each page's copy of the label; a text set later
    // without %p is printed as it stands.
    labels_[{"PageFooter", "lblPageNr"}] = "%p";
    Language::SetReportCaptions(*this, manufacturer);
    Fonts::InitReportFonts([this](std::string_view section, std::string_view control, const QFont& font) {
        const auto found = fonts_.find({std::string(section), std::string(control)});
        if (found == fonts_.end()) {
            throw std::out_of_range("no control " + std::string(control));
        }
        found->second = font;
    });
}

bool rptSupportPlates::SetLabelText(std::string_view section, std::string_view label,
                                    const std::string& text) {
    const auto found = labels_.find({std::string(section), std::string(label)});
    if (found == labels_.end()) {
        return false;
    }
    found->second = text;
    return true;
}

ReportItem rptSupportPlates::Label(const std::string& section, const std::string& control, double x,
                                   double y) const {
    // Throws std::out_of_range for a control without a label text, as Field does for one without a
    // font.
    return Field(section, control, x, y, labels_.at({section, control}));
}

ReportItem rptSupportPlates::Field(const std::string& section, const std::string& control, double x, double y,
                                   const std::string& text) const {
    ReportItem item;
    item.section = section;
    item.control = control;
    item.x = x;
    item.y = y;
    item.text = text;
    item.font = fonts_.at({section, control});
    return item;
}

std::vector<ReportPage> rptSupportPlates::Layout(double pageHeight) const {
    std::vector<ReportPage> pages;
    double y = 0;
    // For a height of 16838 the rows start at 850 + 1134 = 1984 and must end by 16838 - 850 =
    // 15988.
    const double bottom = pageHeight - kFooterHeight;
    const auto newPage = [&] {
        pages.emplace_back();
        ReportPage& page = pages.back();
        page.push_back(Label("PageHeader", "lblSupportPlates", kLeft, kTop));
        page.push_back(Label("PageHeader", "lblID", kLeft, kTop + 450));
        page.push_back(Label("PageHeader", "lblSupportPlate", kNameColumn, kTop + 450));
        y = kTop + kHeaderHeight;
    };
    const auto room = [&](double height) {
        if (pages.empty() || y + height > bottom) {
            newPage();
        }
    };
    for (const ReportPlate& plate : rows_) {
        room(2 * kLine);
        pages.back().push_back(
            Field("cmdSupportPlates_Header", "txtFixtureID", kLeft, y, std::to_string(plate.fixtureId)));
        pages.back().push_back(
            Field("cmdSupportPlates_Header", "txtSupportPlateName", kNameColumn, y, plate.name));
        // Built by hand because Field would look for a font, and lnLine4 has no entry in fonts_.
        ReportItem rule;
        rule.section = "cmdSupportPlates_Header";
        rule.control = "lnLine4";
        rule.rule = true;
        rule.x = kLeft;
        rule.x2 = kRight;
        rule.y = y + kLine - 40;
        pages.back().push_back(rule);
        y += kLine;
        for (const ReportManufacturer& manufacturer : plate.manufacturers) {
            // Asks for two lines, so that a manufacturer's name does not end a page with its first
            // element on the next. With the bottom at 15988, a y of 15400 would reach 16000 and so
            // opens a new page.
            room(2 * kLine);
            pages.back().push_back(
                Field("cmdManufacturer_Header", "txtElement", kNameColumn, y, manufacturer.name));
            pages.back().push_back(Label("cmdManufacturer_Header", "lblElement", kElementColumn, y));
            y += kLine;
            for (const std::string& element : manufacturer.elements) {
                room(kLine);
                pages.back().push_back(Field("cmdElements_Detail", "txtItemNo", kElementColumn, y, element));
                y += kLine;
            }
        }
        y += kLine / 2;
    }
    // Without rows the report is still one page, with its header and footer.
    if (pages.empty()) {
        newPage();
    }
    // The footers come last, in a pass of their own, when the page breaks are settled.
    for (size_t p = 0; p < pages.size(); ++p) {
        const double footer = pageHeight - kFooterHeight + 200;
        ReportItem rule;
        rule.section = "PageFooter";
        rule.control = "Linie19";
        rule.rule = true;
        rule.x = kLeft;
        rule.x2 = kRight;
        rule.y = footer - 60;
        pages[p].push_back(rule);
        pages[p].push_back(Label("PageFooter", "lblPage", kRight - 1400, footer));
        ReportItem number = Label("PageFooter", "lblPageNr", kRight - 400, footer);
        const size_t marker = number.text.find("%p");
        if (marker != std::string::npos) {
            number.text.replace(marker, 2, std::to_string(p + 1));
        }
        pages[p].push_back(number);
    }
    return pages;
}

void rptSupportPlates::Print(Printer::PrintDoc& doc) const {
    // The orientation is set before Height() is asked, so that the layout is made for the portrait
    // page.
    doc.SetOrientation(Printer::kPortrait);
    const std::vector<ReportPage> pages = Layout(doc.Height());
    for (size_t p = 0; p < pages.size(); ++p) {
        // Breaks stand between pages only: three pages take two calls.
        if (p > 0) {
            doc.NewPage();
        }
        for (const ReportItem& item : pages[p]) {
            if (item.rule) {
                doc.SetDrawWidth(1);
                doc.Line(item.x, item.y, item.x2, item.y);
                continue;
            }
            doc.SetFontName(item.font.family().toStdString());
            // Qt gives -1 as the point size of a font that was sized in pixels; 9 is used then.
            doc.SetFontSize(item.font.pointSizeF() > 0 ? item.font.pointSizeF() : 9);
            doc.SetCurrentX(item.x);
            doc.SetCurrentY(item.y);
            doc.Print(item.text);
        }
    }
    doc.EndDoc();
}

} // namespace SupportPlates
