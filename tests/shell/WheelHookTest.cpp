/*
 * Checks the wheel hook by sending wheel events to a plain object and comparing what the handler
 * was given with what the object itself still received. The hook only listens: events reach the
 * window whether the handler returns, throws or has been removed.
 */
#include "shell/Win32Api.h"

#include "tests/shell/TestApplication.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A window that counts the wheel events it receives itself.
class Receiver : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            ++received;
        }
        return QObject::event(event);
    }
    int received = 0;
};

struct Wheel {
    int delta;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QPointF global;
};

// The defaulted comparison lets a whole call be checked at once, with all four values.
struct Call {
    int32_t keys, delta, x, y;
    bool operator==(const Call&) const = default;
};

void Send(QObject& window, const Wheel& wheel) {
    QWheelEvent event(QPointF(5, 5), wheel.global, QPoint(), QPoint(0, wheel.delta), wheel.buttons,
                      wheel.modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &event);
}

class WheelHookTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    // The handlers capture locals of the test body by reference, so the hook must not stay
    // installed beyond the test.
    void TearDown() override { Win32Api::UnsubclassWindow(); }
};

TEST_F(WheelHookTest, PassesKeysDeltaAndSignedPositionAndNeverConsumes) {
    Receiver window;
    std::vector<Call> calls;
    Win32Api::SubclassWindow(&window, [&](int32_t k, int32_t d, int32_t x, int32_t y) {
        calls.push_back({k, d, x, y});
    });
    // The keys are a sum of bits: left button 1, right button 2, Shift 4, Control 8 and middle
    // button 16. Left with Shift gives 5, right with middle 18. The negative position stands for a
    // screen left of or above the main one and must keep its sign.
    const std::vector<std::pair<Wheel, Call>> cases = {
        {{120, Qt::NoButton, Qt::NoModifier, {100, 200}}, {0, 120, 100, 200}},
        {{-120, Qt::NoButton, Qt::NoModifier, {100, 200}}, {0, -120, 100, 200}},
        {{-120, Qt::NoButton, Qt::ControlModifier, {1, 2}}, {8, -120, 1, 2}},
        {{240, Qt::LeftButton, Qt::ShiftModifier, {1, 2}}, {5, 240, 1, 2}},
        {{120, Qt::RightButton | Qt::MiddleButton, Qt::NoModifier, {1, 2}}, {18, 120, 1, 2}},
        {{120, Qt::NoButton, Qt::NoModifier, {-1500, -30}}, {0, 120, -1500, -30}},
    };
    for (const auto& [wheel, expected] : cases) {
        Send(window, wheel);
    }
    // Must stop the test on a mismatch, because the loop below indexes calls by the number of
    // cases.
    ASSERT_EQ(calls.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(calls[i], cases[i].second) << "case " << i;
    }
    EXPECT_EQ(window.received, static_cast<int>(cases.size()));
}

// An exception from the handler must not travel through Qt's event delivery; the window still gets
// its event.
TEST_F(WheelHookTest, HandlerErrorsAreSwallowed) {
    Receiver window;
    Win32Api::SubclassWindow(&window,
                             [](int32_t, int32_t, int32_t, int32_t) { throw std::runtime_error("view"); });
    Send(window, {120, Qt::NoButton, Qt::NoModifier, {0, 0}});
    EXPECT_EQ(window.received, 1);
}

TEST_F(WheelHookTest, UnsubclassStopsForwarding) {
    Receiver window;
    int calls = 0;
    Win32Api::SubclassWindow(&window, [&](int32_t, int32_t, int32_t, int32_t) { ++calls; });
    Win32Api::UnsubclassWindow();
    Send(window, {120, Qt::NoButton, Qt::NoModifier, {0, 0}});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(window.received, 1);
}

} // namespace
