/*
 * Fits the preview grid and the per-line input controls to the number of text lines.
 * SetGridColumns shares the grid's width among the text columns and, on a rebuild, also resets
 * their count, headers and current row. SetLineCount enables the controls of lines in use, empties
 * the others and gives up a running series whose line has dropped out.
 */
#include "markingeditor/MarkingEditor.h"

#include "data/CheckedMath.h"
#include "data/DatabaseFontProperties.h"
#include "shell/LanguageRules.h"
#include "shell/Texts.h"

#include <algorithm>

namespace MarkingEditorRules {

// Column 0 keeps its own width; the text columns share the rest. With width 500, first column 50,
// scroll bar 20 and 3 lines, they get 150 each if all rows fit, else 143.
void MarkingEditor::SetGridColumns(int32_t lineCount, bool rebuild) {
    const int32_t n = std::clamp<int32_t>(lineCount, 1, TagMarking::MaxLines);
    const GridGeometry& g = gridGeometry;
    // Computed in 64 bits so that many rows can't overflow the product.
    const bool allRowsShown = int64_t{g.height} > int64_t{g.rowHeight} * fgdPreview.Rows();
    const int32_t reserved =
        allRowsShown ? g.firstColumnWidth : CheckedMath::Add(g.firstColumnWidth, g.scrollBarWidth);
    const int32_t width = CheckedMath::Round(CheckedMath::Sub(g.width, reserved) / static_cast<double>(n));
    if (rebuild) {
        gridColumns = n + 1;
        columnWidths.assign(static_cast<size_t>(gridColumns), 0);
        SetColumnHeaders();
        currentRow = 1;
    }
    // Without a rebuild the grid may have fewer columns than n, hence the second bound.
    for (int32_t c = 1; c <= n && c < gridColumns; ++c)
        columnWidths[static_cast<size_t>(c)] = width;
    currentColumn = 1;
    selectionEndColumn = gridColumns - 1;
}

void MarkingEditor::SetColumnHeaders() {
    columnHeaders.fill("");
    if (FontProperties.SymbolFont)
        return;
    for (int32_t c = 1; c < gridColumns; ++c)
        columnHeaders[static_cast<size_t>(c)] =
            Language::TextOf("colHdrPreview" + std::to_string(c), Others).value_or("");
}

void MarkingEditor::SetLineCount(int16_t lineCount) {
    if (lineCount == 1 || cmbLineDistance.entries.size() == 1) {
        cmbLineDistance.enabled = false;
        cmbLineDistance.background = Background::ButtonFace;
    } else {
        cmbLineDistance.enabled = true;
        cmbLineDistance.background =
            mixedValueFlags.linePitchMixed ? Background::DefaultsBackground : Background::Window;
    }
    // Must come before the loop below, which reads the series line that GiveUpSeries resets. One
    // ticked box is enough to give the series up.
    for (int32_t i = lineCount; i < TagMarking::MaxLines; ++i) {
        if (chkSeries[static_cast<size_t>(i)].checked) {
            chkSeries[static_cast<size_t>(i)].checked = false;
            GiveUpSeries();
            break;
        }
    }
    for (int32_t i = 0; i < TagMarking::MaxLines; ++i) {
        TextControl& single = txtSingle[static_cast<size_t>(i)];
        TextControl& edit = txtEdit[static_cast<size_t>(i)];
        CheckControl& series = chkSeries[static_cast<size_t>(i)];
        if (i >= lineCount) {
            single = edit = TextControl{"", false, Background::ButtonFace};
            series.enabled = false;
            continue;
        }
        // seriesLine counts from 1 and 0 means no series: a value of 2 greys the single box at
        // index 1 and leaves only that line's tick box enabled.
        const bool seriesLineHere = i == seriesLine - 1;
        single.enabled = !seriesLineHere;
        single.background = seriesLineHere ? Background::ButtonFace : Background::Window;
        series.enabled = seriesLineHere || seriesLine == 0;
        edit.enabled = true;
        edit.background = Background::Window;
    }
}

} // namespace MarkingEditorRules
