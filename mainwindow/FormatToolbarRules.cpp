/*
 * Works out the layout, button states and list contents of the format toolbar as plain values,
 * without touching a widget. Results depend on the arguments, on shared data such as
 * FontHeightList, FontGroupList and LineDistanceStep, and on the system locale for number text;
 * nothing is kept between calls. Heights and distances are counted in whole tenths, and the list
 * builders turn them into text through FormatTenths.
 */
#include "mainwindow/FormatToolbarRules.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "platform/error/AppError.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QLocale>

#include <cmath>
#include <cstdio>

namespace MainWindow {

namespace {

int32_t Pixels(double twips, double tx) {
    return RoundHalfEven(twips / tx);
}

} // namespace

// Takes tenths and shows one decimal in the system locale, so 125 becomes "12.5" or "12,5". The
// text is for display and must not be parsed as a C number.
std::string FormatTenths(double tenths) {
    const double rounded = std::round(tenths) / 10.0;
    return QLocale::system().toString(rounded, 'f', 1).toStdString();
}

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t RoundHalfEven(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

FormatToolbarLayout ArrangeFormatToolbar(bool showCodePage, double tx) {
    FormatToolbarLayout layout;
    layout.codePageShown = showCodePage;
    // The code page box takes 2100 twips, so this container and the left edges of fontHeight and
    // fontWidth all shift by that amount. Changing one alone makes boxes overlap or get cut off.
    layout.fontButton = Pixels(showCodePage ? 6150 : 4050, tx);
    layout.marginButton = Pixels(800, tx);
    layout.linesButton = Pixels(1600, tx);
    layout.tagCountButton = Pixels(3000, tx);
    const auto place = [tx](double left, double width, double top = 0, double height = 0) {
        return ControlPlace{Pixels(left, tx), Pixels(top, tx), Pixels(width, tx), Pixels(height, tx)};
    };
    layout.fontName = place(100, 2000);
    layout.codePage = place(2200, 2000);
    layout.fontHeight = place(showCodePage ? 4300 : 2200, 900);
    layout.fontWidth = place(showCodePage ? 5300 : 3200, 800);
    layout.margin = place(50, 700, 10, 315);
    layout.line = place(50, 600);
    layout.lineDistance = place(750, 800);
    layout.noOfTagsText = place(50, 2000, 50, 250);
    layout.noOfTags = place(2150, 800);
    return layout;
}

FormatButtonStates SelectionButtonStates(std::string_view deviceType, bool radial) {
    FormatButtonStates states;
    states.boldItalic = Common::IsDeviceClass(deviceType, Common::DeviceClass::Printer);
    states.colors = Common::IsDeviceClass(deviceType, Common::DeviceClass::PrinterA);
    states.underlineAndAngles = !radial;
    states.directions = radial;
    return states;
}

bool ShowsTagCount(std::string_view labelType) {
    return labelType.substr(0, 7) == "Endless";
}

std::vector<std::string> FontNameEntries(std::string_view deviceClass) {
    // Any class other than exactly "Printer", an empty one included, gets the plotter list.
    if (deviceClass != "Printer")
        return PlotterFontChoiceList;
    std::vector<std::string> entries;
    for (const auto& [key, name] : TrueTypeFontList.Entries())
        entries.push_back(name);
    return entries;
}

int32_t DefaultFontWidthIndex(size_t entries) {
    return entries > 5 ? 5 : 0;
}

CodePageList CodePageEntries(const std::string& shownName, const std::string& fontName) {
    CodePageList list;
    if (shownName == fontName)
        return list;
    for (const FontGroupEntry& entry : FontGroupList) {
        if (entry.FontGroup != shownName)
            continue;
        if (entry.CodePage < 65536) {
            list.entries.push_back(RequiredOthersText("codePage" + std::to_string(entry.CodePage)));
        } else {
            // Only the low 16 bits are shown, with at least two digits: 65541 ends in "05".
            char low[8];
            std::snprintf(low, sizeof low, "%02d", entry.CodePage & 0xFFFF);
            list.entries.push_back(RequiredOthersText("codePage65536") + " " + low);
        }
        if (entry.FontName == fontName)
            list.selected = static_cast<int32_t>(list.entries.size()) - 1;
    }
    return list;
}

// Counts from 1 so that 0 can mean absent; subtract 1 before using the result as a list index.
int32_t PositionIn(const std::vector<std::string>& list, const std::string& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return static_cast<int32_t>(i) + 1;
    return 0;
}

std::vector<std::string> FontHeightEntries(int32_t limit) {
    std::vector<std::string> entries;
    for (const std::string& text : FontHeightList) {
        const int32_t height = std::stoi(text);
        // Stopping at the first height above the limit relies on FontHeightList being in ascending
        // order.
        if (height > limit)
            break;
        entries.push_back(FormatTenths(height));
    }
    return entries;
}

std::vector<std::string> LineCountEntries(int32_t largest) {
    std::vector<std::string> entries;
    for (int32_t n = 1; n <= largest; ++n)
        entries.push_back(std::to_string(n));
    return entries;
}

LineDistanceList LineDistanceEntries(int32_t lineCount, int32_t fontHeight, int32_t available,
                                     bool versalHeightsValid) {
    // A step below 1 would make the loop endless or the remainder divide by zero.
    const int32_t step = std::max<int32_t>(LineDistanceStep, 1);
    const int64_t n = lineCount;
    const int64_t h = fontHeight;
    int32_t smallest = 0;
    int32_t largest = 0;
    if (n > 1 && versalHeightsValid) {
        // The height left over is shared among the gaps: 3 lines of 50 in 200 leave 50 for 2 gaps,
        // so 25 at most.
        largest = RoundHalfEven(static_cast<double>(available - n * h) / static_cast<double>(n - 1));
    } else if (n > 1) {
        smallest = RoundHalfEven((AscDescFactor - 1.0) * static_cast<double>(h));
        // One line is counted with its full AscDescFactor height, the others with the plain
        // height. With a factor of 1.3, 3 lines of 50 in 200 give (200 - 100 - 65) / 2 = 17.5,
        // rounded to 18.
        largest = RoundHalfEven(
            (static_cast<double>(available - (n - 1) * h) - static_cast<double>(h) * AscDescFactor) /
            static_cast<double>(n - 1));
        // Rounded up to a multiple of the step, never down, so the minimum gap is kept: 15 with
        // step 10 becomes 20.
        if (smallest % step > 0)
            smallest = (smallest / step + 1) * step;
    }
    LineDistanceList list;
    list.first = list.last = smallest;
    // The smallest distance is offered even when it exceeds largest, so the list is never empty.
    list.entries.push_back(FormatTenths(smallest));
    for (int64_t d = int64_t{smallest} + step; d <= largest; d += step) {
        list.entries.push_back(FormatTenths(static_cast<double>(d)));
        list.last = static_cast<int32_t>(d);
    }
    list.shownIndex = list.entries.size() == 1 ? 0 : list.entries.size() == 2 ? 1 : 2;
    return list;
}

std::optional<double> EnteredNumber(const std::string& text) {
    bool ok = false;
    const QString trimmed = QString::fromStdString(text).trimmed();
    // The system locale goes first, so under a German one "1.234" reads as 1234; the C locale is
    // only a fallback. Zero and negative numbers pass, so callers check the range.
    double value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string RequiredOthersText(const std::string& key) {
    std::string text;
    if (!Others.Lookup(key, text))
        throw AppError(ErrInvalidProcedureCall, "Element not found: " + key);
    return text;
}

} // namespace MainWindow
