#pragma once
// The window both layout editors are: a column of controls on the left, placed in twips, and the
// label on the client area to the right, drawn by the rules on the window's persistent image and
// blitted in paintEvent. The mouse on the client area goes to the rules; a right press they let
// through opens the context menu mnuPopup (Enlarge, Reduce, Lock). A window lower than its design
// shows the scroll bar scbVertical, which moves the frames and buttons from the design tops they
// keep in "Tag". The window has no default button: Enter in a box or on an option button presses none.

#include "layouteditors/CanvasRules.h"
#include "layouteditors/ScreenMetrics.h"
#include "model/DesignerUndo.h"
#include "platform/gdi/ImageSurface.h"

#include <QDialog>

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

class NumberBox;
class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace LayoutEditors {

// A control of the design: its name and place, twips.
struct Placement {
    const char* name;
    int left, top, width, height;
};

class LayoutEditorWindow : public QDialog, protected UndoRedo::DesignerUndoForm {
protected:
    // The window of the name (its object name and design caption), modal; the image of its design
    // client area, twips.
    LayoutEditorWindow(QWidget* owner, const ScreenMetrics& metrics, const char* name, int designWidth,
                       int designHeight);

    // The rules the window wires; they are the deriving window's.
    virtual CanvasRules& Editor() = 0;

    int PixelsX(double twips) const;
    int PixelsY(double twips) const;
    void Place(QWidget* widget, int left, int top, int width, int height) const;
    // The widget moves with the scroll bar from its design top (twips), which it keeps in "Tag".
    void KeepScrolled(QWidget* widget, int top);
    // Frames on the window, scrolled; by name.
    std::map<std::string, QGroupBox*> AddFrames(std::span<const Placement> frames);
    // Buttons on the window, scrolled.
    void AddButtons(std::span<const Placement> buttons);
    // The label's size in the frame: the read-only boxes txtWidth and txtHeight with lblX between.
    void AddLabelSize(QGroupBox* frame);
    // The command buttons in the frames fraEdit (copy, delete, clear), fraAlign (the six alignments),
    // fraZoom (cmdEnlarge, cmdReduce) and fraUndo (cmdUndo, cmdRedo).
    void AddCommandButtons(const std::map<std::string, QGroupBox*>& frames);
    // Once the buttons are made: cmdEnlarge and cmdReduce zoom and fit the window's width, the
    // scroll bar, and the context menu; its Lock entry is the deriving window's to wire.
    QAction* AddZoomAndScrolling();
    // The buttons of fraEdit and fraAlign as either editor's rules leave them.
    template <class Buttons> void ShowEditButtons(const Buttons& b) {
        SetControlEnabled("cmdCopyComponent", b.copyComponent);
        SetControlEnabled("cmdDeleteComponent", b.deleteComponent);
        SetControlEnabled("cmdDeleteLayout", b.deleteLayout);
        for (const char* name : {"cmdAlignLeft", "cmdAlignTop", "cmdAlignRight", "cmdAlignBottom"})
            SetControlEnabled(name, b.alignEdges);
        for (const char* name : {"cmdAlignHCenter", "cmdAlignVCenter"})
            SetControlEnabled(name, b.alignCentres);
    }
    // The captions, menu captions, fonts, colours and icon; the design size.
    void Translate();
    // The window's outer height, title bar and borders included, never exceeds the twips: a higher
    // window is set back to it, and the scroll bar moves what its client area cannot show.
    void CapOuterHeight(int twips) { greatestOuterTwips_ = twips; }
    void FitWidth();
    // The tool tips of the coordinate boxes, the option buttons, and of the command buttons and the
    // further buttons named that have one.
    void SetToolTips(std::span<NumberBox* const> boxes, std::span<QRadioButton* const> options,
                     std::initializer_list<const char*> furtherButtons = {});

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // DesignerUndoForm.
    void SetControlEnabled(std::string_view controlName, bool enabled) override;

    ScreenMetrics metrics_;
    Gdi::ImageSurface surface_;
    QPushButton* cmdEnlarge_ = nullptr;
    QPushButton* cmdReduce_ = nullptr;
    QScrollBar* scbVertical_ = nullptr;
    QMenu* mnuPopup_ = nullptr;

private:
    void SetButtonToolTip(const char* name);
    void Scrolled(int position);
    // The client height the window may have: its design height, less where that exceeds the greatest
    // outer height with the frame the window wears.
    int GreatestHeight() const;

    int designWidth_;
    int designHeight_;
    int greatestOuterTwips_ = 0; // none
    std::vector<QWidget*> scrolled_;
};

// The screen as the layout editors lay out on it: the screen of the widget, its logical DPI and the
// style's frame and scroll bar extents.
ScreenMetrics ScreenMetricsOf(const QWidget& widget);

// The window an editor opened now belongs to, the active one (none when no window is active), and
// the metrics it lays out by (the defaults without a window).
struct EditorOwner {
    QWidget* window = nullptr;
    ScreenMetrics metrics;
};
EditorOwner ActiveOwner();

} // namespace LayoutEditors
