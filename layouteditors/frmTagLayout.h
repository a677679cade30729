#pragma once
// frmTagLayout: the label layout editor's window. A column of controls on the left and the label on
// the client area to the right, drawn by TagLayoutEditor on the window's persistent image and
// blitted in paintEvent; the mouse on the client area edits the layout, the context menu mnuPopup
// zooms, locks dragging and measures with the plotter pen. The rules hold the layout; this class
// wires the controls to them.

#include "layouteditors/ScreenMetrics.h"
#include "layouteditors/TagLayoutEditor.h"
#include "platform/gdi/ImageSurface.h"

#include <QDialog>

#include <array>
#include <vector>

class NumberBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class SaveAsPanel;

class frmTagLayout : public QDialog,
                     private LayoutEditors::TagLayoutHost,
                     private UndoRedo::DesignerUndoForm {
public:
    frmTagLayout(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics);

    LayoutEditors::TagLayoutEditor& Rules() { return rules_; }
    // Translates the window and loads the current label's layout; false when the label cannot be
    // shown (the error box has said why).
    bool Load();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // TagLayoutHost.
    Gdi::Surface& Canvas() override { return surface_; }
    void CanvasChanged() override { update(); }
    void ShowCoordinates(const LayoutEditors::CoordinateView& view) override;
    std::string CoordinateText(int box) const override;
    void SetEditButtons(const LayoutEditors::EditButtons& buttons) override;
    void SetZoomButtons(const LayoutEditors::ZoomButtons& buttons) override;
    void SetMeasureItemsVisible(bool visible) override;
    void SetMouseState(LayoutEditors::MouseState state) override;
    void MeasureWithPen(const LayoutEditors::MeasureRequest& request) override;
    UndoRedo::DesignerUndoForm& UndoForm() override { return *this; }
    // DesignerUndoForm.
    void SetControlEnabled(std::string_view controlName, bool enabled) override;

    void BuildControls();
    void SetupControls();
    void FitWidth();
    void Scrolled(int position);
    // The save-as panel in place of Save as, Apply and Cancel, or those buttons back.
    void ShowSaveAs(bool show);
    void EnterCoordinate(int box);
    int Pixels(double twips) const;

    LayoutEditors::ScreenMetrics metrics_;
    LayoutEditors::TagLayoutEditor rules_;
    Gdi::ImageSurface surface_;
    std::vector<QWidget*> scrolled_; // the frames and buttons that keep their design top in "Tag"
    std::array<NumberBox*, LayoutEditors::CoordinateBoxCount> boxes_{};
    std::array<QLabel*, LayoutEditors::CoordinateCaptionCount> captions_{};
    std::array<QRadioButton*, 6> options_{};
    QPushButton* cmdEnlarge_ = nullptr;
    QPushButton* cmdReduce_ = nullptr;
    QPushButton* cmdSaveAs_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QScrollBar* scbVertical_ = nullptr;
    SaveAsPanel* fraSaveAs_ = nullptr;
    QMenu* mnuPopup_ = nullptr;
    QAction* popupLock_ = nullptr;
    QAction* popupSeparator_ = nullptr;
    QAction* popupMeasure_ = nullptr;
};

namespace LayoutEditors {

// The screen as the layout editors lay out on it: the screen of the widget, its logical DPI and the
// style's frame and scroll bar extents.
ScreenMetrics ScreenMetricsOf(const QWidget& widget);

// Opens the editor modally for the current label (the caller's five properties, micrometres).
void OpenTagLayout(const std::string& labelName, int32_t frameType, int32_t labelWidth, int32_t labelHeight,
                   int32_t frameRadius);

} // namespace LayoutEditors
