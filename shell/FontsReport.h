#pragma once
// Fonts and the report: which shared font object each control of the support-plate report gets.

#include "shell/Fonts.h"

#include <functional>
#include <string_view>

namespace Fonts {

// Sets the font of one control of the support-plate report, found by section and control name.
using ReportFontSetter =
    std::function<void(std::string_view section, std::string_view control, const QFont& font)>;
// Gives the controls of the support-plate report their fonts through the setter; a control the
// report lacks (the setter throws) is passed over.
void InitReportFonts(const ReportFontSetter& setFont);

} // namespace Fonts
