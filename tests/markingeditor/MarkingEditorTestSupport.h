#pragma once
// The marking editor's rules on the model's paste fixture: a project on "Plotter A3", the paste
// catalogue, FontHeightList 10 to 80, AscDescFactor 1.5, LineDistanceStep 5, the scripted pump and
// plotter library, and the warning texts as "<key> <text with *>".

#include "markingeditor/MarkingEditor.h"
#include "tests/model/ClipboardTestSupport.h"

class MarkingEditorTest : public ClipboardTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // n text rows (grid rows n + 1) with the given line-1 texts, the rest empty.
    void Rows(int32_t n, const std::vector<std::string>& texts = {});

    MarkingEditorRules::MarkingEditor editor;
};
