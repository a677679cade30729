// Where the editor and its label preview stand: the editor beside the preview where the screen has
// room; the preview at its first place beside the editor or clear of the controls the operator types
// into and presses; at the place the operator left it, and whenever it grows or shrinks, whole on the
// screen and clear of Apply and Cancel.

#include "markingeditor/EditorPlacement.h"
#include "markingeditor/StatusBarPanel.h"
#include "markingeditor/frmLabelPreview.h"
#include "markingeditor/frmMarking.h"

#include "forms/WindowPlace.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <span>

namespace {

using MarkingEditorRules::WindowRect;

WindowRect RectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

WindowRect AreaOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? RectOf(screen->availableGeometry()) : WindowRect{};
}

// Runs grown each time the shown window takes another size.
class Resized : public QObject {
public:
    Resized(QWidget& window, std::function<void()> grown)
        : QObject(&window), window_(window), size_(window.size()), grown_(std::move(grown)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && window_.size() != size_) {
            size_ = window_.size();
            if (window_.isVisible())
                grown_();
        }
        return false;
    }

private:
    QWidget& window_;
    QSize size_;
    std::function<void()> grown_;
};

// Apply and Cancel, the first two of the controls the preview leaves clear.
std::span<const WindowRect> ApplyAndCancel(const std::vector<WindowRect>& controls) {
    return std::span(controls).first(std::min<size_t>(2, controls.size()));
}

} // namespace

std::vector<ScreenPlace::Rect> frmMarking::PreviewClearControls(QPoint frame) const {
    // The inside's corner on the screen for the frame at the place.
    const QPoint inside = frame + (geometry().topLeft() - WindowPlace::FramePlace(*this));
    std::vector<const QWidget*> controls{cmdApply_, cmdCancel_, sbrWarnings_[0], sbrWarnings_[1]};
    for (size_t line = 0; line < txtSingle_.size(); ++line)
        controls.insert(controls.end(), {txtSingle_[line], txtEdit_[line]});
    std::vector<ScreenPlace::Rect> rects;
    for (const QWidget* control : controls)
        if (control != nullptr && control->isVisibleTo(this))
            rects.push_back(RectOf(QRect(inside + control->mapTo(this, QPoint(0, 0)), control->size())));
    return rects;
}

void frmMarking::PlaceWithPreview() {
    const WindowRect area = AreaOf(*preview_);
    const QRect shown = WindowPlace::FrameRect(*preview_);
    const WindowRect wanted = RectOf(QRect(preview_->OpeningPlace(), shown.size()));
    const QSize size = WindowPlace::FrameRect(*this).size();
    const MarkingEditorRules::PreviewPoint editor =
        MarkingEditorRules::EditorPlace(wanted, {size.width(), size.height()}, area);
    WindowPlace::OpenAt(*this, QPoint(editor.x, editor.y));
    // The place the operator left it at is kept where it leaves Apply and Cancel clear.
    const std::vector<WindowRect> controls = PreviewClearControls(QPoint(editor.x, editor.y));
    const WindowRect place =
        preview_->OpensAtFirstPlace()
            ? MarkingEditorRules::PreviewPlace(wanted, {editor.x, editor.y, size.width(), size.height()},
                                               controls, area)
            : MarkingEditorRules::PreviewKeptClear(wanted, ApplyAndCancel(controls), area);
    if (QPoint(place.left, place.top) != shown.topLeft())
        WindowPlace::OpenAt(*preview_, QPoint(place.left, place.top));
    // Grown, it still finds room clear of Apply and Cancel.
    const QRect buttons =
        QRect(cmdApply_->mapTo(this, QPoint(0, 0)), cmdApply_->size())
            .united(QRect(cmdCancel_->mapTo(this, QPoint(0, 0)), cmdCancel_->size()))
            .translated(QPoint(editor.x, editor.y) + geometry().topLeft() - WindowPlace::FramePlace(*this));
    const QSize frame = shown.size() - preview_->size();
    std::vector<MarkingEditorRules::PreviewPoint> rooms;
    for (const MarkingEditorRules::PreviewPoint room : MarkingEditorRules::RoomsAround(RectOf(buttons), area))
        rooms.push_back({room.x - frame.width(), room.y - frame.height()});
    preview_->Rules().GrowWithin(rooms);
}

void frmMarking::KeepPreviewClear() {
    const auto keepClear = [this] {
        const QRect shown = WindowPlace::FrameRect(*preview_);
        const std::vector<WindowRect> controls = PreviewClearControls(WindowPlace::FramePlace(*this));
        const WindowRect place =
            MarkingEditorRules::PreviewKeptClear(RectOf(shown), ApplyAndCancel(controls), AreaOf(*preview_));
        if (QPoint(place.left, place.top) != shown.topLeft())
            WindowPlace::OpenAt(*preview_, QPoint(place.left, place.top));
    };
    new Resized(*preview_, keepClear);
    // An editor fitted to the screen while it opens takes both places again for its new size.
    new Resized(*this, [this, keepClear] {
        if (WindowPlace::BeingPlaced(*this))
            PlaceWithPreview();
        else
            keepClear();
    });
}
