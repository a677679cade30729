#pragma once
// frmLabelPreview: the label preview window beside the marking editor. A fixed-size window, owned by
// the editor and usable while the main window is disabled, with the zoom and paging toolbar
// tlbFormToolbar over the picture, which LabelPreviewRules draws on the window's persistent image
// and the window blits in paintEvent. The editor talks to it through Preview(); it lives as long as
// the editor, which unloads it: the close box of a window manager that draws one only hides it.

#include "markingeditor/LabelPreviewRules.h"
#include "platform/gdi/ImageSurface.h"

#include <QDialog>
#include <QPoint>

#include <array>
#include <functional>

class QAction;
class QToolBar;

class frmLabelPreview : public QDialog, private MarkingEditorRules::PreviewHost {
public:
    // The window, translated and placed at its stored position, not yet shown; editorChanged runs
    // after paging has moved the editor's grid. Its owner is the editor's window, so that the window
    // manager keeps it above the editor and under the windows the editor opens; its first place is
    // near the top left of the main window's drawing area.
    frmLabelPreview(QWidget* owner, QWidget* mainWindow, MarkingEditorRules::MarkingEditor& editor,
                    std::function<void()> editorChanged);

    MarkingEditorRules::LabelPreview& Preview() { return rules_; }
    MarkingEditorRules::LabelPreviewRules& Rules() { return rules_; }
    const MarkingEditorRules::LabelPreviewRules& Rules() const { return rules_; }
    // Stores the position of a loaded window and closes it for good.
    void Unload();
    // Where its frame was to open: the stored place, or the first one when none is stored.
    QPoint OpeningPlace() const { return opening_; }
    bool OpensAtFirstPlace() const { return firstPlace_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    Gdi::Surface& Surface() override { return surface_; }
    MarkingEditorRules::PreviewPoint ResizeClient(int32_t width, int32_t height) override;
    void SurfaceChanged() override;
    void ButtonsChanged() override;
    void EditorChanged() override;
    MarkingEditorRules::PreviewMetrics Metrics(QWidget* owner) const;
    void Clicked(const char* key);

    Gdi::ImageSurface surface_{1, 1};
    MarkingEditorRules::LabelPreviewRules rules_;
    std::function<void()> editorChanged_;
    QToolBar* toolbar_ = nullptr;
    // btnEnlarge, btnReduce, btnMoveFirst, btnMovePrevious, btnMoveNext, btnMoveLast.
    std::array<QAction*, 6> buttons_{};
    bool unloading_ = false;
    QPoint opening_;
    bool firstPlace_ = false;
};
