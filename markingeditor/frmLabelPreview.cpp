/*
 * Shows the label preview in a non-modal window of fixed size, with a toolbar for zooming and
 * paging above the drawn image. A click passes the button's key to the preview rules, which hold
 * the button states and the metrics, while this class does the Qt work of sizing, painting and
 * enabling. The constructor builds the toolbar before it measures, and measures before it places
 * the window. Only Unload really closes the window; other ways of closing are ignored or just hide
 * it.
 */
#include "markingeditor/frmLabelPreview.h"

#include "forms/WindowLook.h"
#include "forms/WindowPlace.h"
#include "view/ViewHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <cmath>

namespace {

using MarkingEditorRules::PreviewButtons;

// A twip is 1/1440 inch.
constexpr int TwipsPerInch = 1440;
constexpr int IconSize = 16;

enum class Glyph { Enlarge, Reduce, First, Previous, Next, Last };

// The button images: a magnifier with a plus or a minus, and the paging triangles.
QIcon GlyphIcon(Glyph glyph) {
    QPixmap pixmap(IconSize, IconSize);
    // A new QPixmap has undefined content, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 30, 30);
    if (glyph == Glyph::Enlarge || glyph == Glyph::Reduce) {
        painter.setPen(QPen(ink, 1.6));
        painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        painter.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
        // Both magnifiers get the horizontal stroke; the vertical one added below turns the minus
        // into a plus.
        painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        if (glyph == Glyph::Enlarge)
            painter.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
        return QIcon(pixmap);
    }
    const bool forward = glyph == Glyph::Next || glyph == Glyph::Last;
    const bool bar = glyph == Glyph::First || glyph == Glyph::Last;
    QPainterPath triangle;
    // Both directions are 7 units wide: forward runs from 5.5 to 12.5, backward from 10.5 to 3.5.
    const double tip = forward ? 12.5 : 3.5;
    const double base = forward ? 5.5 : 10.5;
    triangle.moveTo(base, 3);
    triangle.lineTo(tip, 8);
    triangle.lineTo(base, 13);
    triangle.closeSubpath();
    painter.fillPath(triangle, ink);
    // The bar touches the tip, covering 12.5 to 14 for the last page and 2 to 3.5 for the first.
    if (bar)
        painter.fillRect(QRectF(forward ? 12.5 : 2, 3, 1.5, 10), ink);
    return QIcon(pixmap);
}

// Ties a button to its flag through a member pointer, so that one loop can update them all. The
// key serves as action text, object name and the value handed to the rules on a click.
struct ButtonDesign {
    const char* key;
    Glyph glyph;
    bool PreviewButtons::*enabled;
};

// The order here is the order on the toolbar, and buttons_ uses the same indices.
constexpr std::array<ButtonDesign, 6> Buttons = {{
    {"btnEnlarge", Glyph::Enlarge, &PreviewButtons::btnEnlarge},
    {"btnReduce", Glyph::Reduce, &PreviewButtons::btnReduce},
    {"btnMoveFirst", Glyph::First, &PreviewButtons::btnMoveFirst},
    {"btnMovePrevious", Glyph::Previous, &PreviewButtons::btnMovePrevious},
    {"btnMoveNext", Glyph::Next, &PreviewButtons::btnMoveNext},
    {"btnMoveLast", Glyph::Last, &PreviewButtons::btnMoveLast},
}};
// The separator stands after the two zoom buttons.
constexpr size_t ZoomButtons = 2;

} // namespace

frmLabelPreview::frmLabelPreview(QWidget* owner, QWidget* mainWindow,
                                 MarkingEditorRules::MarkingEditor& editor,
                                 std::function<void()> editorChanged)
    : QDialog(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rules_(editor, *this),
      editorChanged_(std::move(editorChanged)) {
    setObjectName("frmLabelPreview");
    setWindowTitle("frmLabelPreview");
    setModal(false);
    // Qt does not erase the background with this attribute, so paintEvent has to cover the whole
    // window; ResizeClient keeps the surface at the window's size for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("tlbFormToolbar");
    toolbar_->setIconSize(QSize(IconSize, IconSize));
    toolbar_->setMovable(false);
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (i == ZoomButtons)
            toolbar_->addSeparator();
        const ButtonDesign& design = Buttons[i];
        QAction* action = toolbar_->addAction(GlyphIcon(design.glyph), design.key);
        action->setObjectName(design.key);
        // Buttons start disabled and stay so until ButtonsChanged copies the state from the rules.
        action->setEnabled(false);
        // Capturing the bare pointer is enough, as the keys are string literals that live as long
        // as the program.
        connect(action, &QAction::triggered, this, [this, key = design.key] { Clicked(key); });
        buttons_[i] = action;
    }
    Forms::LoadWindowLook(*this, {.toolTips = true});
    // Measured only now, because the toolbar's size hint depends on the actions added above.
    rules_.metrics = Metrics(mainWindow != nullptr ? mainWindow : owner);
    // A place stored on a screen that is gone would hide the window: it starts at the default. Either
    // is the place of its frame, kept whole on the screen at the size the window opens with.
    MarkingEditorRules::PreviewPoint position = rules_.ReadPosition();
    if (QGuiApplication::screenAt(QPoint(position.x, position.y)) == nullptr)
        position = rules_.DefaultPosition();
    opening_ = QPoint(position.x, position.y);
    // Also true when the stored place happens to equal the default one.
    firstPlace_ = position == rules_.DefaultPosition();
    WindowPlace::OpenAt(*this, opening_);
}

MarkingEditorRules::PreviewMetrics frmLabelPreview::Metrics(QWidget* owner) const {
    MarkingEditorRules::PreviewMetrics m;
    // Without an owner the window measures itself, so screen and resolution still come from a real
    // widget.
    const QWidget& reference = owner != nullptr ? *owner : static_cast<const QWidget&>(*this);
    if (const QScreen* screen = reference.screen()) {
        m.screenWidth = screen->geometry().width();
        m.screenHeight = screen->geometry().height();
    }
    // At 96 dpi this gives 1440 / 96 = 15 and at 144 dpi 10. The lower bound of 1 keeps the value
    // positive at resolutions above 1440 dpi.
    m.twipsPerPixelX = std::max(1, static_cast<int>(std::lround(TwipsPerInch / reference.logicalDpiX())));
    m.twipsPerPixelY = std::max(1, static_cast<int>(std::lround(TwipsPerInch / reference.logicalDpiY())));
    m.frameWidth = m.frameHeight = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    m.captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QMenuBar* menu = owner != nullptr ? owner->findChild<QMenuBar*>() : nullptr;
    m.menuHeight = menu != nullptr ? menu->height() : 0;
    m.toolbarHeight = toolbar_->sizeHint().height();
    m.viewTop = Visu::Host() != nullptr ? Visu::Host()->ViewTop() : 0;
    return m;
}

MarkingEditorRules::PreviewPoint frmLabelPreview::ResizeClient(int32_t width, int32_t height) {
    // A size of zero or less becomes 1, so the surface never gets an empty size. The caller
    // receives the size really set, which may differ from the one it asked for.
    setFixedSize(std::max(1, width), std::max(1, height));
    // The toolbar is a plain child without a layout, so it must be stretched by hand after each
    // change of size.
    toolbar_->setGeometry(0, 0, this->width(), rules_.metrics.toolbarHeight);
    surface_.Resize(this->width(), this->height());
    return {this->width(), this->height()};
}

void frmLabelPreview::SurfaceChanged() {
    // Only schedules a repaint, so several changes in a row can end in a single paintEvent.
    update();
}

void frmLabelPreview::ButtonsChanged() {
    const PreviewButtons& state = rules_.buttons;
    for (size_t i = 0; i < Buttons.size(); ++i)
        buttons_[i]->setEnabled(state.*Buttons[i].enabled);
}

void frmLabelPreview::EditorChanged() {
    // Calling an empty std::function would throw, so the callback is optional.
    if (editorChanged_)
        editorChanged_();
}

void frmLabelPreview::Clicked(const char* key) {
    rules_.ButtonClicked(key);
}

void frmLabelPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
}

void frmLabelPreview::Unload() {
    // The place is stored only once the rules have loaded, and is read before close() takes the
    // window away.
    if (rules_.loaded) {
        const QPoint place = WindowPlace::FramePlace(*this);
        rules_.SavePosition({place.x(), place.y()});
    }
    // Must be set before close(), since closeEvent refuses to close without it.
    unloading_ = true;
    close();
}

void frmLabelPreview::reject() {
    // Escape would hide the window without unloading it; it lives as long as the editor.
    if (unloading_)
        QDialog::reject();
}

void frmLabelPreview::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        event->accept();
        return;
    }
    // Refused first for every caller. A spontaneous event comes from the window system, so a
    // close() from within the program without Unload leaves the window visible.
    event->ignore();
    // The close box a window manager draws on every window hides it until the editor closes.
    if (event->spontaneous())
        hide();
}
