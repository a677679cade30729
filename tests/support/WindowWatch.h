#pragma once
// The windows that open while a step of a window test runs, each handed to the test once the
// operator could use it, in the event loop that shows it (a modal window's own), and the ones still
// open when the step has returned closed; and the focus settling after a key. The window walk takes
// its steps through these, one watch for each window deep it goes.

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline std::string NameOf(const QObject& object) {
    return (object.objectName().isEmpty() ? QString(object.metaObject()->className()) : object.objectName())
        .toStdString();
}

// The window of that name the owner holds on the screen (the marking editor), or none.
inline QDialog* ShownWindow(const QWidget& owner, const QString& name) {
    for (QDialog* window : owner.findChildren<QDialog*>(name))
        if (window->isVisible())
            return window;
    return nullptr;
}

// A window of the program on the screen, other than the main window and the message boxes: a
// window whose load turns the event loop while it is being shown is flagged visible before it is.
inline bool IsProgramWindow(const QWidget& top, const QWidget* mainWindow) {
    return top.isWindow() && top.isVisible() && top.windowHandle() != nullptr &&
           top.windowHandle()->isVisible() && &top != mainWindow &&
           qobject_cast<const QMessageBox*>(&top) == nullptr && top.windowType() != Qt::Popup &&
           top.windowType() != Qt::ToolTip && qobject_cast<const QDialog*>(&top) != nullptr;
}

// At its own work: the wait cursor on it or on the whole application.
inline bool Busy(const QWidget& window) {
    const QCursor* all = QApplication::overrideCursor();
    return window.cursor().shape() == Qt::WaitCursor || (all != nullptr && all->shape() == Qt::WaitCursor);
}

// Ready for the operator: every child shown with it (its menus and windows aside), not at its own
// work (the wait cursor), enabled, and not blocked by a modal window other than the one it belongs to.
inline bool ReadyForKeys(const QWidget& window) {
    const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (std::any_of(children.begin(), children.end(), [](const QWidget* child) {
            return !child->isWindow() && child->isHidden() &&
                   !child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        }))
        return false;
    // A disabled window (the main window under the marking editor) takes no input.
    if (Busy(window) || !window.isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &window || window.windowModality() != Qt::NonModal)
        return true;
    return window.parentWidget() != nullptr && modal == window.parentWidget()->window();
}

// Turns the event loop while the window is at its own work (a file being read), at most withinMs.
inline void WaitWhileBusy(const QWidget& window, int withinMs = 5000) {
    const QPointer<const QWidget> open(&window);
    QElapsedTimer waited;
    waited.start();
    while (open != nullptr && open->isVisible() && Busy(*open) && waited.elapsed() < withinMs)
        QCoreApplication::processEvents();
}

// Closes the window as a test that is done with it does: its close road first, then reject, then
// hidden; a window at its own work ends it first.
inline void CloseWindow(QPointer<QDialog> window) {
    if (window == nullptr || !window->isVisible())
        return;
    window->close();
    Settle();
    if (window != nullptr)
        WaitWhileBusy(*window);
    if (window != nullptr && window->isVisible())
        window->reject();
    Settle();
    if (window != nullptr && window->isVisible())
        window->hide();
}

// The program's windows on the screen now.
inline std::vector<QPointer<QWidget>> ProgramWindows(const QWidget* mainWindow) {
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (IsProgramWindow(*top, mainWindow))
            shown.emplace_back(top);
    return shown;
}

// Keeps a window from being deleted while a test works in it: a deletion it asks for (a window that
// deletes itself on closing) waits until the keeper goes.
class KeepAlive : public QObject {
public:
    explicit KeepAlive(QWidget& window) : window_(&window) { window.installEventFilter(this); }
    ~KeepAlive() override {
        if (window_ == nullptr)
            return;
        window_->removeEventFilter(this);
        if (deleteAsked_)
            window_->deleteLater();
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        deleteAsked_ = true;
        return true;
    }

private:
    QPointer<QWidget> window_;
    bool deleteAsked_ = false;
};

// Hands each window that opens during Run's step to the handler, once; a window still open after
// the handler is closed, and so is every new one left when the step has returned and the event loop
// has turned for settleMs. The handler may run a watch of its own (a window deeper).
class WindowWatch {
public:
    using Handler = std::function<void(QDialog& window)>;

    // closer: how a window the watch is done with is closed; stepping: the window the step is taken
    // in, never one of the step's, whatever the screen shows of it now.
    WindowWatch(
        const QWidget* mainWindow, Handler handler,
        Handler closer = [](QDialog& window) { CloseWindow(&window); },
        const std::vector<QWidget*>& stepping = {})
        : main_(mainWindow), handler_(std::move(handler)), closer_(std::move(closer)),
          known_(ProgramWindows(mainWindow)) {
        known_.insert(known_.end(), stepping.begin(), stepping.end());
        timer_.setInterval(10);
        timer_.callOnTimeout([this] { Look(); });
    }

    void Run(const std::function<void()>& step, int settleMs = 10) {
        timer_.start();
        step();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < settleMs)
            QCoreApplication::processEvents();
        timer_.stop(); // the looks below hand windows over themselves, the timer must not besides
        for (int look = 0; look < 2; ++look) {
            Look();
            Settle();
        }
        for (const QPointer<QWidget>& window : ProgramWindows(main_))
            if (window != nullptr && !Known(window))
                closer_(*static_cast<QDialog*>(window.data()));
        Settle();
    }

    // The windows handed over so far.
    int Handled() const { return static_cast<int>(handled_.size()); }

private:
    bool Known(const QWidget* window) const {
        return std::find(known_.begin(), known_.end(), window) != known_.end() ||
               std::find(handled_.begin(), handled_.end(), window) != handled_.end();
    }
    // Whether a new window not handed over yet belongs to the window (the marking editor's preview):
    // it is handed over first, since it goes with its owner.
    bool OwnsNewWindow(const QWidget& window) const {
        for (const QPointer<QWidget>& shown : ProgramWindows(main_))
            if (shown != nullptr && !Known(shown) && shown->parentWidget() != nullptr &&
                shown->parentWidget()->window() == &window)
                return true;
        return false;
    }
    void Look() {
        // A popup menu a step left open (a tool button's) is closed, as the operator closes it.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (const QPointer<QWidget>& window : ProgramWindows(main_)) {
            if (window == nullptr || Known(window) || OwnsNewWindow(*window))
                continue;
            // Ready at two looks in a row: the work a window starts once it is shown (a file read from
            // a timer) has begun by the second.
            if (!ReadyForKeys(*window)) {
                ready_.erase(std::remove(ready_.begin(), ready_.end(), window), ready_.end());
                continue;
            }
            if (std::find(ready_.begin(), ready_.end(), window) == ready_.end()) {
                ready_.emplace_back(window);
                continue;
            }
            handled_.emplace_back(window);
            const QPointer<QDialog> dialog = static_cast<QDialog*>(window.data());
            {
                const KeepAlive keep(*dialog);
                handler_(*dialog);
                if (dialog != nullptr && dialog->isVisible())
                    closer_(*dialog);
            }
            return; // the windows may have gone: look again at the next turn
        }
    }

    const QWidget* main_;
    Handler handler_;
    Handler closer_;
    std::vector<QPointer<QWidget>> known_;
    std::vector<QPointer<QWidget>> handled_;
    std::vector<QPointer<QWidget>> ready_;
    QTimer timer_;
};

// Whether the focus comes to rest after a key: the event loop is turned until it has seen no focus
// change for 5 ms; false when the focus still moves after withinMs.
inline bool FocusSettles(int withinMs = 200) {
    struct Moves : QObject {
        QElapsedTimer last;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
                last.restart();
            return false;
        }
    } moves;
    moves.last.start();
    QCoreApplication::instance()->installEventFilter(&moves);
    QElapsedTimer waited;
    waited.start();
    bool settled = false;
    while (!settled && waited.elapsed() < withinMs) {
        QCoreApplication::processEvents();
        settled = moves.last.elapsed() >= 5;
    }
    QCoreApplication::instance()->removeEventFilter(&moves);
    return settled;
}

} // namespace TestSupport
