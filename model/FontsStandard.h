#pragma once
// Fonts, standard fonts: the per-user plotter, engraver, printer and symbol font that new markings
// get, in the settings section "Settings". Part of the shell's fonts; it lives in the model because
// the defaults of new markings read it.

#include <string>

namespace Fonts {

// With a font name: stores it as the standard font of the current device's class (or as the
// standard symbol font) and returns "". With an empty name: returns the stored standard font, else
// "Symbols_1" for symbol fonts and "DIN_1451" otherwise (the first font of PlotterFontChoiceList when
// "DIN_1451" is not among the plotter fonts). Throws AppError(ErrPathFileAccess) when the
// settings store cannot write.
std::string StandardFontSetting(const std::string& fontName, bool symbolFonts);

} // namespace Fonts
