// Where the editor and its label preview stand: the editor beside the preview where the screen has
// room; the preview at its first place beside the editor or clear of the controls the operator types
// into and presses; at the place the operator left it whole on the screen and clear of Apply and
// Cancel; grown only as far as a place clear of all those controls holds it, and kept clear of them
// whenever it grows or shrinks.

#include "markingeditor/EditorPlacement.h"
#include "markingeditor/StatusBarPanel.h"
#include "markingeditor/frmLabelPreview.h"
#include "markingeditor/frmMarking.h"

#include "forms/WindowPlace.h"

#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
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

// Each time the shown window has taken another size: runs now at once, and laidOut once its layout
// has placed its controls for that size, at the next turn of the event loop (a resize reaches the
// window's filters before its layout, and contents moved into a scroll area by WindowFit are shown
// only then).
class Resized : public QObject {
public:
    Resized(QWidget& window, std::function<void()> now, std::function<void()> laidOut)
        : QObject(&window), window_(window), size_(window.size()), now_(std::move(now)),
          laidOut_(std::move(laidOut)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Resize || window_.size() == size_)
            return false;
        size_ = window_.size();
        if (!window_.isVisible())
            return false;
        if (now_)
            now_();
        if (!due_) {
            due_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    due_ = false;
                    if (window_.isVisible())
                        laidOut_();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    QSize size_;
    std::function<void()> now_;
    std::function<void()> laidOut_;
    bool due_ = false;
};

// Shown, or about to be: a control the window has not hidden, nor any of the widgets holding it
// (contents just moved into a scroll area wait to be shown with it).
bool ShownOrDue(const QWidget& control, const QWidget& window) {
    for (const QWidget* up = &control; up != nullptr && up != &window; up = up->parentWidget())
        if (up->isHidden() && up->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    return true;
}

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
        if (control != nullptr && ShownOrDue(*control, *this))
            rects.push_back(RectOf(QRect(inside + control->mapTo(this, QPoint(0, 0)), control->size())));
    return rects;
}

QPoint frmMarking::EditorOpeningPlace() const {
    const QSize size = WindowPlace::FrameRect(*this).size();
    const MarkingEditorRules::PreviewPoint place = MarkingEditorRules::EditorPlace(
        RectOf(QRect(preview_->OpeningPlace(), WindowPlace::FrameRect(*preview_).size())),
        {size.width(), size.height()}, AreaOf(*preview_));
    return {place.x, place.y};
}

void frmMarking::PlaceWithPreview() {
    WindowPlace::OpenAt(*this, EditorOpeningPlace());
    PlacePreview();
}

void frmMarking::PlacePreview() {
    const WindowRect area = AreaOf(*preview_);
    const QRect shown = WindowPlace::FrameRect(*preview_);
    const WindowRect wanted = RectOf(QRect(preview_->OpeningPlace(), shown.size()));
    const QRect editor(EditorOpeningPlace(), WindowPlace::FrameRect(*this).size());
    // The place the operator left it at is kept where it leaves Apply and Cancel clear.
    const std::vector<WindowRect> controls = PreviewClearControls(editor.topLeft());
    const WindowRect place =
        preview_->OpensAtFirstPlace()
            ? MarkingEditorRules::PreviewPlace(wanted, RectOf(editor), controls, area)
            : MarkingEditorRules::PreviewKeptClear(wanted, ApplyAndCancel(controls), area);
    if (QPoint(place.left, place.top) != shown.topLeft())
        WindowPlace::OpenAt(*preview_, QPoint(place.left, place.top));
    // Grown, it still finds a place clear of every one of the controls.
    const QSize frame = shown.size() - preview_->size();
    std::vector<MarkingEditorRules::PreviewPoint> rooms;
    for (const MarkingEditorRules::PreviewPoint room : MarkingEditorRules::RoomsClearOf(controls, area))
        rooms.push_back({room.x - frame.width(), room.y - frame.height()});
    preview_->Rules().GrowWithin(rooms);
}

void frmMarking::KeepPreviewClear() {
    // The preview grown or shrunk is moved as little as keeps it clear of the controls; after the
    // editor has taken another size, as little as keeps it clear of Apply and Cancel.
    const auto keepClear = [this](bool allControls) {
        const QRect shown = WindowPlace::FrameRect(*preview_);
        const std::vector<WindowRect> controls = PreviewClearControls(WindowPlace::FramePlace(*this));
        const WindowRect place = MarkingEditorRules::PreviewKeptClear(
            RectOf(shown), allControls ? std::span(controls) : ApplyAndCancel(controls), AreaOf(*preview_));
        if (QPoint(place.left, place.top) != shown.topLeft())
            WindowPlace::OpenAt(*preview_, QPoint(place.left, place.top));
    };
    const auto previewShown = [this] { return preview_ != nullptr && preview_->isVisible(); };
    new Resized(*preview_, nullptr, [keepClear] { keepClear(true); });
    // An editor fitted to the screen while it opens goes to its place for its new size at once, and
    // the preview takes its place by the editor's controls once they are laid out.
    new Resized(
        *this,
        [this, previewShown] {
            if (previewShown() && WindowPlace::BeingPlaced(*this))
                WindowPlace::OpenAt(*this, EditorOpeningPlace());
        },
        [this, previewShown, keepClear] {
            if (!previewShown())
                return;
            if (WindowPlace::BeingPlaced(*this))
                PlacePreview();
            else
                keepClear(false);
        });
}
