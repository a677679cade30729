#pragma once
// The rules of the format toolbar: where its controls stand, which buttons a marking enables, the
// code-page variants of a font group, and the value lists that fit the current marking.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MainWindow {

// A number of tenths shown "0.0": halves away from zero, with the system's decimal separator.
std::string FormatTenths(double tenths);
// Whole numbers from fractions round half to even.
int32_t RoundHalfEven(double value);
// A number typed into a box: read in the user's locale, else in the C locale; nullopt for anything
// else, an infinity too.
std::optional<double> EnteredNumber(const std::string& text);
// The Others text of key; an error when the texts lack it.
std::string RequiredOthersText(const std::string& key);

// The toolbar's placeholders and the controls over them, in pixels for tx twips per pixel. Each
// control's left edge is relative to its placeholder.
struct ControlPlace {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0; // 0: the control's own
    bool operator==(const ControlPlace&) const = default;
};
struct FormatToolbarLayout {
    int32_t fontButton = 0;     // button 1: font name, code page, height and width
    int32_t marginButton = 0;   // button 11: txtMargin
    int32_t linesButton = 0;    // button 21: cmbLine and cmbLineDistance
    int32_t tagCountButton = 0; // button 30: txtNoOfTags and cmbNoOfTags
    bool codePageShown = false;
    ControlPlace fontName, codePage, fontHeight, fontWidth, margin, line, lineDistance, noOfTagsText,
        noOfTags;
};
FormatToolbarLayout ArrangeFormatToolbar(bool showCodePage, double tx);

// The buttons a current marking enables; the others stay disabled and released.
struct FormatButtonStates {
    bool boldItalic = false;         // printers
    bool colors = false;             // "Printer A" types
    bool underlineAndAngles = false; // straight markings
    bool directions = false;         // radial markings
    bool operator==(const FormatButtonStates&) const = default;
};
FormatButtonStates SelectionButtonStates(std::string_view deviceType, bool radial);
// Endless labels ("Endless", "EndlessContainer") show the tag-count controls.
bool ShowsTagCount(std::string_view labelType);

// The font list of a device class: TrueTypeFontList for printers, else PlotterFontChoiceList.
std::vector<std::string> FontNameEntries(std::string_view deviceClass);
// The width list selects its sixth entry when it has more than five, else its first.
int32_t DefaultFontWidthIndex(size_t entries);

// The variants of the font group shown, one per code page in FontGroupList's order, and the one
// that is fontName (-1: none). A font of no group (shown under its own name) has none. A code
// page's text is Others "codePage" + number; 65536 and above read "codePage65536", a blank and the
// low 16 bits as two digits. A missing text throws AppError.
struct CodePageList {
    std::vector<std::string> entries;
    int32_t selected = -1;
};
CodePageList CodePageEntries(const std::string& shownName, const std::string& fontName);

// The 1-based position of value in list; 0 when it is not there.
int32_t PositionIn(const std::vector<std::string>& list, const std::string& value);

// The font heights of FontHeightList up to limit (1/10 mm), shown "0.0".
std::vector<std::string> FontHeightEntries(int32_t limit);
// The line counts 1 to largest.
std::vector<std::string> LineCountEntries(int32_t largest);
// The line distances from the smallest one that fits to the largest, in LineDistanceStep steps
// (1/10 mm, shown "0.0"); available is the extent the lines share, in 1/10 mm. shownIndex is the
// entry shown while there is no value yet.
struct LineDistanceList {
    std::vector<std::string> entries;
    int32_t shownIndex = 0;
    int32_t first = 0; // the first and last entries, 1/10 mm
    int32_t last = 0;
};
LineDistanceList LineDistanceEntries(int32_t lineCount, int32_t fontHeight, int32_t available,
                                     bool versalHeightsValid);
// A list of one entry, or none, is disabled.
inline bool ListEnabled(size_t entries) {
    return entries > 1;
}

} // namespace MainWindow
