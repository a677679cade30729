#pragma once
// MarkingEditor: the rules of the marking editor window, plain code that a test drives without a
// window. It holds its parts, each a class with the state its own rules use: the editing grid
// (MarkingGrid), the working format with the format controls (WorkingFormat), the numbering series
// (NumberingSeries), the text-fit checks (FitChecks), the two status bars (StatusWarnings), the
// symbol panel (SymbolPanel), the device frames (DeviceFrames), what Apply and Cancel write
// (MarkingApply) and the long runs (LongRuns). Itself it holds the opener's edit option, the event
// guard, the tabs and their fixed-text and edit boxes, and the handlers that join the parts: the
// window mirrors the state into its widgets and forwards their events here, or to the part that
// handles them (the format controls' to WorkingFormat, which reaches the rest of the editor through
// the FormatNeighbours the editor gives it).
//
// Files: MarkingEditorLoad.cpp (opening, closing, the caption), MarkingEditorFormat.cpp (the format
// controls set up, the per-line controls, the neighbours the working format's handlers reach, the
// device lists' handlers), MarkingEditorGrid.cpp (the grid's rows, the tabs, the text
// handlers, the tag menu), MarkingEditorSeries.cpp (the series tab's handlers and the ascender
// checks of typed texts), MarkingEditorSymbols.cpp (symbols into their field, the code-page variants),
// MarkingEditorApply.cpp (Apply and Cancel), MarkingEditorImport.cpp (imported texts taken).

#include "markingeditor/DeviceFrames.h"
#include "markingeditor/EditorControls.h"
#include "markingeditor/EditorTexts.h"
#include "markingeditor/FitChecks.h"
#include "markingeditor/LabelPreview.h"
#include "markingeditor/LongRuns.h"
#include "markingeditor/MarkingApply.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/NumberingSeries.h"
#include "markingeditor/StatusWarnings.h"
#include "markingeditor/SymbolPanel.h"
#include "markingeditor/WorkingFormat.h"
#include "model/TagMarking.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace MarkingEditorRules {

class MarkingEditor : private FormatNeighbours {
public:
    // The working format's handlers wired to this editor; an editor assigned a fresh one keeps its
    // wiring, and none is copied.
    MarkingEditor();
    MarkingEditor(const MarkingEditor&) = delete;
    MarkingEditor& operator=(MarkingEditor&&) = default;

    MarkingGrid grid;
    WorkingFormat working;
    NumberingSeries series;
    FitChecks fits;
    StatusWarnings warnings;
    SymbolPanel symbols;
    DeviceFrames device;
    MarkingApply apply;
    LongRuns runs;

    // The opener edits the markings' texts (else it makes new ones).
    bool editOption = false;
    // False while the editor fills its own controls: guarded handlers do nothing.
    bool eventsEnabled = false;
    // The row the fit checks found first not to fit.
    int32_t firstUnfitRow = 1;
    TabControl sstMarking;
    // The fixed texts' tab: a text and a series box per line, the repetitions of the whole block and
    // the blank tags before and after each text.
    std::array<TextControl, TagMarking::MaxLines> txtSingle;
    std::array<CheckControl, TagMarking::MaxLines> chkSeries;
    TextControl txtRepetitions{"1"};
    CheckControl chkBefore1;
    CheckControl chkAfter1;
    // The edit tab: a text per line, and its blank-tag boxes, usable once texts have been imported.
    std::array<TextControl, TagMarking::MaxLines> txtEdit;
    CheckControl chkBefore2{false, false};
    CheckControl chkAfter2{false, false};
    // The control the window gives the focus to after a handler ("" none).
    std::string focusRequest;
    bool applyIsDefault = true;
    // The label preview beside the editor; none while it is not shown.
    LabelPreview* preview = nullptr;

    // The format controls showing the working format (WorkingFormat::SetupFormatControls and
    // LoadFormat), then the code pages, the per-line controls and the grid's columns for its font
    // and lines; no handler runs meanwhile.
    void SetupFormatControls();
    void LoadFormat();
    // The per-line controls for a line count.
    void SetLineCount(int16_t lineCount);

    // The grid's rows. The operations work on the grid and its flags and end, where the rows may
    // have changed, by positioning the grid and the preview on a row.
    void SelectGridRow(int32_t row, bool refresh);
    void RunSeries();
    // After a stopped run: no series rows, and the grid, the preview and the tag count on its one
    // empty row.
    void ShowStoppedRun();
    void RebuildSingleRows();
    void FillFirstRow();
    void FillSingleLines();
    void ApplySingleLine(int32_t line);
    void InsertBlankTags(bool isBefore, int32_t before, int32_t after);
    void RemoveBlankTags(bool isBefore, int32_t before, int32_t after);
    void ApplyRepetitions();
    void UpdateBlankTagOptions();
    void StoreEditLine(int32_t index);
    void LoadSelectedTexts();
    void LoadSelectedTextsRadial();
    // The check of the shown texts by tab, then the grid on the first unfit row.
    void CheckAllTexts();
    // The current row into the edit boxes (tab 2 only).
    void RefreshEditTexts();

    // Handlers of the grid's controls. The text handlers get the field's new text and return False
    // when they refuse it: the field keeps its last accepted text (the window puts it back).
    // The window sets a box's or the tab control's new state before calling its click handler.
    bool SingleTextChanged(int32_t index, const std::string& text);
    bool EditTextChanged(int32_t index, const std::string& text);
    bool RepetitionsChanged(const std::string& text);
    void EditEnterPressed();
    // A press on the grid at the current row and column; True: the tag menu opens (right button).
    bool GridMousePressed(bool leftButton);
    void TabClicked(int32_t previousTab);

    // Whether the text may stand at the working height: the refusal judges the text alone, and an
    // accepted text makes versalHeightsOption tell whether every text the editor holds afterwards
    // lacks ascenders and descenders. fed(row, column) names the grid cells the text goes into.
    bool CheckTextAscDesc(const std::string& text);
    bool CheckTextAscDescFeeding(const std::string& text, const std::function<bool(int32_t, int32_t)>& fed,
                                 const TextControl* field);
    bool CheckRangeAscDesc(const std::string& text, const std::string& from, const std::string& to,
                           int64_t step);
    bool CheckGridAscDesc();
    // Tells the operator, when a check above refused a text, what can be done for it.
    void TellAscDescRefusal();
    void SeriesLineClicked(int32_t index);
    // The series tab's handlers; numbering is series.series1 or series.series2.
    void NumberingClicked(SeriesControls& numbering);
    void ZeroesClicked(SeriesControls& numbering);
    bool SeriesBoundChanged(SeriesControls& numbering, TextControl& field, const std::string& text);
    bool AffixChanged(TextControl& field, const std::string& text);
    // Enter in a series field: the series run, then the focus moves on.
    void SeriesEnterPressed(TextControl& field);
    // A blank-tag box clicked (its new state already set).
    void BlankTagClicked(const CheckControl& box);

    // Opening: the working format from the label or the edited markings, the controls set up and
    // the grid loaded. False: the editor closes at once. Closing clears the selection and recomputes
    // the menu state.
    bool Load();
    void Unload();
    void SetUpEditor();
    // The window caption: the element, the marking's size and the number of selected tags.
    std::string Caption() const;

    // Apply runs the series on the series tab, else writes the grid into the selected markings
    // (MarkingApply::Apply); Cancel stops a series on the series tab, else restores the format. A
    // close that changed the project marks it modified; one that changed nothing, Cancel among them,
    // leaves no undo step behind.
    EditorOutcome Apply();
    EditorOutcome Cancel();
    // The tag menu's two commands on the grid's current row.
    void InsertTagRow();
    void DeleteTagRow();

    // A symbol button pressed and the symbol inserted (SymbolPanel), through the text handler of the
    // field it goes into.
    std::optional<int32_t> SymbolPressed(int32_t index, bool leftButton);
    std::optional<int32_t> InsertSymbol(const std::string& symbol);
    // The code-page variant chosen (guarded), and the symbol-fonts-only switch (not guarded).
    void CodePageChosen();
    void SymbolFontsOnlyClicked(bool checked);

    // The device lists' choice (guarded), and the standard plotter or engraving settings shown
    // without running the lists' handlers (DeviceFrames).
    void DeviceListChosen(DeviceList list);
    void ResetPlotSettings();
    void ResetEngraveSettings();

    // What the fit checks work on: the grid, the status bars, the working format, the long runs,
    // the blank tags and the series.
    FitScope Scope();

    // The import button (MarkingEditorImport.cpp): a file chosen, remembered and handed to the import
    // dialog; its texts in the grid with the height lowered where their ascenders or descenders need
    // it, checked, and the grid on the first row that does not fit.
    void ImportFromFileClicked();

private:
    // The handler of a text field a symbol may go into.
    bool FieldTextChanged(TextControl& field, const std::string& text);
    FieldHandler FieldChanged();
    void LowerHeightForImport();
    void ShowFormatTail(const std::string& fontName, int16_t lineCount);
    bool AscDescResult(bool scanFree, bool heldFree);
    void GiveUpSeries();
    // The format handlers' neighbours (WorkingFormat's handlers are the format controls').
    bool& EventsEnabled() override;
    void CheckTexts() override;
    void ShowFormat() override;
    void ShowLineCount(int16_t lineCount) override;
    void FontTaken() override;
    void ShowSymbolPanel() override;
    void SelectToolForFontHeight() override;
    bool UnfitWarningShown() const override;
    void ShowStatusWarning(const std::string& text, bool shown) override;
    void RefreshPreview() override;
    // The gap chosen (WorkingFormat::LineDistanceChosen), for the ascender checks.
    void LineDistanceChosen();
    void ShowTab(int32_t tab);
    // After a tag row was inserted or deleted: the grid shown again, the edit texts and preview of
    // the current row, and the focus back on the edit tab's field.
    void ShowChangedTagRows();
    int32_t Before() const { return chkBefore1.checked ? 1 : 0; }
    int32_t After() const { return chkAfter1.checked ? 1 : 0; }
};

} // namespace MarkingEditorRules
