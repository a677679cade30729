#pragma once
// The support-plate report rptSupportPlates, a small banded report: a page header (title and column
// titles), per support plate a group header (fixture code, name, rule), per manufacturer a subgroup
// header (its name and the elements' title), per element a detail line, and a page footer with the
// page number. Sections and controls are named objects, so the translation and the report fonts find
// them by name. Pages are laid out in twips and printed through the printer object.

#include "data/SupportPlateQueries.h"
#include "shell/LanguageReport.h"

#include <QFont>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Printer {
class PrintDoc;
}

namespace SupportPlates {

// One control placed on a page: a text (label or field) or a rule from x to x2.
struct ReportItem {
    std::string section;
    std::string control;
    double x = 0;
    double y = 0;
    double x2 = 0; // rules only
    std::string text;
    QFont font;
    bool rule = false;
};
using ReportPage = std::vector<ReportItem>;

class rptSupportPlates : public Language::ReportDescription {
public:
    // The captions and fonts are set as the report starts; manufacturer: the finder's box text.
    rptSupportPlates(std::vector<ReportPlate> rows, const std::string& manufacturer);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text) override { caption_ = text; }
    bool SetLabelText(std::string_view section, std::string_view label, const std::string& text) override;

    // The pages for a page of that height (twips).
    std::vector<ReportPage> Layout(double pageHeight) const;
    // Prints every page as one document on the printer given.
    void Print(Printer::PrintDoc& doc) const;

private:
    ReportItem Label(const std::string& section, const std::string& control, double x, double y) const;
    ReportItem Field(const std::string& section, const std::string& control, double x, double y,
                     const std::string& text) const;

    std::vector<ReportPlate> rows_;
    std::string caption_;
    std::map<std::pair<std::string, std::string>, std::string> labels_;
    std::map<std::pair<std::string, std::string>, QFont> fonts_;
};

} // namespace SupportPlates
