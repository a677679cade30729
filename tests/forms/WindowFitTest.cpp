// The fitting rule held while a window opens: a window too large for the screen's available area is
// fitted at its showing, and a size the window system reports for it afterwards, as a window manager
// answering a request of the window's from before the fit does, is fitted again to the same size.

#include "forms/WindowFit.h"
#include "tests/shell/TestApplication.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

void EnsureFittingApplication() {
    EnsureApplication();
    static const bool fitted = (WindowFit::FitEveryWindow(*QCoreApplication::instance()), true);
    (void)fitted;
}

// Tells when the window system has reported the size for the window and the window has taken it: on
// the application, it sees the report before the fitting does.
class Reported : public QObject {
public:
    Reported(const QWidget& window, QSize size) : window_(window), size_(size) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Resize && event->spontaneous() &&
            window_.size() == size_)
            seen = true;
        return false;
    }

private:
    const QWidget& window_;
    QSize size_;
};

struct Case {
    std::string name;
    // The least height of the window's one control, in screen heights.
    double leastHeight;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class WindowFitTest : public ::testing::TestWithParam<Case> {};

// A window the window manager does not frame (held fitted while its frame is waited for): its size
// at the showing twice as high as the screen's area and nearly as wide.
TEST_P(WindowFitTest, ASizeReportedWhileTheWindowOpensIsFittedAgain) {
    EnsureFittingApplication();
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&window);
    auto* control = new QLabel("contents");
    control->setMinimumSize(area.width() / 4, static_cast<int>(area.height() * GetParam().leastHeight));
    layout->addWidget(control);
    const QSize opening(area.width() * 9 / 10, area.height() * 2);
    window.resize(opening);
    window.show();
    const QSize fitted = window.size();
    ASSERT_LE(fitted.height(), area.height());
    ASSERT_LE(fitted.width(), area.width());

    Reported reported(window, opening);
    window.windowHandle()->resize(opening);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.seen; }, 30000))
        << "the window system did not report the window's size";
    EXPECT_EQ(window.size(), fitted) << "fitted to " << fitted.width() << "x" << fitted.height()
                                     << " at its showing, it stands at " << window.width() << "x"
                                     << window.height() << " after the report of " << opening.width() << "x"
                                     << opening.height();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFitTest,
                         ::testing::Values(Case{"AWindowThatMayBeSmaller", 0.25},
                                           Case{"AWindowWhoseContentsScroll", 1.5}),
                         [](const auto& info) { return info.param.name; });

} // namespace
