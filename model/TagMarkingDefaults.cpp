/*
 * Fills the working marking format with starting values and derives font heights from the room
 * available. A label with its own defaults row is loaded from it; otherwise a standard format is
 * built, and pen, tool and speed settings are added for the device class. The steps depend on each
 * other through shared state: the font's properties must be fetched before the screen font is
 * computed, and the font height must be set before pen or tool is looked up by it. For a straight
 * text the origin comes last, since it is calculated from the finished format. The height limits
 * use the same step-down rule as the standard formats.
 */
#include "model/TagMarking.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseSettings.h"
#include "data/DeviceClasses.h"
#include "data/FontRows.h"
#include "data/LookupLists.h"
#include "data/MarkingDefaultRows.h"
#include "model/DeviceTypes.h"
#include "model/FontsGroups.h"
#include "model/FontsStandard.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"

#include <algorithm>
#include <charconv>

namespace TagMarking {

namespace {

// The height steps of GetValidFontHeight: below each bound a height goes down to a multiple of step.
struct HeightStep {
    int32_t Below;
    int32_t Step;
};
// The bounds must rise, because the first one above the height decides the step.
constexpr HeightStep HeightSteps[] = {{40, 2}, {100, 5}, {500, 20}};

// The font heights offered, as numbers; an entry that is no number is skipped.
std::vector<int32_t> SelectableHeights() {
    std::vector<int32_t> heights;
    for (const auto& entry : FontHeightList) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        if (error == std::errc() && value > 0)
            heights.push_back(value);
    }
    // An empty list is an error here, so callers may take front() and back() unchecked.
    if (heights.empty())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: FontHeightList");
    return heights;
}

// The room of one line of text with ascenders and descenders per 1/10 mm of height, micrometres.
double AscDescRoom() {
    // A factor of 1.25 gives 125 micrometres per 1/10 mm. A factor that is not positive counts as
    // 1, so the result can always serve as a divisor.
    return (AscDescFactor > 0 ? AscDescFactor : 1.0) * 100;
}

bool IsPlotter() {
    return Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Plotter);
}

bool IsEngraver() {
    return Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Engraver);
}

// Limits set by the font; NoMaximumHeight in MaxHeight means that no cap is applied.
struct FontCaps {
    int32_t OverSizeFactor = DefaultOverSizeFactor;
    int32_t MaxHeight = NoMaximumHeight;
};

// The catalogue's over-size factor and device-class maximum of the font.
FontCaps CapsOf(const std::string& fontName) {
    const Db::Rowset rows = FontRows::HeightCaps(fontName);
    FontCaps caps;
    if (rows.Empty())
        return caps;
    if (const int32_t factor = Db::ToInt32(rows.At(0, 0)); factor > 0)
        caps.OverSizeFactor = factor;
    // Remains 0 for a device that is neither plotter nor engraver, which leaves the font uncapped
    // like a maximum of 0 in the catalogue.
    int32_t maximum = 0;
    if (IsPlotter())
        maximum = Db::ToInt32(rows.At(0, 1));
    else if (IsEngraver())
        maximum = Db::ToInt32(rows.At(0, 2));
    if (maximum > 0)
        caps.MaxHeight = maximum;
    return caps;
}

// CellHeight and CharWidth of the format from its FontHeight and the width factor given (per cent).
template <class Format> void SetScreenFont(Format& format, int32_t widthPercent) {
    // Both values come from the global FontProperties, so the properties of this format's font
    // must already be loaded and FontHeight set.
    format.CellHeight = CellHeightOf(format.FontHeight);
    format.CharWidth = CharWidthOf(format.FontHeight, widthPercent);
}

// The format's fields from the MarkingDefaults row, in the order of the conversion.
template <class Format>
bool LoadUserRow(Format& format, const Db::Rowset& rows, const std::string& elementName, bool radial) {
    const auto row = rows[0];
    const auto column = [&](std::string_view name) { return Db::ToInt32(row[name]); };
    // Read ahead of the other fields because the line pitch needs it, although the format receives
    // it only after the font is found.
    const int32_t fontHeight = column("FontHeight");
    const int32_t fontWidth = column("FontWidth");
    format.LineCount = CheckedMath::To16(column("Lines"));
    // The pitch is the gap plus the font height, from 1/10 mm to micrometres: a distance of 5 and
    // a height of 35 give 4000.
    format.LinePitch = CheckedMath::Round((Db::ToDouble(row["LineDistance"]) + fontHeight) * 100);
    format.Alignment = column("Alignment");
    // A centred text has no edge to keep away from, so the row's margin is ignored.
    format.Margin =
        format.Alignment == StandardAlignment ? 0 : CheckedMath::Round(Db::ToDouble(row["Margin"]) * 100);
    // The same Rotation column holds the reading direction for a radial format and the rotation
    // for a straight one.
    if constexpr (std::is_same_v<Format, RadialMarkingFormat>)
        format.Direction = column("Rotation");
    else
        format.Rotation = column("Rotation");
    format.FontName = Db::ToText(row["FontName"]);
    // Must come before SetScreenFont, which uses the fetched properties. On failure the fields
    // written above keep their new values.
    if (!Database::GetFontProperties(format.FontName))
        return false;
    format.FontHeight = fontHeight;
    SetScreenFont(format, fontWidth);
    format.FontWidth = fontWidth;
    format.CharSet = 1;
    format.Bold = radial ? 0 : column("Bold");
    format.Italic = radial ? 0 : column("Italic");
    format.Underline = radial ? 0 : column("Underline");
    const int32_t pen = column("PlotterPen");
    const int32_t speed = column("PlotterSpeed");
    // On a plotter, one missing value discards both: pen 3 with speed 0 takes the standard route.
    // That route looks up the pen by the working format's height, so FontHeight has to be set by
    // now. On other devices the row's values are stored as they are, zeros included.
    if (IsPlotter() && (pen == 0 || speed == 0)) {
        if (!GetStandardPlotSettings(true))
            return false;
    } else {
        format.PlotterPen = pen;
        format.PlotterSpeed = speed;
    }
    const int32_t engraving[] = {column("EngravingTool"), column("EngravingSpeed"), column("RotationSpeed"),
                                 column("ImmersionSpeed")};
    // The four engraving values are accepted only as a set; a single 0 on an engraver sends all of
    // them to the standard settings.
    if (IsEngraver() && std::find(std::begin(engraving), std::end(engraving), 0) != std::end(engraving)) {
        if (!GetStandardEngraveSettings(elementName, true))
            return false;
    } else {
        format.EngravingTool = engraving[0];
        format.EngravingSpeed = engraving[1];
        format.RotationSpeed = engraving[2];
        format.ImmersionSpeed = engraving[3];
    }
    return true;
}

// The standard font of the device class in the keyboard layout's code page; its properties fetched.
bool LoadStandardFont(std::string& fontName) {
    // Besides choosing the name, this loads FontProperties, which FinishStandardFormat relies on.
    fontName = Fonts::FindFontByLayout(Fonts::StandardFontSetting("", false));
    return Database::GetFontProperties(fontName);
}

// The fields every standard format shares once FontHeight is known.
template <class Format> void FinishStandardFormat(Format& format) {
    SetScreenFont(format, 100);
    format.FontWidth = 100;
    format.CharSet = 1;
    format.Bold = 0;
    format.Italic = 0;
    format.Underline = 0;
    // With no extra distance the pitch equals the font height in micrometres: 35 becomes 3500.
    format.LinePitch = CheckedMath::Mul(format.FontHeight, 100);
}

// The 1-based position of value in list; 0 when it is not there.
int32_t PositionIn(const std::vector<std::string>& list, const std::string& value) {
    // Positions count from 1 so that 0 can mean not found; callers then leave the format's value
    // alone.
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? 0 : static_cast<int32_t>(found - list.begin()) + 1;
}

} // namespace

int32_t CellHeightOf(int32_t fontHeight) {
    // Reported as an application error before the division is attempted.
    if (FontProperties.CapitalHeight == 0)
        throw AppError(ErrDivisionByZero, "Division by zero");
    // With a height factor of 1000 and a capital height of 700, a font height of 35 gives a cell
    // height of 50.
    return CheckedMath::Floor(fontHeight * FontProperties.FontHeightFactor / FontProperties.CapitalHeight);
}

int32_t CharWidthOf(int32_t fontHeight, int32_t widthPercent) {
    // The first product is overflow-checked, and the rest is done in floating point. Height 35,
    // font width 60 and 100 per cent give 21.
    return CheckedMath::Floor(static_cast<double>(CheckedMath::Mul(fontHeight, FontProperties.FontWidth)) *
                              widthPercent / 10000.0);
}

bool GetDefaultSettings(const std::string& elementName, const std::string& labelName, bool isUserElement,
                        int32_t width, int32_t height) {
    bool result = false;
    if (!CatalogueValues::HasMarkingDefaults(labelName)) {
        // The standard format comes first because pen and tool are chosen by the font height it
        // sets.
        result = GetStandardMarkingSettings(labelName, isUserElement, width, height);
        if (IsPlotter())
            result = GetStandardPlotSettings(true);
        else if (IsEngraver())
            result = GetStandardEngraveSettings(elementName, true);
    } else {
        result = GetUserSettings(elementName, labelName);
    }
    // The origin depends on rotation, alignment and margin, so it is calculated only from a format
    // that was loaded successfully.
    if (result)
        SetTextOrigin(width, height);
    return result;
}

bool GetDefaultSettingsRadial(const std::string& elementName, const std::string& labelName, bool,
                              int32_t ringWidth) {
    // Unlike the straight case, neither path sets a text origin.
    if (CatalogueValues::HasMarkingDefaults(labelName))
        return GetUserSettings(elementName, labelName);
    bool result = GetStandardMarkingSettingsRadial(ringWidth);
    if (IsPlotter())
        result = GetStandardPlotSettings(true);
    else if (IsEngraver())
        result = GetStandardEngraveSettings(elementName, true);
    return result;
}

bool GetUserSettings(const std::string& elementName, const std::string& labelName) {
    // Two results are kept apart: ran tells whether the guarded block completed, loaded whether
    // the row could be applied, for instance whether its font was found.
    bool loaded = false;
    const bool ran = Messages::Guard("Marking.GetUserSettings", [&] {
        const Db::Rowset row = MarkingDefaultRows::Format(labelName);
        // Thrown inside the guard, so a missing row is reported like any other error and ends in
        // false.
        if (row.Empty())
            throw AppError(ErrInvalidProcedureCall, "No marking defaults for " + labelName);
        if (RadialMarkingMode != FlagFalse) {
            RadialMarkingFormat& format = WorkingRadialMarkingFormat;
            format.ValueList1.Erase();
            format.ValueList2.Erase();
            format.ValueList5.Erase();
            loaded = LoadUserRow(format, row, elementName, true);
        } else {
            loaded = LoadUserRow(WorkingMarkingFormat, row, elementName, false);
        }
    });
    return ran && loaded;
}

bool GetStandardMarkingSettings(const std::string& labelName, bool isUserElement, int32_t width,
                                int32_t height) {
    MarkingFormat& format = WorkingMarkingFormat;
    format.LineCount = 1;
    format.Margin = 0;
    format.Alignment = StandardAlignment;
    const Database::Condition byLabel{"LabelName = ?", {labelName}};
    // The catalogue's rotation is multiplied by ten to give tenths of a degree, 90 becoming 900.
    // User elements are looked up in the user database.
    format.Rotation = CheckedMath::Mul(
        CatalogueValues::LabelRotation(isUserElement ? conUser : conDatabase, labelName), 10);
    if (!LoadStandardFont(format.FontName))
        return false;
    // The room that counts lies across the reading direction: the height for upright or
    // upside-down text, the width for any other rotation.
    const int32_t extent = format.Rotation == 0 || format.Rotation == 1800 ? height : width;
    // A height of 6000 at 125 micrometres per unit gives 48, which steps down to 45 unless 48 is
    // itself a catalogue height.
    format.FontHeight = GetValidFontHeight(CheckedMath::Floor(extent / AscDescRoom()));
    // 0 means that not even the smallest height fits; the text then gets the first selectable
    // height, even though it exceeds the room.
    if (format.FontHeight == 0)
        format.FontHeight = SelectableHeights().front();
    FinishStandardFormat(format);
    return true;
}

int32_t StandardDirection(int32_t degreesBegin, int32_t degreesEnd) {
    const int32_t b = degreesBegin;
    const int32_t e = degreesEnd;
    // Angles are in degrees. A segment passing 0, such as 350 to 20, has b > e and is clockwise.
    // The sums test the middle of the segment: 30 to 100 lies below 90 and is clockwise, as is 260
    // to 330 above 270, while 200 to 300 is not. The limits 135 and 225 exclude segments reaching
    // far into the lower half: 0 to 170 is anticlockwise.
    const bool clockwise = b > e || (b + e < 180 && e <= 135) || (b + e > 540 && b >= 225);
    return clockwise ? 0 : 1;
}

bool GetStandardMarkingSettingsRadial(int32_t ringWidth) {
    RadialMarkingFormat& format = WorkingRadialMarkingFormat;
    format.ValueList1.Erase();
    format.ValueList2.Erase();
    format.ValueList5.Erase();
    format.LineCount = 1;
    format.Margin = 0;
    format.Alignment = StandardAlignment;
    // The current position must name an existing radial marking; at() throws otherwise, and
    // nothing here catches it.
    const auto& marking = CurrentBasePlateRecord()
                              .Segments.at(static_cast<size_t>(CurrentSegment))
                              .Labels.at(static_cast<size_t>(CurrentLabel))
                              .RadialMarkings.at(static_cast<size_t>(CurrentMarking));
    format.Direction = StandardDirection(marking.DegreesBegin, marking.DegreesEnd);
    if (!LoadStandardFont(format.FontName))
        return false;
    format.FontHeight = GetValidFontHeight(CheckedMath::Floor(ringWidth / AscDescRoom()));
    FinishStandardFormat(format);
    return true;
}

bool GetStandardPlotSettings(bool setSpeed) {
    return Messages::Guard("Marking.GetStandardPlotSettings", [&] {
        const Db::Rowset row = FontRows::PenOfHeight(ActiveMarkingFormat().FontHeight);
        // Without a pen for this height the format is left entirely unchanged, the speed included.
        if (row.Empty())
            return;
        const int32_t position = PositionIn(PenList, Db::ToText(row.At(0, 0)));
        MarkingFormatCore& format = ActiveMarkingFormat();
        // A pen that is not in PenList keeps the previous choice.
        if (position > 0)
            format.PlotterPen = position;
        if (setSpeed)
            format.PlotterSpeed = StandardPlotterSpeed;
    });
}

bool GetStandardEngraveSettings(const std::string& elementName, bool setSpeeds) {
    return Messages::Guard("Marking.GetStandardEngraveSettings", [&] {
        const Db::Rowset row = FontRows::EngravingToolOfHeight(ActiveMarkingFormat().FontHeight);
        // A missing tool does not end the procedure, unlike a missing pen for the plotter: the
        // speeds below do not depend on it.
        if (!row.Empty()) {
            const int32_t position = PositionIn(EngravingToolList, Db::ToText(row.At(0, 0)));
            if (position > 0)
                ActiveMarkingFormat().EngravingTool = position;
        }
        if (!setSpeeds)
            return;
        const std::string material = CatalogueValues::EngravingMaterial(conDatabase, elementName);
        // These defaults are what the format receives when the element has no engraving material.
        int32_t engravingSpeed = Database::DefaultEngravingSpeed;
        int32_t rotationSpeed = Database::DefaultRotationSpeed;
        int32_t immersionSpeed = Database::DefaultImmersionSpeed;
        if (!material.empty())
            Database::GetEngraveSpeeds(material, engravingSpeed, rotationSpeed, immersionSpeed);
        MarkingFormatCore& format = ActiveMarkingFormat();
        format.EngravingSpeed = engravingSpeed;
        format.RotationSpeed = rotationSpeed;
        format.ImmersionSpeed = immersionSpeed;
    });
}

int32_t GetValidFontHeight(int32_t height) {
    // Tested first, so a listed height is never rounded away by the steps below.
    if (CatalogueValues::IsFontHeight(height))
        return height;
    const std::vector<int32_t> heights = SelectableHeights();
    // 0 tells the caller that no offered height fits. The comparison relies on the list starting
    // with its smallest entry.
    if (height < heights.front())
        return 0;
    for (const HeightStep& step : HeightSteps) {
        // Integer division drops the remainder: 37 becomes 36, 47 becomes 45 and 130 becomes 120.
        if (height < step.Below)
            return height / step.Step * step.Step;
    }
    // From 500 upwards the last entry is returned, so the list must end with its largest.
    return heights.back();
}

HeightRatios GetHeightRatios(int32_t width, int32_t height) {
    const double smallest = SelectableHeights().front() * 100.0;
    const auto lines = [&](int32_t length) {
        // With a smallest height of 25, a length of 9000 holds 9000 / 2500 = 3 lines, and 20000 is
        // cut from 8 to 5.
        return std::min(CheckedMath::Floor(length / smallest), MaxLines);
    };
    return {lines(height), width > 0 ? lines(width) : 0};
}

FontLimits GetFontLimits(int16_t lineCount, int32_t width, int32_t height) {
    return GetFontLimitsOf(ActiveMarkingFormat().FontName, lineCount, width, height);
}

FontLimits GetFontLimitsOf(const std::string& fontName, int16_t lineCount, int32_t width, int32_t height) {
    const FontCaps caps = CapsOf(fontName);
    // At least one line is assumed, so neither divisor can become 0.
    const double lines = std::max<int16_t>(lineCount, 1);
    const double plain = lines * caps.OverSizeFactor;
    const double ascDesc = AscDescRoom() * lines;
    const auto limit = [&](int32_t length, double divisor) {
        const int32_t valid = GetValidFontHeight(CheckedMath::Floor(length / divisor));
        // The cap follows the step-down, so it may itself be the result: 45 with a cap of 40 gives
        // 40.
        return caps.MaxHeight != NoMaximumHeight ? std::min(valid, caps.MaxHeight) : valid;
    };
    FontLimits limits;
    limits.Height = limit(height, plain);
    limits.HeightAscDesc = limit(height, ascDesc);
    // A width of 0 or less leaves both width limits at 0.
    if (width > 0) {
        limits.Width = limit(width, plain);
        limits.WidthAscDesc = limit(width, ascDesc);
    }
    return limits;
}

} // namespace TagMarking
