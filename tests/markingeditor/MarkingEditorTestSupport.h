#pragma once
// The marking editor's rules on the model's paste fixture: a project on "Plotter A3", the paste
// catalogue, FontHeightList 10 to 80, AscDescFactor 1.5, LineDistanceStep 5, the scripted pump and
// plotter library, and the warning texts as "<key> <text with *>". MarkingRulesTest is the fixture
// of one part of the rules; MarkingEditorTest adds the whole editor.

#include "markingeditor/MarkingEditor.h"
#include "tests/model/ClipboardTestSupport.h"

// The preview's calls, "range <n>", "texts <row>", "parameter", "width <n>", "height <n>".
class RecordingPreview : public MarkingEditorRules::LabelPreview {
public:
    void SetMarkingWidth(int32_t width) override { calls.push_back("width " + std::to_string(width)); }
    void SetMarkingHeight(int32_t height) override { calls.push_back("height " + std::to_string(height)); }
    void SetMarkingRange(int32_t rows) override { calls.push_back("range " + std::to_string(rows)); }
    void RefreshPreviewParameter() override { calls.push_back("parameter"); }
    void RefreshPreviewTexts(int32_t row) override { calls.push_back("texts " + std::to_string(row)); }
    std::vector<std::string> calls;
};

// n text rows (grid rows n + 1) with the given line-1 texts, the rest empty, every row fitting.
void FillRows(MarkingEditorRules::MarkingGrid& grid, int32_t n, const std::vector<std::string>& texts = {});
// Line `column` of grid rows 1 to the last.
std::vector<std::string> ColumnOf(const MarkingEditorRules::MarkingGrid& grid, int32_t column = 1);

class MarkingRulesTest : public ClipboardTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

class MarkingEditorTest : public MarkingRulesTest {
protected:
    void SetUp() override;
    void Rows(int32_t n, const std::vector<std::string>& texts = {}) { FillRows(editor.grid, n, texts); }
    std::vector<std::string> Column(int32_t column = 1) const { return ColumnOf(editor.grid, column); }

    MarkingEditorRules::MarkingEditor editor;
};
