#pragma once
// The windows that open while a step of a window test runs, each handed to the test once the
// operator could use it, in the event loop that shows it (a modal window's own), and the ones still
// open when the step has returned closed; and the focus settling after a key. The window walk takes
// its steps through these, one watch for each window deep it goes. Every wait here is for a state
// (a window ready for the keys, the focus at rest, a window done with its work), turn by turn of
// the event loop, however long the machine takes for a turn; its bound is a safety net far above
// what the step takes, and a wait that runs out fails the test naming what it waited for.

#include "tests/support/StateWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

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

// Why the window is not ready for the operator (ReadyForKeys), or nothing when it is: a child not
// shown with it yet (its menus and windows aside), at its own work (the wait cursor), disabled, or
// blocked by a modal window other than the one it belongs to.
inline std::string NotReadyBecause(const QWidget& window) {
    const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children)
        if (!child->isWindow() && child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return "its control " + NameOf(*child) + " is not shown yet";
    if (Busy(window))
        return "it is at its own work (the wait cursor)";
    // A disabled window (the main window under the marking editor) takes no input.
    if (!window.isEnabled())
        return "it is disabled";
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &window || window.windowModality() != Qt::NonModal ||
        (window.parentWidget() != nullptr && modal == window.parentWidget()->window()))
        return {};
    return "the modal window " + NameOf(*modal) + " blocks it";
}

inline bool ReadyForKeys(const QWidget& window) {
    return NotReadyBecause(window).empty();
}

// Turns the event loop while the window is at its own work (a file being read); false when it still
// is after the bound.
inline bool WaitWhileBusy(const QWidget& window) {
    const QPointer<const QWidget> open(&window);
    QElapsedTimer waited;
    waited.start();
    while (open != nullptr && open->isVisible() && Busy(*open)) {
        if (waited.elapsed() > StateWithinMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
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

// The program's steps put off to a timer of its windows that has not fired yet (a context menu's
// command): the single-shot timers running, by name.
inline std::vector<std::string> DeferredSteps() {
    std::vector<std::string> running;
    for (const QWidget* top : QApplication::topLevelWidgets())
        for (const QTimer* timer : top->findChildren<QTimer*>())
            if (timer->isSingleShot() && timer->isActive())
                running.push_back(NameOf(*timer));
    return running;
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

// Hands each window that opens during Run's step to the handler, once, as soon as it is ready for
// the operator; a window still open after the handler is closed. Once the step has returned, the
// watch turns the event loop until no window the step opened waits to be handed over and two turns
// in a row have opened none (what the step posted has run); a window that is never ready within the
// bound fails the test, naming why, and is closed. The handler may run a watch of its own (a window
// deeper).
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
        timer_.callOnTimeout([this] { Look(); });
    }

    void Run(const std::function<void()>& step) {
        // While the step runs, a look every few milliseconds, in the event loop of a modal window.
        timer_.setInterval(10);
        timer_.start();
        step();
        // Then a look at every turn of the event loop, until two turns in a row have found no window
        // waiting and no step the program put off (a context menu's command, started by a timer).
        timer_.setInterval(0);
        QElapsedTimer waited;
        waited.start();
        for (int quiet = 0; quiet < 2 && waited.elapsed() <= StateWithinMs;) {
            const int handed = Handled();
            QCoreApplication::processEvents();
            if (Handled() != handed)
                waited.restart(); // the time a handler took is not the window's
            quiet = Waiting().empty() && DeferredSteps().empty() && Handled() == handed ? quiet + 1 : 0;
        }
        timer_.stop();
        for (const std::string& timer : DeferredSteps())
            ADD_FAILURE() << "the program's timer " << timer << " had not fired " << StateWithinMs / 1000
                          << " s after the step that started it";
        for (const QPointer<QWidget>& window : Waiting()) {
            if (window == nullptr)
                continue;
            ADD_FAILURE() << NameOf(*window) << " was not ready for the operator " << StateWithinMs / 1000
                          << " s after the step that opened it: " << NotReadyBecause(*window);
            closer_(*static_cast<QDialog*>(window.data()));
        }
        Settle();
    }

    // The windows handed over so far.
    int Handled() const { return static_cast<int>(handled_.size()); }

private:
    bool Known(const QWidget* window) const {
        return std::find(known_.begin(), known_.end(), window) != known_.end() ||
               std::find(handled_.begin(), handled_.end(), window) != handled_.end();
    }
    // The new windows on the screen not handed over yet.
    std::vector<QPointer<QWidget>> Waiting() const {
        std::vector<QPointer<QWidget>> waiting;
        for (const QPointer<QWidget>& window : ProgramWindows(main_))
            if (window != nullptr && !Known(window))
                waiting.push_back(window);
        return waiting;
    }
    // Whether a new window not handed over yet belongs to the window (the marking editor's preview):
    // it is handed over first, since it goes with its owner.
    bool OwnsNewWindow(const QWidget& window) const {
        for (const QPointer<QWidget>& shown : Waiting())
            if (shown->parentWidget() != nullptr && shown->parentWidget()->window() == &window)
                return true;
        return false;
    }
    void Look() {
        // A popup menu a step left open (a tool button's) is closed, as the operator closes it.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (const QPointer<QWidget>& window : Waiting()) {
            if (window == nullptr || OwnsNewWindow(*window))
                continue;
            // Ready at two looks in a row, a turn of the event loop between them: the work a window
            // starts once it is shown (a file read from a timer) has begun by the second.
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

// How the focus moved after a key, or while the window stood idle: the event loop is turned until
// three turns in a row (what each posted has run in the next) move it no more. moves counts the
// controls it came to; rested is false when it still moved at the bound.
struct FocusRest {
    int moves = 0;
    bool rested = false;
};

inline FocusRest FocusComesToRest() {
    struct Moves : QObject {
        int in = 0;
        int any = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            in += event->type() == QEvent::FocusIn ? 1 : 0;
            any += event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ? 1 : 0;
            return false;
        }
    } moves;
    QCoreApplication::instance()->installEventFilter(&moves);
    QElapsedTimer waited;
    waited.start();
    int still = 0;
    while (still < 3 && waited.elapsed() < StateWithinMs) {
        const int before = moves.any;
        QCoreApplication::processEvents();
        still = moves.any == before ? still + 1 : 0;
    }
    QCoreApplication::instance()->removeEventFilter(&moves);
    return {moves.in, still >= 3};
}

// Whether the focus comes to rest after a key.
inline bool FocusSettles() {
    return FocusComesToRest().rested;
}

// Whether an Alt key's click has come: a mnemonic holds its button down for a moment (its
// animation) before it clicks; true once no button of the window is down, false when one still is at
// the bound.
inline bool MnemonicClicked(const QWidget& window) {
    const QPointer<const QWidget> open(&window);
    return QTest::qWaitFor(
        [&] {
            if (open == nullptr)
                return true;
            const auto buttons = open->findChildren<QAbstractButton*>();
            return std::none_of(buttons.begin(), buttons.end(),
                                [](const QAbstractButton* button) { return button->isDown(); });
        },
        StateWithinMs);
}

} // namespace TestSupport
