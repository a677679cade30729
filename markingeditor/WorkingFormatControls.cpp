/*
 * Brings the working format within the limits of its room and shows it in the lists, the margin
 * box and the toolbar. SetupFormatControls fills the font and width lists, enables buttons by mode
 * and device, then hands over to LoadFormat or LoadRadialFormat. These write back as well as show:
 * a line count, height or pitch beyond its limit is changed in the global working format itself.
 * Line count, height and gap are handled in that order, because the permitted pitches are
 * calculated from the final height. Most steps run through FormatStep, so one that fails does not
 * keep the later controls from being filled.
 */
#include "markingeditor/WorkingFormat.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DeviceClasses.h"
#include "markingeditor/EditorNumbers.h"
#include "model/DeviceTypes.h"
#include "model/FontsGroups.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace MarkingEditorRules {

namespace {

bool Horizontal(int32_t rotation) {
    // Rotations are in tenths of a degree; upside-down text at 1800 still runs along the width.
    return rotation == 0 || rotation == 1800;
}

// Presses the button of the value among the group's buttons and releases the others; a value the
// group has no button for presses none.
void PressOne(std::array<ToolButton, FormatButton::Count + 1>& toolbar, int32_t value,
              std::initializer_list<std::pair<int32_t, int32_t>> buttons) {
    for (const auto& [button, buttonValue] : buttons)
        toolbar[static_cast<size_t>(button)].pressed = buttonValue == value;
}

// The margin box: the margin in millimetres, or empty and disabled for centred text.
TextControl MarginControl(int32_t alignment, int32_t margin, const NumberFormat& numbers) {
    // StandardAlignment is the centre button's value, and centred text takes no margin from the
    // operator.
    if (alignment == TagMarking::StandardAlignment)
        return TextControl{"", false, Background::ButtonFace};
    // Margins are held in micrometres and shown from tenths of a millimetre: 1500 becomes 15
    // tenths.
    return TextControl{numbers.Tenths(CheckedMath::Round(margin / 100.0)), true, Background::Window};
}

const std::string& LastEntry(const ListControl& list) {
    // Calling back() on an empty list is undefined, so the error is raised first; within a format
    // step it ends just that step.
    if (list.entries.empty())
        throw AppError(ErrInvalidProcedureCall, "The list is empty");
    return list.entries.back();
}

// The code page's name in the list: "codePage<cp>", or for the catalogue's composite values above
// 16 bits "codePage<bit 16>" and the low 16 bits in two digits.
std::string CodePageText(int32_t codePage) {
    const auto text = [](const std::string& key) {
        const std::optional<std::string> found = Language::TextOf(key, Others);
        if (!found)
            throw AppError(ErrInvalidProcedureCall, "Invalid procedure call: no text " + key);
        return *found;
    };
    if (codePage < 0x10000)
        return text("codePage" + std::to_string(codePage));
    // For example 65541, which is 65536 + 5, takes the text of "codePage65536" followed by " 05".
    const int32_t low = codePage & 0xFFFF;
    return text("codePage" + std::to_string(codePage & 0x10000)) + " " + (low < 10 ? "0" : "") +
           std::to_string(low);
}

} // namespace

void WorkingFormat::SetupFormatControls() {
    // Both lists must be filled before the format is loaded, which selects entries in them.
    LoadFontNames();
    LoadFontWidths();
    auto& toolbar = tlbFormToolbar;
    const bool radial = RadialMarkingMode != FlagFalse;
    // Radial text has a direction but no style or rotation buttons, straight text the reverse;
    // bold and italic also need a printer.
    if (radial) {
        for (const int32_t button :
             {FormatButton::Bold, FormatButton::Italic, FormatButton::Underline, FormatButton::Angle000,
              FormatButton::Angle090, FormatButton::Angle180, FormatButton::Angle270})
            toolbar[static_cast<size_t>(button)].enabled = false;
    } else {
        const bool printer =
            Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Printer);
        toolbar[FormatButton::Bold].enabled = printer;
        toolbar[FormatButton::Italic].enabled = printer;
        toolbar[FormatButton::Clockwise].enabled = false;
        toolbar[FormatButton::Anticlockwise].enabled = false;
    }
    MarkingFormatCore& format = ActiveMarkingFormat();
    if (format.Alignment == TagMarking::StandardAlignment) {
        txtMargin.enabled = false;
        txtMargin.background = Background::ButtonFace;
    }
    format.CharSet = Fonts::LoadTrueTypeFont();
    if (radial)
        LoadRadialFormat();
    else
        LoadFormat();
}

void WorkingFormat::LoadFormat() {
    MarkingFormat& f = WorkingMarkingFormat;
    auto& toolbar = tlbFormToolbar;
    // The limits come first because the line step below cuts the count to them.
    FormatStep([&] { lineLimits = TagMarking::GetHeightRatios(markingWidth, markingHeight); });
    FormatStep([&] { cmbFontName.Select(Fonts::GetFontGroup(f.FontName)); });
    FormatStep([&] { cmbFontWidth.Select(std::to_string(f.FontWidth)); });
    // Bold holds a number, not a flag: 400 or less leaves the button released, 700 presses it.
    toolbar[FormatButton::Bold].pressed = f.Bold > 400;
    toolbar[FormatButton::Italic].pressed = f.Italic != 0;
    toolbar[FormatButton::Underline].pressed = f.Underline != 0;
    PressAlignment(f.Alignment);
    // This is the room along the text, which the margin is checked against. With 10000
    // micrometres, a margin of 4900 stays, while 5000 would take up everything from both sides and
    // becomes 0. The check comes before the margin box is built, so the box shows the corrected
    // value.
    const int32_t extent = Horizontal(f.Rotation) ? markingWidth : markingHeight;
    if (int64_t{f.Margin} * 2 >= extent)
        f.Margin = 0;
    txtMargin = MarginControl(f.Alignment, f.Margin, numbers);
    PressRotation(f.Rotation);
    FormatStep([&] {
        LoadLines();
        // Turned lines stack across the width, the others across the height, so each case has its
        // own limit: 5 lines at rotation 900 with AcrossWidth 3 become 3.
        if ((f.Rotation == 900 || f.Rotation == 2700) && f.LineCount > lineLimits.AcrossWidth)
            f.LineCount = static_cast<int16_t>(lineLimits.AcrossWidth);
        if (Horizontal(f.Rotation) && f.LineCount > lineLimits.AcrossHeight)
            f.LineCount = static_cast<int16_t>(lineLimits.AcrossHeight);
        cmbLine.Select(std::to_string(f.LineCount));
    });
    // The height goes before the gap, since lowering it also replaces the pitch that the next step
    // checks.
    FormatStep([&] { ShowLimitedHeight(f.FontHeight, f.LinePitch, true); });
    FormatStep([&] { ShowLimitedLinePitch(f.FontHeight, f.LinePitch, true); });
}

void WorkingFormat::LoadRadialFormat() {
    RadialMarkingFormat& f = WorkingRadialMarkingFormat;
    // The ring's width is passed as the height and no width is given, so only AcrossHeight is used
    // as the line limit below.
    FormatStep([&] { lineLimits = TagMarking::GetHeightRatios(0, ringWidth); });
    FormatStep([&] { cmbFontName.Select(Fonts::GetFontGroup(f.FontName)); });
    FormatStep([&] { cmbFontWidth.Select(std::to_string(f.FontWidth)); });
    PressAlignment(f.Alignment);
    txtMargin = MarginControl(f.Alignment, f.Margin, numbers);
    PressDirection(f.Direction);
    FormatStep([&] {
        LoadLines();
        if (f.LineCount > lineLimits.AcrossHeight)
            f.LineCount = static_cast<int16_t>(lineLimits.AcrossHeight);
        cmbLine.Select(std::to_string(f.LineCount));
    });
    FormatStep([&] { ShowLimitedHeight(f.FontHeight, f.LinePitch, false); });
    FormatStep([&] { ShowLimitedLinePitch(f.FontHeight, f.LinePitch, false); });
}

void WorkingFormat::PressAlignment(int32_t alignment) {
    PressOne(tlbFormToolbar, alignment,
             {{FormatButton::AlignLeft, 0},
              {FormatButton::AlignRight, 2},
              {FormatButton::AlignCenter, TagMarking::StandardAlignment}});
}

void WorkingFormat::PressRotation(int32_t rotation) {
    // A rotation between the four values, such as 450, leaves all four buttons released.
    PressOne(tlbFormToolbar, rotation,
             {{FormatButton::Angle000, 0},
              {FormatButton::Angle090, 900},
              {FormatButton::Angle180, 1800},
              {FormatButton::Angle270, 2700}});
}

void WorkingFormat::PressDirection(int32_t direction) {
    // Unlike the other groups, this one has a button pressed for any value, because everything but
    // 0 counts as anticlockwise.
    tlbFormToolbar[FormatButton::Clockwise].pressed = direction == 0;
    tlbFormToolbar[FormatButton::Anticlockwise].pressed = direction != 0;
}

// The height list for the format; a height above its last entry comes down to it with the screen
// font and a pitch without gap.
void WorkingFormat::ShowLimitedHeight(int32_t& fontHeight, int32_t& linePitch, bool straight) {
    LoadFontHeights();
    // The last entry is taken as the largest, which relies on the list being filled in ascending
    // order.
    const std::optional<int32_t> largest = numbers.ReadTenths(LastEntry(cmbFontHeight));
    if (!largest)
        throw AppError(ErrTypeMismatch, "Type mismatch: " + LastEntry(cmbFontHeight));
    // Both parameters refer to the working format, so these assignments change it. With a last
    // entry of 35 tenths, a height of 50 becomes 35 and the pitch 3500. Cell height and character
    // width follow from the new height and must be worked out after it.
    if (*largest < fontHeight) {
        fontHeight = *largest;
        MarkingFormatCore& format =
            straight ? static_cast<MarkingFormatCore&>(WorkingMarkingFormat) : WorkingRadialMarkingFormat;
        format.CellHeight = TagMarking::CellHeightOf(fontHeight);
        format.CharWidth = TagMarking::CharWidthOf(fontHeight, format.FontWidth);
        linePitch = CheckedMath::Mul(fontHeight, 100);
        if (straight)
            TagMarking::SetTextOrigin(markingWidth, markingHeight);
    }
    cmbFontHeight.Select(numbers.Tenths(fontHeight));
}

// The gap list for the height; a pitch outside it comes to its nearest end.
void WorkingFormat::ShowLimitedLinePitch(int32_t fontHeight, int32_t& linePitch, bool straight) {
    LoadLineDistances();
    // Turns a listed gap into a pitch: gap 5 and height 25 give 500 + 2500 = 3000. The checked
    // arithmetic reports an overflow instead of wrapping round.
    const auto pitchOf = [&](const std::string& entry) {
        const std::optional<int32_t> gap = numbers.ReadTenths(entry);
        if (!gap)
            throw AppError(ErrTypeMismatch, "Type mismatch: " + entry);
        return CheckedMath::Add(CheckedMath::Mul(*gap, 100), CheckedMath::Mul(fontHeight, 100));
    };
    // Reading the last entry first also rules out an empty list before front() is called.
    const int32_t last = pitchOf(LastEntry(cmbLineDistance));
    const int32_t first = pitchOf(cmbLineDistance.entries.front());
    // For height 25 and gaps from 0 to 10 the pitch may run from 2500 to 3500, so 4000 becomes
    // 3500 and 2000 becomes 2500.
    if (last < linePitch || first > linePitch) {
        linePitch = last < linePitch ? last : first;
        if (straight)
            TagMarking::SetTextOrigin(markingWidth, markingHeight);
    }
    // The way back from pitch to gap: 3500 gives 35 - 25 = 10 tenths.
    cmbLineDistance.Select(numbers.Tenths(CheckedMath::Round(linePitch / 100.0) - fontHeight));
}

void WorkingFormat::LoadCodePages(const std::string& fontName) {
    cmbCodePage.Clear();
    const std::string group = cmbFontName.Text();
    // A font named like its group has no variant to choose, so the list stays empty and disabled.
    if (fontName == group) {
        cmbCodePage.enabled = false;
        return;
    }
    for (const FontGroupEntry& entry : FontGroupList) {
        if (entry.FontGroup != group)
            continue;
        // An entry whose text is not found is left out without ending the loop. The index comes
        // from the list's size, not from a count of the fonts visited, so it still matches after
        // such a gap.
        FormatStep([&] {
            cmbCodePage.entries.push_back(CodePageText(entry.CodePage));
            if (entry.FontName == fontName)
                cmbCodePage.SelectIndex(static_cast<int32_t>(cmbCodePage.entries.size()) - 1);
        });
    }
    cmbCodePage.enabled = true;
}

int32_t WorkingFormat::LowerHeightForAscDesc() {
    MarkingFormatCore& format = ActiveMarkingFormat();
    // Neither the room nor the height in use may be exceeded. With heights 20, 25 and 30 listed, a
    // limit of 27 and 30 in use, the result is 25.
    const int32_t upper = std::min(AscDescLimit(), format.FontHeight);
    std::optional<int32_t> lowered;
    for (const std::string& entry : cmbFontHeight.entries) {
        const std::optional<int32_t> value = numbers.ReadTenths(entry);
        // Every entry is compared, so the search does not depend on the list's order, which
        // ShowHeight can break by adding a height at the end.
        if (value && *value > 0 && *value <= upper && (!lowered || *value > *lowered))
            lowered = value;
    }
    if (!lowered)
        return format.FontHeight;
    format.FontHeight = *lowered;
    // Both values are derived from the height and would otherwise still belong to the old one.
    format.CellHeight = TagMarking::CellHeightOf(*lowered);
    format.CharWidth = TagMarking::CharWidthOf(*lowered, format.FontWidth);
    return *lowered;
}

void WorkingFormat::ShowHeight(int32_t height) {
    const std::string shown = numbers.Tenths(height);
    // Heights are matched by their shown text, so the search text must be formatted the same way
    // as the entries.
    if (std::find(cmbFontHeight.entries.begin(), cmbFontHeight.entries.end(), shown) ==
        cmbFontHeight.entries.end())
        cmbFontHeight.entries.push_back(shown);
    cmbFontHeight.Select(shown);
}

void WorkingFormat::MarkMixedValues() {
    const MixedValueFlags& m = mixedValueFlags;
    cmbFontName.MarkMixed(m.fontNameMixed);
    cmbFontHeight.MarkMixed(m.fontHeightMixed);
    cmbFontWidth.MarkMixed(m.fontWidthMixed);
    cmbLineDistance.MarkMixed(m.linePitchMixed);
    // Set only for a mixed margin; otherwise the box keeps the colour it was given for its enabled
    // state.
    if (m.marginMixed)
        txtMargin.background = Background::DefaultsBackground;
    tlbFormToolbar[FormatButton::Bold].mixedImage = m.boldMixed;
    tlbFormToolbar[FormatButton::Italic].mixedImage = m.italicMixed;
    tlbFormToolbar[FormatButton::Underline].mixedImage = m.underlineMixed;
    // The centre button carries the mark because centred is the substitute for mixed alignments.
    tlbFormToolbar[FormatButton::AlignCenter].mixedImage = m.alignmentMixed;
}

void WorkingFormat::ShowMarginBox(bool enabled) {
    const int32_t margin = ActiveMarkingFormat().Margin;
    txtMargin.enabled = enabled;
    // Being disabled outranks being mixed, so a disabled box stays grey even where the margins
    // differ.
    txtMargin.background = !enabled                      ? Background::ButtonFace
                           : mixedValueFlags.marginMixed ? Background::DefaultsBackground
                                                         : Background::Window;
    txtMargin.text = enabled ? numbers.Tenths(CheckedMath::Round(margin / 100.0)) : "";
}

bool WorkingFormat::TakeMargin(const std::string& text) {
    std::optional<int32_t> tenths;
    Messages::IgnoreErrors([&] { tenths = numbers.ReadTenths(text); }); // too large: no value
    // The product with 100 must fit 32 bits: 21474836 tenths are accepted and 21474837 refused. A
    // refusal leaves both box and format as they were.
    if (!tenths || *tenths < 0 || int64_t{*tenths} * 100 > INT32_MAX)
        return false;
    const int32_t value = *tenths * 100;
    // The box gets the number written in its standard form, whatever way it was typed.
    txtMargin.text = numbers.Tenths(*tenths);
    if (txtMargin.enabled)
        txtMargin.background = Background::Window;
    ActiveMarkingFormat().Margin = value;
    return true;
}

void WorkingFormat::EnableLineDistance(int16_t lineCount) {
    // The list is judged as it stands, so it must already hold the gaps for the new line count
    // when this is called.
    if (lineCount == 1 || cmbLineDistance.entries.size() == 1) {
        cmbLineDistance.enabled = false;
        cmbLineDistance.background = Background::ButtonFace;
    } else {
        cmbLineDistance.enabled = true;
        cmbLineDistance.background =
            mixedValueFlags.linePitchMixed ? Background::DefaultsBackground : Background::Window;
    }
}

} // namespace MarkingEditorRules
