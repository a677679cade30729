// The format toolbar's lists and margin box: each choice written into the working format with the
// values that follow from it, then applied; and the loaders of the current marking's format.

#include "mainwindow/FormatToolbar.h"

#include "data/DatabaseFontProperties.h"
#include "model/FontsGroups.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

namespace MainWindow {

namespace {

bool Radial() {
    return RadialMarkingMode != FlagFalse;
}

// Rotation counts tenths of a degree, so 1800 is text turned upside down, whose lines still run
// along the marking's width. It reads the straight format; the callers ask Radial() first.
bool Horizontal() {
    return WorkingMarkingFormat.Rotation == 0 || WorkingMarkingFormat.Rotation == 1800;
}

// Text that cannot be read as a number gives 0.0, so a caller that must tell an entered 0 from
// nonsense passes ok.
double NumberOf(const QString& text, bool* ok = nullptr) {
    const std::optional<double> number = EnteredNumber(text.toStdString());
    if (ok != nullptr)
        *ok = number.has_value();
    return number.value_or(0.0);
}

// The screen font (cell height and character width) of the format's font height and width.
void ScreenFont(MarkingFormatCore& working) {
    working.CellHeight = TagMarking::CellHeightOf(working.FontHeight);
    working.CharWidth = TagMarking::CharWidthOf(working.FontHeight, working.FontWidth);
}

std::string MillimetreUnit() {
    std::string unit;
    Captions.Lookup("lblMillimeter", unit);
    return unit;
}

} // namespace

// Handlers are filed under the box's object name, which RunClick compares, so a renamed box would
// lose its handler. margin_ must exist by now, hence the call after BuildPositions.
void FormatToolbar::ConnectBoxes() {
    SetClickHandler("cmbCodePage", [this] { CodePageClick(); });
    SetClickHandler("cmbFontName", [this] { FontNameClick(); });
    SetClickHandler("cmbFontHeight", [this] { FontHeightClick(); });
    SetClickHandler("cmbFontWidth", [this] { FontWidthClick(); });
    SetClickHandler("cmbLine", [this] { LineClick(); });
    SetClickHandler("cmbLineDistance", [this] { LineDistanceClick(); });
    margin_->installEventFilter(this);
    SetValidator(*margin_, [this] { return MarginEntered(); });
}

// The text origin is worked out before ApplyFormat, which copies the working format into the
// markings as it finds it.
void FormatToolbar::ApplyWorking() {
    if (Radial()) {
        ApplyRadialFormat();
    } else {
        TagMarking::SetTextOrigin(currentMarkingWidth, currentMarkingHeight);
        ApplyFormat();
    }
}

void FormatToolbar::FocusDummy() {
    if (QWidget* dummy = toolbar_.window()->findChild<QWidget*>("txtDummy"))
        dummy->setFocus();
}

// Shows the text with the box's signals blocked and then runs the box's handler itself, so
// eventsEnabled alone decides whether the value takes effect. The Update functions depend on this
// to pass a change on from one box to the next.
void FormatToolbar::SelectText(QComboBox& box, const QString& text) {
    {
        const QSignalBlocker blocker(&box);
        ShowEntry(box, text);
    }
    if (eventsEnabled)
        RunClick(box);
}

void FormatToolbar::CodePageClick() {
    if (!eventsEnabled)
        return;
    MarkingFormatCore& working = ActiveMarkingFormat();
    working.FontName = Fonts::FindFontByIndex(Box("cmbFontName")->currentText().toStdString(),
                                              Box("cmbCodePage")->currentIndex());
    if (!Database::GetFontProperties(working.FontName))
        return;
    ScreenFont(working);
    working.CharSet = Fonts::LoadTrueTypeFont();
    ArrangeFormatToolbar(working.FontName != Box("cmbFontName")->currentText().toStdString());
    ApplyWorking();
    FocusDummy();
}

void FormatToolbar::FontNameClick() {
    if (!eventsEnabled)
        return;
    // One Action spans the click because the height selected below runs FontHeightClick, which can
    // lead through the line distance to an apply of its own before the one at the end.
    const Action action(*this);
    MarkingFormatCore& working = ActiveMarkingFormat();
    const std::string shown = Box("cmbFontName")->currentText().toStdString();
    working.FontName = Fonts::FindFontByLayout(shown);
    if (!Database::GetFontProperties(working.FontName))
        return;
    FillFontHeightList();
    // fontLimits holds Height, HeightAscDesc, Width and WidthAscDesc in that order; lines running
    // along the width are bounded by entry 0, lines turned by 90 or 270 degrees by entry 2.
    const int32_t highest = Radial() || Horizontal() ? fontLimits[0] : fontLimits[2];
    if (working.FontHeight > highest)
        working.FontHeight = highest;
    SelectText(*Box("cmbFontHeight"), QString::fromStdString(FormatTenths(working.FontHeight)));
    ScreenFont(working);
    working.CharSet = Fonts::LoadTrueTypeFont();
    ArrangeFormatToolbar(working.FontName != shown);
    FillCodePageList(working.FontName);
    ApplyWorking();
    FocusDummy();
}

// A height above the AscDesc limit is taken if the old height was already above it. Otherwise
// underlined straight text is refused, and other text must hold no character that CapitalsOnly
// rejects. With a limit of 35 and an old height of 30, an entry of 4.0 becomes 40 and has to pass
// these tests.
void FormatToolbar::FontHeightClick() {
    const Action action(*this);
    MarkingFormatCore& working = ActiveMarkingFormat();
    const int32_t limit = Radial() || Horizontal() ? fontLimits[1] : fontLimits[3];
    if (eventsEnabled) {
        const int32_t requested = RoundHalfEven(NumberOf(Box("cmbFontHeight")->currentText()) * 10.0);
        const int32_t old = working.FontHeight;
        versalHeightsValid = ValidateVersalHeights();
        bool accepted = requested <= limit || old > limit;
        if (!accepted && !Radial() && Button("btnUnderline")->isChecked())
            Messages::ShowMessageWith("msg078", FormatTenths(limit) + " " + MillimetreUnit());
        else if (!accepted && versalHeightsValid)
            accepted = true;
        else if (!accepted)
            Messages::ShowMessageWith("msg068", Box("cmbFontHeight")->currentText().toStdString() + " " +
                                                    MillimetreUnit());
        // The old value is shown with events off, otherwise SelectText would run this handler
        // again from within itself.
        if (!accepted) {
            eventsEnabled = false;
            SelectText(*Box("cmbFontHeight"), QString::fromStdString(FormatTenths(old)));
            eventsEnabled = true;
            return;
        }
        working.FontHeight = requested;
        ScreenFont(working);
        SetPenOrToolForHeight();
        // Nothing here applies the format directly: the line distance list selects a value, and
        // LineDistanceClick recomputes the pitch for the new height and applies it.
        UpdateLineDistanceList();
        FocusDummy();
    }
    if (!Radial())
        Button("btnUnderline")->setEnabled(working.FontHeight <= limit);
}

void FormatToolbar::FontWidthClick() {
    if (!eventsEnabled)
        return;
    MarkingFormatCore& working = ActiveMarkingFormat();
    working.FontWidth = RoundHalfEven(NumberOf(Box("cmbFontWidth")->currentText()));
    working.CharWidth = TagMarking::CharWidthOf(working.FontHeight, working.FontWidth);
    ApplyWorking();
    FocusDummy();
}

void FormatToolbar::LineClick() {
    if (!eventsEnabled)
        return;
    const Action action(*this);
    MarkingFormatCore& working = ActiveMarkingFormat();
    working.LineCount = static_cast<int16_t>(RoundHalfEven(NumberOf(Box("cmbLine")->currentText())));
    LabelRecord& label = CurrentLabelRecord();
    MarkingLines& lines = Radial() ? label.RadialMarkings.at(static_cast<size_t>(CurrentMarking)).Lines
                                   : label.Markings.at(static_cast<size_t>(CurrentMarking)).Lines;
    // Lines past the new count lose their text: a count of 2 clears from index 2 on. The lower
    // bound of 0 keeps a negative count from turning into a huge index.
    for (size_t line = static_cast<size_t>(std::max<int16_t>(working.LineCount, 0)); line < lines.size();
         ++line)
        lines[line].clear();
    if (CurrentLine >= working.LineCount)
        CurrentLine = 0;
    // The line count changes the greatest height, and the height selected here runs on through the
    // line distance to the apply.
    UpdateFontHeightList();
    FocusDummy();
}

void FormatToolbar::LineDistanceClick() {
    if (!eventsEnabled)
        return;
    MarkingFormatCore& working = ActiveMarkingFormat();
    // The pitch is the gap plus the font height in thousandths of a millimetre: a distance of 1.5
    // with a height of 35 tenths gives 1500 + 3500 = 5000.
    working.LinePitch = RoundHalfEven(NumberOf(Box("cmbLineDistance")->currentText()) * 1000.0 +
                                      static_cast<double>(working.FontHeight) * 100.0);
    ApplyWorking();
    FocusDummy();
}

// Answers whether the entry may be left; false makes eventFilter return the focus to the box. A
// nested call answers true and changes nothing.
bool FormatToolbar::MarginEntered() {
    if (entering_)
        return true;
    const EntryRunning running(entering_);
    const Action action(*this);
    bool accepted = false;
    Messages::IgnoreErrors([&] {
        bool numeric = false;
        const double entered = NumberOf(margin_->text(), &numeric);
        if (!numeric)
            return;
        const std::string shown = FormatTenths(entered * 10.0);
        // The margin is read back from the text to be shown, so the stored value and the box agree
        // after rounding: 2.5 gives 2500.
        const int32_t margin = RoundHalfEven(NumberOf(QString::fromStdString(shown)) * 1000.0);
        if (margin < 0)
            return;
        if (!Radial()) {
            // The margin must stay below half the length of the lines: a width of 10000 takes 4999
            // and refuses 5000, the same bound by which ShowWorking drops a margin.
            const double extent = Horizontal() ? currentMarkingWidth / 2.0 : currentMarkingHeight / 2.0;
            if (margin >= extent)
                return;
        }
        margin_->setText(QString::fromStdString(shown));
        ActiveMarkingFormat().Margin = margin;
        ApplyWorking();
        accepted = true;
    });
    if (accepted)
        FocusDummy();
    return accepted;
}

// A filled marking brings its own format. An empty one takes the defaults when its size or label
// name differs from the last one shown; otherwise it takes over displayedFormat, so a format
// chosen once carries on to like markings. On false the remembered format has been cleared and
// ShowSelectionFormat disables the toolbar.
bool FormatToolbar::LoadMarkingFormat() {
    LabelRecord& label = CurrentLabelRecord();
    MarkingRecord& marking = label.Markings.at(static_cast<size_t>(CurrentMarking));
    const int32_t width = marking.Right - marking.Left;
    const int32_t height = marking.Bottom - marking.Top;
    const auto loadDefault = [&] {
        if (TagMarking::GetDefaultSettings(CurrentSegmentRecord().ElementName, label.LabelName,
                                           CurrentSegmentRecord().UserDefined != FlagFalse,
                                           currentMarkingWidth, currentMarkingHeight)) {
            displayedLabelName = label.LabelName;
            displayedFormat = marking.Format;
            return true;
        }
        ClearDisplayedFormat();
        return false;
    };
    if (marking.Filled != FlagFalse) {
        currentMarkingWidth = width;
        currentMarkingHeight = height;
        WorkingMarkingFormat = marking.Format;
        // Checked after the working format is set, because the check reads its line count.
        versalHeightsValid = ValidateVersalHeights();
        if (Database::GetFontProperties(WorkingMarkingFormat.FontName)) {
            displayedLabelName = label.LabelName;
            displayedFormat = marking.Format;
            return true;
        }
        ClearDisplayedFormat();
        return false;
    }
    versalHeightsValid = true;
    if (width != currentMarkingWidth || height != currentMarkingHeight) {
        currentMarkingWidth = width;
        currentMarkingHeight = height;
        return loadDefault();
    }
    if (label.LabelName != displayedLabelName)
        return loadDefault();
    marking.Format = displayedFormat;
    marking.Format.Inverse = 0;
    return true;
}

// Works like LoadMarkingFormat with the ring's measures: with the centre at 5000, the inner edge
// at 7000 and the outer at 9000, the outer radius is 4000 and the ring width 4000 - 2000 = 2000.
bool FormatToolbar::LoadRadialMarkingFormat() {
    LabelRecord& label = CurrentLabelRecord();
    RadialMarkingRecord& marking = label.RadialMarkings.at(static_cast<size_t>(CurrentMarking));
    const int32_t outer = marking.OuterRight - marking.CenterX;
    const int32_t width = outer - (marking.InnerRight - marking.CenterX);
    const auto loadDefault = [&] {
        if (TagMarking::GetDefaultSettingsRadial(CurrentSegmentRecord().ElementName, label.LabelName,
                                                 CurrentSegmentRecord().UserDefined != FlagFalse,
                                                 currentRadialWidth)) {
            displayedLabelName = label.LabelName;
            displayedRadialFormat = marking.Format;
            return true;
        }
        ClearDisplayedFormat();
        return false;
    };
    if (marking.Filled != FlagFalse) {
        currentRadialWidth = width;
        currentRadialOuterRadius = outer;
        WorkingRadialMarkingFormat = marking.Format;
        versalHeightsValid = ValidateVersalHeights();
        if (Database::GetFontProperties(WorkingRadialMarkingFormat.FontName)) {
            displayedLabelName = label.LabelName;
            displayedRadialFormat = marking.Format;
            return true;
        }
        ClearDisplayedFormat();
        return false;
    }
    versalHeightsValid = true;
    // The outer radius counts as well, so a ring of equal width but another radius gets the
    // defaults afresh.
    if (width != currentRadialWidth || outer != currentRadialOuterRadius) {
        currentRadialWidth = width;
        currentRadialOuterRadius = outer;
        return loadDefault();
    }
    if (label.LabelName != displayedLabelName)
        return loadDefault();
    marking.Format = displayedRadialFormat;
    return true;
}

} // namespace MainWindow
