#pragma once
// frmTagLayout: the label layout editor's window, a layout editor's window (LayoutEditorWindow) with
// the label drawn by TagLayoutEditor; the mouse on the client area edits the layout, the context
// menu mnuPopup zooms, locks dragging and measures with the plotter pen. The rules hold the layout;
// this class wires the controls to them.

#include "layouteditors/LayoutEditorWindow.h"
#include "layouteditors/TagLayoutEditor.h"

#include <array>
#include <optional>

class NumberBox;
class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class SaveAsPanel;

class frmTagLayout : public LayoutEditors::LayoutEditorWindow, private LayoutEditors::TagLayoutHost {
public:
    frmTagLayout(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics);

    LayoutEditors::TagLayoutEditor& Rules() { return rules_; }
    // Translates the window and loads the current label's layout; false when the label cannot be
    // shown (the error box has said why).
    bool Load();

protected:
    void done(int result) override;

private:
    LayoutEditors::CanvasRules& Editor() override { return rules_; }
    // TagLayoutHost.
    Gdi::Surface& Canvas() override { return surface_; }
    void CanvasChanged() override { update(); }
    void ShowCoordinates(const LayoutEditors::CoordinateView& view) override;
    std::string CoordinateText(int box) const override;
    void SetEditButtons(const LayoutEditors::EditButtons& buttons) override;
    void SetZoomButtons(const LayoutEditors::ZoomButtons& buttons) override;
    void SetMeasureItemsVisible(bool visible) override;
    void SetMouseState(LayoutEditors::MouseState state) override;
    bool MeasureWithPen(const LayoutEditors::MeasureRequest& request) override;
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }

    void BuildControls();
    void SetupControls();
    // The save-as panel in place of Save as, Apply and Cancel, or those buttons back.
    void ShowSaveAs(bool show);
    // The check of coordinate box i, run by Enter and by leaving the box: its value taken into the
    // selected component, true unless refused.
    bool TakeCoordinate(int box);

    LayoutEditors::TagLayoutEditor rules_;
    std::array<NumberBox*, LayoutEditors::CoordinateBoxCount> boxes_{};
    std::array<QLabel*, LayoutEditors::CoordinateCaptionCount> captions_{};
    std::array<QRadioButton*, 6> options_{};
    QPushButton* cmdSaveAs_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    SaveAsPanel* fraSaveAs_ = nullptr;
    // The box Enter moves the focus to after the entry its check took.
    std::optional<int> enterNext_;
    QAction* popupLock_ = nullptr;
    QAction* popupSeparator_ = nullptr;
    QAction* popupMeasure_ = nullptr;
};

namespace LayoutEditors {

// Opens the editor modally for the current label (the caller's five properties, micrometres).
void OpenTagLayout(const std::string& labelName, int32_t frameType, int32_t labelWidth, int32_t labelHeight,
                   int32_t frameRadius);

} // namespace LayoutEditors
