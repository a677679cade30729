/*
 * Fills the pen, tool, speed and colour controls for the current device and writes the user's
 * choices back into the working marking format. ShowFramesOfDevice picks the visible frame from
 * the device type, and LoadDeviceSettings fills the lists and shows the active format's values in
 * them. From then on a choice goes through DeviceListChosen or the colour and inverse handlers
 * into the format, while the reset methods go the other way and show the format again.
 * SelectToolForFontHeight needs both earlier steps, because it reads the frame's visibility and
 * searches the filled list.
 */
#include "markingeditor/DeviceFrames.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/DeviceClasses.h"
#include "data/FontRows.h"
#include "data/LookupLists.h"
#include "data/SymbolFontSettings.h"
#include "markingeditor/EditorNumbers.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/ErrorBoundary.h"
#include "shell/LanguageRules.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>
#include <charconv>

namespace MarkingEditorRules {

namespace {

// The size comes from ColorSwatchCount, the same bound ColorSwatchClicked checks. Raising the
// count without adding an entry would give a further 0x000000.
constexpr std::array<uint32_t, ColorSwatchCount> Swatches = {
    0x000000, 0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
};

// The tool width index of a font with its own pen and tool columns.
constexpr int32_t SymbolToolWidth = 4;

// The entry at a 1-based position; a position the list lacks shows none.
void ShowPosition(ListControl& list, int32_t position) {
    // In a list of 8 entries position 3 shows index 2, while 0 and 9 both show -1.
    list.shown = position >= 1 && position <= static_cast<int32_t>(list.entries.size()) ? position - 1 : -1;
}

// The entry holding the value's text; a value the list lacks shows none.
void ShowValue(ListControl& list, int32_t value) {
    // The comparison is on text, so an entry matches only when it is spelt as std::to_string
    // writes the value: 8 finds "8" but not "08".
    const auto found = std::find(list.entries.begin(), list.entries.end(), std::to_string(value));
    list.shown = found == list.entries.end() ? -1 : static_cast<int32_t>(found - list.entries.begin());
}

// The empty name is ruled out first, since it would otherwise equal a symbol font's name that is
// empty too.
int32_t ToolWidthIndex(const std::string& fontName) {
    if (!fontName.empty() && (fontName == OemSymbolFont.FontName || fontName == UserSymbolFont.FontName))
        return SymbolToolWidth;
    // A catalogue text that is no whole number counts as index 0, which leads to the column
    // without a digit.
    const std::string text = CatalogueValues::FontToolWidthIndex(fontName);
    return ReadWholeNumber(text).value_or(0);
}

// The FontHeights column of the pen or tool for a tool width index; empty when the table lacks it.
std::string FontHeightsColumn(bool pen, int32_t toolWidth) {
    // Built once, on the first call: places 0 to 9 hold the pen columns and 10 to 19 the tool
    // columns, and digit 0 has no suffix.
    static const std::array<std::string, 20> known = [] {
        std::array<std::string, 20> names;
        for (int32_t digit = 0; digit < 10; ++digit) {
            const std::string tail = digit == 0 ? "" : std::to_string(digit);
            names[static_cast<size_t>(digit)] = "Pen" + tail;
            names[static_cast<size_t>(10 + digit)] = "EngravingTool" + tail;
        }
        return names;
    }();
    // Only the last digit counts, without its sign: 4 and 14 both give "Pen4" or, at place 14,
    // "EngravingTool4", and 10 gives plain "Pen". The remainder is taken before std::abs, so even
    // the smallest int32_t cannot overflow.
    const int32_t digit = toolWidth == 0 ? 0 : std::abs(toolWidth % 10);
    const std::string& name = known[static_cast<size_t>((pen ? 0 : 10) + digit)];
    return FontRows::FontHeightsHas(name) ? name : std::string();
}

void FillList(ListControl& list, const std::vector<std::string>& entries) {
    list.Clear();
    list.entries = entries;
}

} // namespace

// An index outside the table, negative ones included, throws std::out_of_range from at().
uint32_t SwatchColor(int32_t index) {
    return Swatches.at(static_cast<size_t>(index));
}

// A device type in none of the three classes leaves the lists and the colour as they were.
void DeviceFrames::LoadDeviceSettings(const NumberFormat& numbers) {
    const std::string& type = DeviceState.CurrentDeviceType;
    if (Common::IsDeviceClass(type, Common::DeviceClass::Plotter))
        LoadPlotSettings();
    else if (Common::IsDeviceClass(type, Common::DeviceClass::Engraver))
        LoadEngraveSettings(numbers);
    else if (Common::IsDeviceClass(type, Common::DeviceClass::PrinterA))
        LoadPrintSettings();
}

// The lists are filled before anything is shown, because ShowPosition and ShowValue search the
// entries. The pen is stored as a 1-based position, the speed as the number itself.
void DeviceFrames::LoadPlotSettings() {
    FillList(cmbPen, PenList);
    FillList(cmbSpeed, PenSpeedRange);
    const MarkingFormatCore& f = ActiveMarkingFormat();
    ShowPosition(cmbPen, f.PlotterPen);
    ShowValue(cmbSpeed, f.PlotterSpeed);
}

void DeviceFrames::LoadEngraveSettings(const NumberFormat& numbers) {
    // The tools are named by their size ("0.5 mm"), shown in the user's number format.
    std::vector<std::string> tools;
    for (const std::string& tool : EngravingToolList)
        tools.push_back(NumberText::Shown(tool));
    FillList(cmbEngravingTool, tools);
    FillList(cmbEngravingSpeed, EngravingSpeedRange);
    FillList(cmbRotationSpeed, RotationSpeedRange);
    cmbImmersionSpeed.Clear();
    // An unreadable value still gets an entry, shown as zero tenths, so that the later positions
    // stay in step with ImmersionSpeedRange. The format stores this speed by position.
    for (const std::string& value : ImmersionSpeedRange)
        cmbImmersionSpeed.entries.push_back(numbers.Tenths(ReadWholeNumber(value).value_or(0)));
    const MarkingFormatCore& f = ActiveMarkingFormat();
    ShowPosition(cmbEngravingTool, f.EngravingTool);
    ShowValue(cmbEngravingSpeed, f.EngravingSpeed);
    ShowValue(cmbRotationSpeed, f.RotationSpeed);
    ShowPosition(cmbImmersionSpeed, f.ImmersionSpeed);
}

void DeviceFrames::LoadPrintSettings() {
    lblColorVisible.fill(true);
    // For a printer the PlotterPen field carries the colour value instead of a pen position.
    shpColor = static_cast<uint32_t>(WorkingMarkingFormat.PlotterPen);
}

void DeviceFrames::SelectToolForFontHeight() {
    const std::string& type = DeviceState.CurrentDeviceType;
    if (!Common::IsDeviceClass(type, Common::DeviceClass::Plotter) &&
        !Common::IsDeviceClass(type, Common::DeviceClass::Engraver))
        return;
    const bool pen = deviceControls.plotSettingsVisible;
    if (!pen && !deviceControls.engraveSettingsVisible)
        return;
    ListControl& list = pen ? cmbPen : cmbEngravingTool;
    MarkingFormatCore& f = ActiveMarkingFormat();
    const std::string column = FontHeightsColumn(pen, ToolWidthIndex(f.FontName));
    // The text passes through NumberText::Shown just as the engraving tools did when their list
    // was filled; otherwise the search below could miss a tool whose number is written
    // differently.
    const std::string text = NumberText::Shown(
        column.empty() ? std::string()
                       : CatalogueValues::FontHeightTool(Db::SqlText::Name(column), f.FontHeight));
    const auto found = std::find(list.entries.begin(), list.entries.end(), text);
    // Without a match the list shows nothing, but the format keeps its former pen or tool.
    if (text.empty() || found == list.entries.end()) {
        list.shown = -1;
        return;
    }
    list.shown = static_cast<int32_t>(found - list.entries.begin());
    (pen ? f.PlotterPen : f.EngravingTool) = list.shown + 1;
}

// Each case names the format field and says whether it stores the 1-based position or the number
// shown. The third entry of the pen list is stored as 3, whereas a speed entry "20" is stored as
// 20.
void DeviceFrames::DeviceListChosen(DeviceList which) {
    ListControl* list = &List(which);
    int32_t MarkingFormatCore::*field = nullptr;
    bool byPosition = false;
    switch (which) {
    case DeviceList::Pen:
        field = &MarkingFormatCore::PlotterPen;
        byPosition = true;
        break;
    case DeviceList::Speed:
        field = &MarkingFormatCore::PlotterSpeed;
        break;
    case DeviceList::EngravingTool:
        field = &MarkingFormatCore::EngravingTool;
        byPosition = true;
        break;
    case DeviceList::EngravingSpeed:
        field = &MarkingFormatCore::EngravingSpeed;
        break;
    case DeviceList::RotationSpeed:
        field = &MarkingFormatCore::RotationSpeed;
        break;
    case DeviceList::ImmersionSpeed:
        field = &MarkingFormatCore::ImmersionSpeed;
        byPosition = true;
        break;
    }
    if (list->shown < 0)
        return;
    const std::optional<int32_t> value =
        byPosition ? std::optional<int32_t>(list->shown + 1) : ReadWholeNumber(list->Text());
    if (!value)
        return;
    // In radial mode the value goes into both formats, otherwise into WorkingMarkingFormat alone.
    if (WorkingFormatIsRadial())
        WorkingRadialMarkingFormat.*field = *value;
    WorkingMarkingFormat.*field = *value;
    if (list->background == Background::DefaultsBackground)
        list->background = Background::Window;
}

ListControl& DeviceFrames::List(DeviceList list) {
    // The enum value is the index here, so this order must follow that of DeviceList.
    const std::array<ListControl*, DeviceListCount> lists = {
        &cmbPen, &cmbSpeed, &cmbEngravingTool, &cmbEngravingSpeed, &cmbRotationSpeed, &cmbImmersionSpeed};
    return *lists.at(static_cast<size_t>(list));
}

void DeviceFrames::ResetPlotSettings() {
    // The lists are not refilled, only their shown entries change, so the load must have run
    // before. A false result leaves them untouched.
    Messages::IgnoreErrors([&] {
        if (!TagMarking::GetStandardPlotSettings(true))
            return;
        const MarkingFormatCore& f = ActiveMarkingFormat();
        ShowPosition(cmbPen, f.PlotterPen);
        ShowValue(cmbSpeed, f.PlotterSpeed);
    });
}

void DeviceFrames::ResetEngraveSettings() {
    Messages::IgnoreErrors([&] {
        const SegmentRecord& segment =
            CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
        if (!TagMarking::GetStandardEngraveSettings(segment.ElementName, true))
            return;
        const MarkingFormatCore& f = ActiveMarkingFormat();
        ShowPosition(cmbEngravingTool, f.EngravingTool);
        ShowValue(cmbEngravingSpeed, f.EngravingSpeed);
        ShowValue(cmbRotationSpeed, f.RotationSpeed);
        ShowPosition(cmbImmersionSpeed, f.ImmersionSpeed);
    });
}

void DeviceFrames::ColorSwatchClicked(int32_t index, LabelPreview* preview) {
    // Checked here because SwatchColor would throw for such an index.
    if (index < 0 || index >= ColorSwatchCount)
        return;
    WorkingMarkingFormat.PlotterPen = static_cast<int32_t>(SwatchColor(index));
    shpColor = SwatchColor(index);
    if (preview)
        preview->RefreshPreviewParameter();
}

void DeviceFrames::ColorsClicked(LabelPreview* preview) {
    Messages::IgnoreErrors([&] {
        Dialogs::ColorDialogRequest request;
        // The dialog opens with the colour last chosen in it; a swatch click does not change that
        // colour. Cancelling changes nothing.
        request.initial = lastDialogColor;
        request.title = Language::TextOf("cdgColor", Others).value_or("cdgColor");
        const std::optional<uint32_t> chosen = Dialogs::ColorDialog().Choose(request);
        if (!chosen)
            return;
        lastDialogColor = *chosen;
        WorkingMarkingFormat.PlotterPen = static_cast<int32_t>(*chosen);
        shpColor = *chosen;
        if (preview)
            preview->RefreshPreviewParameter();
    });
}

void DeviceFrames::InverseClicked(bool checked, LabelPreview* preview) {
    chkInverse = checked;
    WorkingMarkingFormat.Inverse = checked ? FlagTrue : FlagFalse;
    if (preview)
        preview->RefreshPreviewParameter();
}

void DeviceFrames::ShowFramesOfDevice() {
    const std::string& type = DeviceState.CurrentDeviceType;
    DeviceControls& d = deviceControls;
    // Everything returns to its default first, so a frame of the previous device cannot stay
    // visible.
    d = DeviceControls();
    if (Common::IsDeviceClass(type, Common::DeviceClass::Plotter)) {
        d.plotSettingsVisible = true;
    } else if (Common::IsDeviceClass(type, Common::DeviceClass::Engraver)) {
        d.engraveSettingsVisible = true;
        d.inverseVisible = RadialMarkingMode == FlagFalse;
        if (d.inverseVisible) {
            const auto& label = CurrentBasePlateRecord()
                                    .Segments.at(static_cast<size_t>(CurrentSegment))
                                    .Labels.at(static_cast<size_t>(CurrentLabel));
            // The tick comes from the stored marking, not from the working format. In radial mode
            // this is skipped and chkInverse keeps its value.
            chkInverse = label.Markings.at(static_cast<size_t>(CurrentMarking)).Format.Inverse != FlagFalse;
        }
    } else if (Common::IsDeviceClass(type, Common::DeviceClass::Printer)) {
        d.codePageVisible = false;
        d.printSettingsVisible = type != "Printer Endless";
    }
}

void DeviceFrames::MarkMixedValues(const MixedValueFlags& m) {
    cmbPen.MarkMixed(m.penMixed);
    cmbSpeed.MarkMixed(m.plotterSpeedMixed);
    cmbEngravingTool.MarkMixed(m.engravingToolMixed);
    cmbEngravingSpeed.MarkMixed(m.engravingSpeedMixed);
    cmbRotationSpeed.MarkMixed(m.rotationSpeedMixed);
    cmbImmersionSpeed.MarkMixed(m.immersionSpeedMixed);
}

} // namespace MarkingEditorRules
