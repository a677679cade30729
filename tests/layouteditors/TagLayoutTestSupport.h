#pragma once
// The layout editor's rules on a recording host: the canvas is a real image, the boxes, buttons,
// cursor and the measuring dialog are recorded. The fixture builds one label in a project and the
// editor over it at a 1024-pixel screen of 15 twips per pixel.

#include "data/DesignerState.h"
#include "layouteditors/TagLayoutEditor.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"

#include <functional>
#include <map>
#include <string>

class RecordingLayoutHost : public LayoutEditors::TagLayoutHost, public UndoRedo::DesignerUndoForm {
public:
    Gdi::ImageSurface surface{1000, 800};
    LayoutEditors::CoordinateView shown;
    std::array<std::string, LayoutEditors::CoordinateBoxCount> boxes;
    LayoutEditors::EditButtons buttons;
    LayoutEditors::ZoomButtons zoom;
    bool measureItems = false;
    LayoutEditors::MouseState cursor = LayoutEditors::MouseState::Idle;
    int draws = 0;
    std::vector<LayoutEditors::MeasureRequest> measured;
    // Runs while the measuring dialog would be open: what Apply writes into the boxes.
    std::function<void()> onMeasure;
    bool measureApplied = true; // Apply in the measuring dialog, not Cancel
    std::map<std::string, bool, std::less<>> enabled;

    Gdi::Surface& Canvas() override { return surface; }
    void CanvasChanged() override { ++draws; }
    void ShowCoordinates(const LayoutEditors::CoordinateView& view) override {
        shown = view;
        for (int box = 0; box < LayoutEditors::CoordinateBoxCount; ++box)
            if (view.texts[box])
                boxes[box] = *view.texts[box];
    }
    std::string CoordinateText(int box) const override { return boxes.at(static_cast<size_t>(box)); }
    void SetEditButtons(const LayoutEditors::EditButtons& b) override { buttons = b; }
    void SetZoomButtons(const LayoutEditors::ZoomButtons& z) override { zoom = z; }
    void SetMeasureItemsVisible(bool visible) override { measureItems = visible; }
    void SetMouseState(LayoutEditors::MouseState state) override { cursor = state; }
    bool MeasureWithPen(const LayoutEditors::MeasureRequest& request) override {
        measured.push_back(request);
        if (onMeasure)
            onMeasure();
        return measureApplied;
    }
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }
    void SetControlEnabled(std::string_view name, bool on) override { enabled[std::string(name)] = on; }
};

class TagLayoutTest : public ModelTest {
protected:
    void SetUp() override;
    // A label of one tag at (tagLeft, tagTop) of the given size (micrometres) in a project of the
    // device type, current, with the editor's properties set from it.
    LabelRecord& MakeLabel(int32_t width, int32_t height, int16_t frameType = 0,
                           const std::string& deviceType = "Plotter A3");
    // The editor's view of a label of that size (1/100 mm) without loading: margin 30, the scale
    // given, the geometry computed.
    void View(float width, float height, int16_t frameType, double scale);

    RecordingLayoutHost host;
    LayoutEditors::ScreenMetrics metrics;
    LayoutEditors::TagLayoutEditor editor{host, metrics};
    static constexpr int32_t tagLeft = 5000;
    static constexpr int32_t tagTop = 7000;
};
