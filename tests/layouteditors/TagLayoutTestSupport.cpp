/*
 * Puts the shared designer state, colours and message texts into a known condition, then gives
 * tests two ways to prepare the editor. MakeLabel builds a real label in a project and copies its
 * properties into the editor. View skips the project and sets only the size, frame and scale
 * needed for geometry.
 */
#include "tests/layouteditors/TagLayoutTestSupport.h"

#include "data/DataState.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

void TagLayoutTest::SetUp() {
    ModelTest::SetUp();
    DesignerOpen = false;
    DesignerKind = DesignerNone;
    ColorSettings.FormBackground = Colors::Rgb(200, 210, 220);
    ColorSettings.Borders = Colors::Rgb(0, 0, 255);
    ColorSettings.LabelBackground = Colors::Rgb(255, 255, 0);
    MessageTexts.Add("msg108", "outside, keep *");
    MessageTexts.Add("msg109", "too small, at least *");
    MessageTexts.Add("msg087", "the pen moves");
}

LabelRecord& TagLayoutTest::MakeLabel(int32_t width, int32_t height, int16_t frameType,
                                      const std::string& deviceType) {
    LabelRecord& label = AddProjectWithOneLabel(deviceType);
    label.LabelName = "Tag";
    label.LabelType = "Tag";
    label.FrameType = frameType;
    label.TagPositions.push_back({FlagFalse, FlagFalse, tagLeft, tagTop, tagLeft + width, tagTop + height});
    // The project's only label is made current before the editor's properties are set from it.
    CurrentSegment = 0;
    CurrentLabel = 0;
    editor.SetLabelName(label.LabelName);
    editor.SetFrameType(frameType);
    editor.SetLabelWidth(width);
    editor.SetLabelHeight(height);
    editor.SetFrameRadius(0);
    return label;
}

void TagLayoutTest::View(float width, float height, int16_t frameType, double scale) {
    editor.layout.LabelWidth = width;
    editor.layout.LabelHeight = height;
    editor.layout.FrameType = frameType;
    editor.view.margin = 30;
    editor.view.maxZoom = 1;
    editor.view.zoom = scale;
    // Place comes last because it works from the layout and zoom values set above.
    editor.view.Place(editor.layout);
}
