// The handler gate and the pump's purposes on an offscreen application: what comes while a handler
// of the gate or a pump runs waits, in order, until they have returned; a pump that serves a Stop
// button lets only the input of the window in front through.

#include "platform/pump/HandlerGate.h"
#include "platform/pump/Pump.h"
#include "platform/pump/ScriptedPump.h"
#include "tests/shell/TestApplication.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Notes the mouse presses it receives.
class Receiver : public QObject {
public:
    explicit Receiver(std::vector<std::string>& log) : log_(log) {}
    bool event(QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            log_.push_back("press " +
                           std::to_string(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
        return QObject::event(event);
    }

private:
    std::vector<std::string>& log_;
};

QMouseEvent PressAt(int x) {
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(x, 0), QPointF(x, 0), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
}

class HandlerGateTest : public ::testing::Test {
protected:
    HandlerGateTest() { EnsureApplication(); }
    ~HandlerGateTest() override { Pump::Install(nullptr); }

    Pump::HandlerGate& gate = Pump::Handlers();
    std::vector<std::string> log;
    QObject context;
};

// What comes while a handler runs and while a pump runs (a posted event, a timer) waits alike.
TEST_F(HandlerGateTest, WhatComesWhileAHandlerOrAPumpRunsWaitsInOrderUntilTheyHaveReturned) {
    const auto inAHandler = [this](const std::function<void()>& meanwhile) {
        gate.Run(context, [&] {
            log.push_back("begin");
            meanwhile();
            log.push_back("end");
        });
    };
    const auto inAPump = [this](const std::function<void()>& meanwhile) {
        auto pump = std::make_unique<Pump::ScriptedPump>();
        pump->At(1, meanwhile);
        Pump::Install(std::move(pump));
        log.push_back("begin");
        Pump::DoEvents(Pump::Purpose::Redraw);
        log.push_back("end");
        Pump::Install(nullptr);
    };
    using Running = std::function<void(const std::function<void()>&)>;
    for (const Running& running : {Running(inAHandler), Running(inAPump)}) {
        log.clear();
        Receiver receiver(log);
        const int held = gate.HeldCount();
        running([&] {
            EXPECT_TRUE(gate.Busy());
            gate.Run(context, [this] { log.push_back("handler"); });
            const QMouseEvent press = PressAt(7);
            EXPECT_TRUE(gate.Hold(receiver, press));
            gate.WhenFree(context, [this] {
                EXPECT_FALSE(gate.Busy());
                log.push_back("action");
            });
        });
        EXPECT_FALSE(gate.Busy());
        EXPECT_EQ(gate.HeldCount() - held, 3);
        EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"})) << "nothing runs inside";
        QCoreApplication::processEvents();
        EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "handler", "press 7", "action"}));
    }
}

TEST_F(HandlerGateTest, AFreeGateRunsAtOnceAndHoldsNothing) {
    Receiver receiver(log);
    const QMouseEvent press = PressAt(3);
    EXPECT_FALSE(gate.Hold(receiver, press));
    gate.Run(context, [this] {
        EXPECT_TRUE(gate.Busy());
        log.push_back("handler");
    });
    EXPECT_EQ(log, std::vector<std::string>{"handler"});
}

TEST_F(HandlerGateTest, WhatWaitsGoesWithTheObjectItWasFor) {
    auto receiver = std::make_unique<Receiver>(log);
    auto gone = std::make_unique<QObject>();
    gate.Run(context, [&] {
        const QMouseEvent press = PressAt(5);
        gate.Hold(*receiver, press);
        gate.Run(*gone, [this] { log.push_back("handler"); });
        receiver.reset();
        gone.reset();
        gate.Run(context, [this] { log.push_back("kept"); });
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
}

// A handler that waited and finds the gate busy again when its turn comes waits once more: its turn
// comes inside a handler that turns the event loop itself (a dialog of its own).
TEST_F(HandlerGateTest, AHeldHandlerThatMeetsARunningOneWaitsAgain) {
    QMetaObject::invokeMethod(
        &context,
        [this] {
            gate.Run(context, [this] {
                log.push_back("dialog opens");
                QCoreApplication::processEvents();
                log.push_back("dialog closes");
            });
        },
        Qt::QueuedConnection);
    gate.Run(context, [this] { gate.Run(context, [this] { log.push_back("held"); }); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog opens", "dialog closes", "held"}));
}

// The window in front and a window beside it, each with a button clicked by posted presses.
class ServedPumpTest : public ::testing::Test {
protected:
    ServedPumpTest() {
        EnsureApplication();
        front.setWindowModality(Qt::ApplicationModal);
        for (QDialog* window : {&beside, &front}) {
            auto* button = new QPushButton("Stop", window);
            button->resize(80, 30);
            QObject::connect(button, &QPushButton::clicked,
                             [this, window] { clicks.push_back(window == &front ? "front" : "beside"); });
            window->show();
        }
        QCoreApplication::processEvents();
    }

    void Click(QDialog& window) {
        QWidget* button = window.findChild<QPushButton*>();
        const QPointF at(10, 10);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                        Qt::NoModifier));
    }

    QDialog beside;
    QDialog front;
    std::vector<std::string> clicks;
};

TEST_F(ServedPumpTest, AStopPumpLetsOnlyTheWindowInFrontTakeInput) {
    ASSERT_EQ(QApplication::activeModalWidget(), &front);
    Click(beside);
    Click(front);
    Pump::DoEvents(Pump::Purpose::ServeStop);
    EXPECT_EQ(clicks, std::vector<std::string>{"front"});
    // Once the pump has returned, the window beside takes input again.
    Click(beside);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "beside"}));
}

} // namespace
