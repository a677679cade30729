/*
 * Tests of the editor's window build on a fixture that prepares the application and the captions,
 * opens the editor on a label of a given size and plays the mouse on it. Opening writes the same
 * size and frame type to the label and to the window's rules before loading. Events are delivered
 * synchronously, so a test can check the layout straight after a gesture.
 */
#pragma once
// The layout editor's window under test: the English captions, scripted mouse events with the
// buttons held, and screenshots when NORVANE_SCREENSHOT names a file prefix.

#include "tests/layouteditors/TagLayoutTestSupport.h"
#include "tests/shell/EnglishCaptions.h"
#include "tests/support/WindowApplication.h"

#include "layouteditors/frmTagLayout.h"

#include <QMouseEvent>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

inline void Mouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                  Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // sendEvent does not take ownership and returns after the widget has handled the event, so the
    // event can live on the stack.
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, keys);
    QApplication::sendEvent(&widget, &event);
}

class TagLayoutWindowTest : public TagLayoutTest {
protected:
    void SetUp() override {
        // The application comes first because no widget can be built without it.
        EnsureWindowApplication();
        TagLayoutTest::SetUp();
        LoadEnglishCaptions();
    }
    void Draw(frmTagLayout& window, QPointF from, QPointF to) {
        Mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Two moves are needed: the first only arms a drag of an existing component, the second
        // moves it.
        Mouse(window, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    static void Screenshot(QWidget& window, const char* name) {
        if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
            window.show();
            QCoreApplication::processEvents();
            window.grab().save(QString::fromUtf8(path) + "-" + name + ".png");
        }
    }
    // The editor on a new label of the size (micrometres), loaded and shown.
    std::unique_ptr<frmTagLayout> Open(int32_t width, int32_t height, int16_t frameType = 0) {
        MakeLabel(width, height, frameType);
        auto window = std::make_unique<frmTagLayout>(nullptr, metrics);
        window->Rules().SetLabelWidth(width);
        window->Rules().SetLabelHeight(height);
        window->Rules().SetFrameType(frameType);
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns the window.
        EXPECT_TRUE(window->Load());
        window->show();
        return window;
    }
    int Top(QWidget& window, const char* name) { return window.findChild<QWidget*>(name)->y(); }
};
