#include "tests/markingeditor/MarkingEditorTestSupport.h"

#include "shell/Texts.h"
#include "tests/output/ScriptedPlot.h"

void MarkingEditorTest::SetUp() {
    ClipboardTest::SetUp();
    ScriptedPlot::Reset();
    for (const char* key :
         {"msg066", "msg067", "msg070", "msg071", "msg072", "msg082", "msg084", "msg085", "msg145"})
        MessageTexts.Add(key, std::string(key) + " *");
    Captions.Add("lblMillimeter", "mm");
    editor = MarkingEditorRules::MarkingEditor();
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
