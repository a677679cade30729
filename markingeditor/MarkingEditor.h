#pragma once
// MarkingEditor: the rules of the marking editor window, plain code that a test drives without a
// window. It holds the editor's members, its editing grid (MarkingGrid: row 0 the header, rows 1 on
// the tags, one column per text line, with the fit flag of each row), the working format with its
// controls (WorkingFormat), and the state of every other control its rules touch; the window mirrors
// that state into its widgets and forwards their events here.
//
// Files: MarkingEditorFormat.cpp (the format controls set up), MarkingEditorFitChecks.cpp (the text-fit
// checks of straight and radial markings), MarkingEditorLines.cpp (the per-line controls),
// MarkingEditorSymbols.cpp (the symbol panel and the code-page variants), MarkingEditorImport.cpp (texts
// imported from a file).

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
#include "platform/dialogs/ColorDialog.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace MarkingEditorRules {

class MarkingEditor {
public:
    // The opener edits the markings' texts (else it makes new ones).
    bool editOption = false;
    // Add mode, the working format as the editor found it, and what Apply and Cancel write.
    MarkingApply apply;
    // False while the editor fills its own controls: guarded handlers do nothing.
    bool eventsEnabled = false;

    // The working format with the marking's room and the format controls.
    WorkingFormat working;

    // The numbering series of the series tab, and the blank tags before and after each text.
    NumberingSeries series;
    CheckControl chkBefore1;
    CheckControl chkAfter1;
    LongRuns runs;
    // The text-fit checks, and the row they found first not to fit.
    FitChecks fits;
    int32_t firstUnfitRow = 1;

    MarkingGrid grid;
    TabControl sstMarking;

    std::array<TextControl, TagMarking::MaxLines> txtSingle;
    std::array<TextControl, TagMarking::MaxLines> txtEdit;
    std::array<CheckControl, TagMarking::MaxLines> chkSeries;
    TextControl txtRepetitions{"1"};
    // The edit tab's blank-tag boxes, usable once texts have been imported.
    CheckControl chkBefore2{false, false};
    CheckControl chkAfter2{false, false};
    // The control the window gives the focus to after a handler ("" none).
    std::string focusRequest;
    bool applyIsDefault = true;
    // The symbol panel beside the grid and the field its symbols go into.
    SymbolPanel symbols;
    StatusWarnings warnings;
    // The frame of the device type with its lists, swatches and inverse box.
    DeviceFrames device;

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

    // Handlers of the format controls (the five lists do nothing while eventsEnabled is False; a
    // list's handler reads the entry it shows) and of the format toolbar (the window sets a check
    // button's new state first).
    void FontNameChosen();
    void FontHeightChosen();
    void FontWidthChosen();
    void LineCountChosen();
    void LineDistanceChosen();
    void ToolbarClicked(int32_t button);
    void SetMarginBox(bool enabled, bool refreshOrigin);
    // The margin box's validation: False keeps the focus in the box.
    bool MarginValidated(const std::string& text);
    // Series boxes and the series tab for the font: no series on a symbol font.
    void UpdateSeriesAvailability();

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
    // After a change of the straight working format: its origin, then the preview.
    void FormatChanged();
    void ShowTab(int32_t tab);
    // After a tag row was inserted or deleted: the grid shown again, the edit texts and preview of
    // the current row, and the focus back on the edit tab's field.
    void ShowChangedTagRows();
    int32_t Before() const { return chkBefore1.checked ? 1 : 0; }
    int32_t After() const { return chkAfter1.checked ? 1 : 0; }
};

} // namespace MarkingEditorRules
