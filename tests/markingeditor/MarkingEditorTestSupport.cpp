#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include "data/LookupLists.h"
#include "shell/Texts.h"
#include "tests/plotbinding/ScriptedPlot.h"

void MarkingEditorTest::SetUp() {
    ClipboardTest::SetUp();
    ScriptedPlot::Reset();
    for (const char* key :
         {"msg065", "msg066", "msg067", "msg069", "msg070", "msg071", "msg072", "msg082", "msg084", "msg085",
          "msg145", "msgSeriesLimit", "msgAscDescNoRoom", "msgTextsNotWritten", "msgNoGlyph"})
        MessageTexts.Add(key, std::string(key) + " *");
    Captions.Add("lblMillimeter", "mm");
    editor = MarkingEditorRules::MarkingEditor();
    // A test that groups fonts must not leave its groups to the tests after it.
    FontGroupList.clear();
}

std::vector<std::string> MarkingEditorTest::Column(int32_t column) const {
    std::vector<std::string> texts;
    for (int32_t r = 1; r < editor.fgdPreview.Rows(); ++r)
        texts.push_back(editor.fgdPreview.Cell(r, column));
    return texts;
}

void MarkingEditorTest::TearDown() {
    ScriptedPlot::Reset();
    ClipboardTest::TearDown();
}

void MarkingEditorTest::Rows(int32_t n, const std::vector<std::string>& texts) {
    editor.ClearGrid();
    editor.SetGridRows(n + 1);
    for (size_t i = 0; i < texts.size(); ++i)
        editor.fgdPreview.SetCell(static_cast<int32_t>(i) + 1, 1, texts[i]);
}
