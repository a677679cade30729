/*
 * Lets one handler run at a time by holding back what arrives while another handler or a pump is
 * at work. Run, Hold and WhenFree ask Busy first and, when it is true, append to one queue. The
 * end of a Running or of the outermost pump calls LetGo, which hands the whole queue to Qt's event
 * loop in order.
 */
#include "platform/pump/HandlerGate.h"

#include "platform/pump/Pump.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Pump {

HandlerGate::Running::Running(HandlerGate& gate) : gate_(gate) {
    ++gate_.running_;
}

HandlerGate::Running::~Running() {
    // The count must fall first, since LetGo does nothing while Busy is true.
    --gate_.running_;
    gate_.LetGo();
}

bool HandlerGate::Busy() const {
    return running_ > 0 || Pumping();
}

void HandlerGate::Run(QObject& context, std::function<void()> handler) {
    if (Busy()) {
        WhenFree(context, [this, target = QPointer<QObject>(&context), handler = std::move(handler)] {
            // Goes through Run again because another handler may have taken the gate by then; in
            // that case it is held once more.
            if (target)
                Run(*target, handler);
        });
        return;
    }
    // A guard object, so the gate is freed even if the handler throws.
    const Running running(*this);
    handler();
}

bool HandlerGate::Hold(QObject& receiver, const QEvent& event) {
    if (!Busy())
        return false;
    ++heldCount_;
    holdings_.push_back({&receiver, {}, std::unique_ptr<QEvent>(event.clone())});
    return true;
}

void HandlerGate::WhenFree(QObject& context, std::function<void()> action) {
    if (!Busy()) {
        action();
        return;
    }
    ++heldCount_;
    holdings_.push_back({&context, std::move(action), nullptr});
}

void HandlerGate::Forget(const QObject& owner) {
    std::erase_if(holdings_, [&owner](const Holding& holding) {
        // A target already destroyed reads as null and its holding stays queued; LetGo skips it.
        for (const QObject* object = holding.target; object != nullptr; object = object->parent())
            if (object == &owner)
                return true;
        return false;
    });
}

bool HandlerGate::IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

void HandlerGate::PumpEnded() {
    LetGo();
}

void HandlerGate::LetGo() {
    // When a handler pumps, the end of the pump gets here with running_ still 1 and releases
    // nothing; the handler's own end does.
    if (Busy() || holdings_.empty())
        return;
    // Posted, never called here: the handler whose end frees the gate is still on the stack.
    std::deque<Holding> holdings;
    holdings.swap(holdings_);
    for (Holding& holding : holdings) {
        if (!holding.target)
            continue;
        // postEvent takes ownership of the event, hence the release.
        if (holding.event)
            QCoreApplication::postEvent(holding.target, holding.event.release());
        else
            QMetaObject::invokeMethod(holding.target, std::move(holding.action), Qt::QueuedConnection);
    }
}

HandlerGate& Handlers() {
    static HandlerGate gate;
    return gate;
}

} // namespace Pump
