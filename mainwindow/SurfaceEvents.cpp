// The drawing surface's events of frmQuillenstrand, turned into the handlers of SurfaceMouse, and
// the keys of txtDummy, turned into those of SurfaceKeys and SurfaceTyping.

#include "mainwindow/frmQuillenstrand.h"

#include "mainwindow/FormatToolbar.h"
#include "mainwindow/SurfaceKeyBox.h"
#include "mainwindow/SurfaceKeys.h"
#include "platform/pump/HandlerGate.h"
#include "platform/pump/Pump.h"
#include "shell/ErrorBoundary.h"
#include "shell/MouseButtons.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

namespace {

// The caller supplies the button because a press or release concerns the one button that changed,
// a move all those held. Positions are rounded to whole numbers; in the default rounding mode a
// half goes to the even neighbour, so 10.5 gives 10 and 11.5 gives 12.
MainWindow::MouseEventArgs ArgsOf(const QMouseEvent& mouse, int32_t button) {
    MainWindow::MouseEventArgs args;
    args.button = button;
    args.shift = MouseButtons::ShiftOf(mouse.modifiers());
    args.x = static_cast<int32_t>(std::nearbyint(mouse.position().x()));
    args.y = static_cast<int32_t>(std::nearbyint(mouse.position().y()));
    return args;
}

} // namespace

// Returns true for an event that is used up here and false for a type it does not handle. Only
// presses and double clicks are screened by position; moves and releases are passed on wherever
// they happen, so a drag that ends outside the drawing still reaches SurfaceMouseUp.
bool frmQuillenstrand::SurfaceEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press on a toolbar's empty area, the splitter or the corner square comes here too: it
        // is not a press on the drawing.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!MainWindow::InDrawingArea(layout_, at.x(), at.y()))
            return true;
        break;
    }
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const auto args = ArgsOf(mouse, MouseButtons::ButtonOf(mouse.button()));
        Messages::Guard("frmQuillenstrand.Form_MouseDown",
                        [&] { MainWindow::SurfaceMouseDown(*this, surfaceMouse_, args); });
        return true;
    }
    case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // Qt reports no single button for a move, so the held ones are read from buttons() instead
        // of button().
        const auto args = ArgsOf(mouse, MouseButtons::ButtonsOf(mouse.buttons()));
        Messages::Guard("frmQuillenstrand.Form_MouseMove",
                        [&] { MainWindow::SurfaceMouseMove(*this, surfaceMouse_, args); });
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const auto args = ArgsOf(mouse, MouseButtons::ButtonOf(mouse.button()));
        Messages::Guard("frmQuillenstrand.Form_MouseUp",
                        [&] { MainWindow::SurfaceMouseUp(*this, surfaceMouse_, args); });
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Not passed on: the base would run a press and disarm the double click.
        MainWindow::SurfaceDoubleClick(*this, surfaceMouse_);
        return true;
    default:
        return false;
    }
}

bool frmQuillenstrand::DummyHasFocus() const {
    // The window's focus child, also while another window of the program is active.
    const QWidget* focus = focusWidget();
    // The result is null while no child holds the focus. The box is recognised by its object name,
    // so renaming it would break this test.
    return focus != nullptr && focus->objectName() == "txtDummy";
}

void frmQuillenstrand::FocusDummy() {
    dummy_->setFocus(Qt::MouseFocusReason);
}

void frmQuillenstrand::ShowSelectionFormat() {
    formatBar_->ShowSelectionFormat();
}

// The menu opens at the cursor's present screen position, not at that of the press; without a menu
// nothing happens.
void frmQuillenstrand::ShowPopupMenu() {
    if (popupMenu_ != nullptr)
        contextMenuRunner_(*popupMenu_, QCursor::pos());
}

void frmQuillenstrand::DoEvents() {
    Pump::DoEvents(Pump::Purpose::Redraw);
}

std::array<int32_t, 4> frmQuillenstrand::FontLimits() const {
    return formatBar_->fontLimits;
}

// Keeps the result in the toolbar's flag as well, which is what CheckTypedVersalHeights compares
// against next time.
bool frmQuillenstrand::CheckEditedVersalHeights() {
    formatBar_->versalHeightsValid = formatBar_->CheckVersalHeights();
    return formatBar_->versalHeightsValid;
}

// Acts only when validity changes: valid followed by valid returns early, valid followed by
// invalid updates the list. The flag is stored first so that it is already current while the list
// is updated.
void frmQuillenstrand::CheckTypedVersalHeights() {
    const bool valid = formatBar_->ValidateVersalHeights();
    if (valid == formatBar_->versalHeightsValid)
        return;
    formatBar_->versalHeightsValid = valid;
    formatBar_->UpdateLineDistanceList();
}

// The outer lambdas copy the key data, text above all, which arrives as a reference, so they do
// not depend on the callback's parameters. The inner ones may capture by reference because they
// use those copies.
QWidget* frmQuillenstrand::CreateKeyBox() {
    MainWindow::SurfaceKeyBox::Handlers handlers;
    handlers.keyDown = [this](int16_t keyCode, int16_t shift) {
        Pump::Handlers().Run(*this, [this, keyCode, shift] {
            Messages::IgnoreErrors(
                [&] { MainWindow::SurfaceKeyDown(*this, surfaceTyping_, keyCode, shift); });
        });
    };
    handlers.keyPress = [this](const std::string& text) {
        Pump::Handlers().Run(*this, [this, text] {
            Messages::Guard("frmQuillenstrand.Form_KeyPress",
                            [&] { MainWindow::SurfaceKeyPress(*this, surfaceTyping_, text); });
        });
    };
    auto* box = new MainWindow::SurfaceKeyBox(client_, std::move(handlers));
    // The window sees the box's events before the box does. The box itself belongs to its parent
    // client_, which deletes it.
    box->installEventFilter(this);
    return box;
}
