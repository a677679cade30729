#pragma once
// One handler at a time. The main window's handlers (its commands, the project tree, the drawing
// area, its close) redraw and let events run while they work (Pump::DoEvents), and some wait on a
// dialog; an event that arrives meanwhile must not start another of them inside the one running.
// The gate is busy while one of its handlers runs or any pump runs. What arrives then is held, in
// order, and let go once the gate is free again: a held event is posted to its receiver anew, a held
// handler or action is called from the event loop, each on a context object and dropped with it.

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

namespace Pump {

class HandlerGate {
public:
    // Keeps the gate busy while it lives: one of its handlers runs.
    class Running {
    public:
        explicit Running(HandlerGate& gate);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        HandlerGate& gate_;
    };

    // A handler of the gate or a pump runs: an event now would start a handler inside another.
    bool Busy() const;
    // Runs the handler at once, the gate busy meanwhile, when the gate is free; otherwise holds it
    // and runs it through the gate once the gate is free.
    void Run(QObject& context, std::function<void()> handler);
    // When the gate is busy: holds a copy of the event, posted to the receiver once the gate is free,
    // and returns true (the receiver is not to see the event now). False when the gate is free.
    bool Hold(QObject& receiver, const QEvent& event);
    // Calls the action once the gate is free (at once when it is), outside the gate.
    void WhenFree(QObject& context, std::function<void()> action);
    // Drops what the gate holds for the object and the objects below it (a window that has closed).
    void Forget(const QObject& owner);
    // How many events, handlers and actions the gate has held so far.
    int HeldCount() const { return heldCount_; }

    // Mouse, key, wheel, touch, tablet, context-menu, input-method and shortcut events. Drags and
    // drops are not among them: only the running drag's own loop delivers them.
    static bool IsInput(QEvent::Type type);

    // The pump's call at the end of its outermost run.
    void PumpEnded();

private:
    struct Holding {
        QPointer<QObject> target;
        std::function<void()> action;
        std::unique_ptr<QEvent> event;
    };
    void LetGo();

    int running_ = 0;
    int heldCount_ = 0;
    std::deque<Holding> holdings_;
};

// The program's one gate.
HandlerGate& Handlers();

} // namespace Pump
