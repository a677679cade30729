#pragma once
// MarkingEditor: the rules of the marking editor window, plain code that a test drives without a
// window. It holds its parts, each a class with the state its own rules use: the editing grid
// (MarkingGrid), the working format with the format controls (WorkingFormat), the numbering series
// with the series tab's handlers (NumberingSeries), the text-fit checks (FitChecks), the two status
// bars (StatusWarnings), the symbol panel (SymbolPanel), the device frames (DeviceFrames), what Apply
// and Cancel write (MarkingApply) and the long runs (LongRuns). Itself it holds the opener's edit
// option, the event guard, the tabs and their fixed-text and edit boxes, and the handlers that join
// the parts: the window mirrors the state into its widgets and forwards their events here, or to the
// part that handles them: the series tab's to the series, which ask the editor what they need
// through SeriesHost, and the format controls' to WorkingFormat, which reaches the rest of the editor
// through FormatNeighbours. Public are the parts and boxes the window mirrors and the handlers it
// calls; the steps the handlers share are private.
//
// Files: MarkingEditorLoad.cpp (opening, closing, the caption), MarkingEditorFormat.cpp (the format
// controls set up, the per-line controls, the neighbours the working format's handlers reach, the
// device lists' handlers), MarkingEditorGrid.cpp (the grid's rows, the tabs, the text handlers, the
// series boxes, the tag menu), MarkingEditorAscDesc.cpp (the ascender checks of typed texts, the
// grid's and the series tab's), MarkingEditorSymbols.cpp (symbols into their field, the code-page
// variants), MarkingEditorApply.cpp (Apply and Cancel), MarkingEditorImport.cpp (imported texts
// taken).

#include "markingeditor/DeviceFrames.h"
#include "markingeditor/EditorControls.h"
#include "markingeditor/EditorTexts.h"
#include "markingeditor/FieldEntry.h"
#include "markingeditor/FitChecks.h"
#include "markingeditor/LabelPreview.h"
#include "markingeditor/LongRuns.h"
#include "markingeditor/MarkingApply.h"
#include "markingeditor/MarkingGrid.h"
#include "markingeditor/NumberingSeries.h"
#include "markingeditor/StatusWarnings.h"
#include "markingeditor/SymbolPanel.h"
#include "markingeditor/WorkingFormat.h"
#include "model/MarkingLineCuts.h"
#include "model/TagMarking.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace MarkingEditorRules {

class MarkingEditor final : private SeriesHost, private FormatNeighbours {
public:
    // The series and the working format's handlers ask this editor (SeriesHost, FormatNeighbours).
    // An editor may be assigned another's state (a test starts afresh so) and its parts keep asking
    // it; it is never copied.
    MarkingEditor();
    MarkingEditor(const MarkingEditor&) = delete;
    MarkingEditor& operator=(const MarkingEditor&) = default;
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
    // The label preview beside the editor; none while it is not shown.
    LabelPreview* preview = nullptr;

    // The format controls showing the working format (WorkingFormat::SetupFormatControls and
    // LoadFormat), then the code pages, the per-line controls and the grid's columns for its font
    // and lines; no handler runs meanwhile.
    void SetupFormatControls();
    void LoadFormat();
    // The per-line controls for a line count.
    void SetLineCount(int16_t lineCount);

    // The grid's rows: the series run (or the fixed texts) with the blank tags and the repetitions,
    // checked, and the grid and the preview on a row; the selected markings' texts loaded.
    void RunSeries() override;
    void LoadSelectedTexts();
    // The grid and the preview on a row (the loading of the selected texts positions them so).
    void SelectGridRow(int32_t row, bool refresh);
    // The check of the shown texts by tab, then the grid on the first unfit row.
    void CheckAllTexts();
    // The current row into the edit boxes (tab 2 only).
    void RefreshEditTexts();

    // Handlers of the grid's controls. The text handlers get the field's new text and return False
    // when they refuse it: the field keeps its last accepted text (the window puts it back).
    // The window sets a box's or the tab control's new state before calling its click handler.
    bool SingleTextChanged(int32_t index, const std::string& text);
    bool EditTextChanged(int32_t index, const std::string& text);
    // What a box took of an edit (EnterFieldText) told the operator: a line that was full, and so
    // took nothing of it, on the status line and not in a box, so that the keys typed after it go on
    // into the box; a part cut or characters left out in one box that names the place. True when
    // the status line changed.
    bool TellEnteredText(const FieldEntry& entry, const std::function<project::CutPlace()>& place);
    bool RepetitionsChanged(const std::string& text);
    void EditEnterPressed();
    // A press on the grid at the current row and column; True: the tag menu opens (right button).
    bool GridMousePressed(bool leftButton);
    void TabClicked(int32_t previousTab);
    // A fixed text's series box: ticked, the series tab opens on its line; cleared, the line takes
    // fixed texts again.
    void SeriesLineClicked(int32_t index);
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
    // Whether Apply is the window's default button: not on the series tab, whose fields take Enter.
    bool ApplyIsDefault() const { return applyIsDefault_; }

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
    // The grid's rows. The operations work on the grid and its flags and end, where the rows may
    // have changed, by positioning the grid and the preview on a row.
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
    void LoadSelectedTextsRadial();

    // Whether the text may stand at the working height: the refusal judges the text alone, and an
    // accepted text makes versalHeightsOption tell whether every text the editor holds afterwards
    // lacks ascenders and descenders. fed(row, column) names the grid cells the text goes into.
    bool CheckTextAscDesc(const std::string& text);
    bool CheckTextAscDescFeeding(const std::string& text, const std::function<bool(int32_t, int32_t)>& fed,
                                 const TextControl* field);
    bool CheckGridAscDesc();
    bool GridLacksAscDesc() const;
    bool AscDescResult(bool scanFree, bool heldFree);
    // Tells the operator, when a check above refused a text, what can be done for it.
    void TellAscDescRefusal() override;

    // What the series tab asks of the editor (SeriesHost).
    bool HandlersEnabled() const override { return eventsEnabled; }
    bool TakesAffix(const std::string& text, const TextControl& field) override;
    bool TakesRange(bool rangeFree) override;
    const TextControl& BlockRepetitions() const override { return txtRepetitions; }
    void RequestFocus(const char* control) override { focusRequest = control; }
    // No series any more: the series tab closed and emptied, the series line fixed texts again.
    void GiveUpSeries();

    std::optional<int32_t> InsertSymbol(const std::string& symbol);

    // The handler of a text field a symbol may go into.
    bool FieldTextChanged(TextControl& field, const std::string& text);
    FieldHandler FieldChanged();
    void LowerHeightForImport();
    void ShowFormatTail(const std::string& fontName, int16_t lineCount);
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
    void ShowTab(int32_t tab);
    // After a tag row was inserted or deleted: the grid shown again, the edit texts and preview of
    // the current row, and the focus back on the edit tab's field.
    void ShowChangedTagRows();
    int32_t Before() const { return chkBefore1.checked ? 1 : 0; }
    int32_t After() const { return chkAfter1.checked ? 1 : 0; }

    bool applyIsDefault_ = true;
};

} // namespace MarkingEditorRules
