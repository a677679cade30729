#pragma once
// The drillings editor's rules on a recording host: the canvas is a real image, the boxes, buttons,
// options and cursor are recorded. The fixture builds one label in a project at a 1280-pixel screen
// of 15 twips per pixel.

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "layouteditors/DrillingEditor.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"

#include <map>
#include <string>

class RecordingDrillingHost : public LayoutEditors::DrillingHost, public UndoRedo::DesignerUndoForm {
public:
    Gdi::ImageSurface surface{1200, 800};
    LayoutEditors::DrillingCaptions captions;
    std::array<std::string, LayoutEditors::DrillingBoxCount> boxes;
    LayoutEditors::DrillingButtons buttons;
    LayoutEditors::DrillingOptions options;
    bool enlarge = false, reduce = false, cross = false;
    std::map<std::string, bool, std::less<>> enabled;

    Gdi::Surface& Canvas() override { return surface; }
    void CanvasChanged() override {}
    void ShowCaptions(const LayoutEditors::DrillingCaptions& c) override { captions = c; }
    void ShowCoordinates(const std::array<std::string, LayoutEditors::DrillingBoxCount>& t) override {
        boxes = t;
    }
    void SetEditButtons(const LayoutEditors::DrillingButtons& b) override { buttons = b; }
    void SetZoomButtons(const LayoutEditors::ZoomButtons& z) override {
        enlarge = z.enlarge;
        reduce = z.reduce;
    }
    void SetCrossCursor(bool c) override { cross = c; }
    void ShowOptions(const LayoutEditors::DrillingOptions& o) override { options = o; }
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }
    void SetControlEnabled(std::string_view name, bool on) override { enabled[std::string(name)] = on; }
};

class DrillingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        CurrentDesignRect = {};
        ColorSettings.FormBackground = Colors::Rgb(200, 210, 220);
        ColorSettings.Borders = Colors::Rgb(64, 64, 255);
        MessageTexts.Add("msg100", "delete all?");
        MessageTexts.Add("msg108", "outside, keep *");
        MessageTexts.Add("msg109", "too small, at least *");
        MessageTexts.Add("ms101", "cut-outs do not fit");
    }
    // A label of tagCount tags side by side from (tagLeft, tagTop) of the size (micrometres) in a
    // current project, with the editor's properties set from it.
    LabelRecord& MakeLabel(int32_t width, int32_t height, int16_t frameType = 0, int tagCount = 1) {
        LabelRecord& label = AddProjectWithOneLabel("Plotter A3");
        label.LabelName = "Tag\\U";
        label.LabelType = "Tag";
        label.FrameType = frameType;
        for (int t = 0; t < tagCount; ++t)
            label.TagPositions.push_back({FlagFalse, FlagFalse, tagLeft + t * (width + 1000), tagTop,
                                          tagLeft + t * (width + 1000) + width, tagTop + height});
        CurrentSegment = 0;
        CurrentLabel = 0;
        editor.SetContainerLabelName(label.LabelName);
        editor.SetFrameType(frameType);
        editor.SetLabelWidth(width);
        editor.SetLabelHeight(height);
        editor.SetFrameRadius(label.Radius);
        return label;
    }
    // The view of the label at one pixel per 1/100 mm, margin 30, without loading.
    void ViewAtZoomOne(float width, float height, int16_t frameType = 0) {
        editor.layout.LabelWidth = width;
        editor.layout.LabelHeight = height;
        editor.layout.FrameType = frameType;
        editor.view.margin = 30;
        editor.view.zoom = 1;
        editor.view.Place(editor.layout);
    }
    static LayoutComponent Drilling(int16_t type, int32_t left, int32_t top, int32_t right, int32_t bottom) {
        LayoutComponent d;
        d.FrameType = type;
        d.Left = left;
        d.Top = top;
        d.Right = right;
        d.Bottom = bottom;
        return d;
    }
    void SetDrillings(std::vector<LayoutComponent> items) {
        editor.layout.Drillings = std::move(items);
        editor.layout.HasDrillings = editor.layout.Drillings.empty() ? FlagFalse : FlagTrue;
    }
    // The canvas position of a layout point.
    float X(double u) const { return static_cast<float>(editor.layout.FrameLeft + u * editor.view.zoom); }
    float Y(double v) const { return static_cast<float>(editor.layout.FrameTop + v * editor.view.zoom); }

    RecordingDrillingHost host;
    LayoutEditors::ScreenMetrics metrics{1280};
    LayoutEditors::DrillingEditor editor{host, metrics};
    static constexpr int32_t tagLeft = 5000;
    static constexpr int32_t tagTop = 7000;
};
