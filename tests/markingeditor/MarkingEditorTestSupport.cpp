#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include "data/DataState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/plotbinding/ScriptedPlot.h"

void FillRows(MarkingEditorRules::MarkingGrid& grid, int32_t n, const std::vector<std::string>& texts) {
    grid.Clear();
    grid.SetRows(n + 1);
    for (size_t i = 0; i < texts.size(); ++i)
        grid.fgdPreview.SetCell(static_cast<int32_t>(i) + 1, 1, texts[i]);
}

std::vector<std::string> ColumnOf(const MarkingEditorRules::MarkingGrid& grid, int32_t column) {
    std::vector<std::string> texts;
    for (int32_t r = 1; r < grid.fgdPreview.Rows(); ++r)
        texts.push_back(grid.fgdPreview.Cell(r, column));
    return texts;
}

void MarkingRulesTest::SetUp() {
    ClipboardTest::SetUp();
    ScriptedPlot::Reset();
    for (const char* key : {"msg065", "msg066", "msg067", "msg069", "msg070", "msg071", "msg072", "msg082",
                            "msg084", "msg085", "msg145", "msgSeriesLimit", "msgAscDescNoRoom",
                            "msgAscDescOneLine", "msgTextsNotWritten", "msgNoGlyph"})
        MessageTexts.Add(key, std::string(key) + " *");
    Captions.Add("lblMillimeter", "mm");
    // A test that groups fonts or offers fonts of its own must not leave them to the tests after it:
    // the first font offered is the standard font of new markings.
    FontGroupList.clear();
    PlotterFontChoiceList.clear();
}

void MarkingRulesTest::TearDown() {
    ScriptedPlot::Reset();
    ClipboardTest::TearDown();
}

void MarkingEditorTest::SetUp() {
    MarkingRulesTest::SetUp();
    editor = MarkingEditorRules::MarkingEditor();
}
