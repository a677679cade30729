// The marking editor and its label preview on a real X server with a window manager, at the small
// screens of workshops: the main window hands the keys back to the editor, the preview stands under
// every window the editor opens, and the preview's place leaves the editor's line boxes, status line,
// Apply and Cancel clear.

#include "platform/dialogs/CommonDialogsQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "platform/settings/UserSettings.h"
#include "tests/startup/MarkingEditorOnScreen.h"
#include "tests/support/WindowWatch.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace EditorScreen {
namespace {

using namespace ScreenProgram;
using TestSupport::ScreenFacts::Frame;
using TestSupport::ScreenFacts::StackingPlace;

// The two smallest screens.
const std::vector<QSize> SmallScreens{{1024, 768}, {1280, 800}};

// The editor and its preview opened on a new marking of the first tag, both placed.
struct Opened {
    QPointer<QDialog> editor;
    QPointer<QWidget> preview;
};

Opened OpenEditor() {
    SelectFirstTag();
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    Opened opened;
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            opened.editor = static_cast<QDialog*>(Shown("frmMarking"));
            opened.preview = Shown("frmLabelPreview");
            return opened.editor != nullptr && opened.preview != nullptr;
        },
        TestSupport::StateWithinMs);
    if (opened.editor != nullptr && opened.preview != nullptr) {
        SettledFrame(*opened.editor);
        SettledFrame(*opened.preview);
    }
    return opened;
}

void Close(QPointer<QDialog> editor) {
    if (editor != nullptr)
        editor->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor == nullptr; }, TestSupport::StateWithinMs))
        << "the editor did not close";
}

// A point of the rectangle that neither window's frame covers, where the operator can click it.
std::optional<QPoint> Uncovered(const QRect& area, const std::vector<const QWidget*>& over) {
    for (int y = area.top() + 4; y < area.bottom() - 2; y += 6)
        for (int x = area.left() + 4; x < area.right() - 2; x += 6)
            if (std::none_of(over.begin(), over.end(),
                             [&](const QWidget* w) { return Frame(*w).value_or(QRect()).contains(x, y); }))
                return QPoint(x, y);
    return std::nullopt;
}

// Stands above the other in the window manager's stacking once the window manager and the program
// have handled all the server had for them.
bool Above(const QWidget& upper, const QWidget& lower) {
    return TestSupport::ScreenFacts::Settled() && StackingPlace(upper) > StackingPlace(lower);
}

class MarkingEditorScreenTest : public ::testing::Test {
protected:
    void TearDown() override { Scripted(); }
    // The scripted dialogs answer again.
    static void Scripted() {
        const auto& scripted = *TestSupport::SimulatedProgram::dialogs;
        Dialogs::Install(
            {scripted.messageBox, scripted.fileDialog, scripted.colorDialog, scripted.printerDialog});
    }
    ScreenPanel panel_;
};

// A click on the main window's title bar, its tree or its menu bar while the editor is open: the
// editor takes the focus back, the keys typed go into its line box, and Escape closes it. The title
// bar's icon is left out: it opens the window manager's own menu, which has the keys while it is open.
TEST_F(MarkingEditorScreenTest, AClickOnTheMainWindowHandsTheKeysBackToTheEditor) {
    OpenProject(OnPlotter);
    bool titleClicked = false;
    for (const QSize& size : SmallScreens) {
        SCOPED_TRACE(SizeName(size));
        ASSERT_TRUE(panel_.Leave(size));
        Opened opened = OpenEditor();
        ASSERT_TRUE(opened.editor != nullptr && opened.preview != nullptr);
        const std::vector<const QWidget*> over{opened.editor, opened.preview};
        const auto* tree = main->findChild<QTreeWidget*>();
        const auto* menu = main->findChild<QMenuBar*>();
        ASSERT_TRUE(tree != nullptr && menu != nullptr);
        std::vector<std::pair<std::string, QPoint>> clicks;
        // The title bar above the main window's client area, clear of the buttons at either end.
        const QRect frame = Frame(*main).value_or(QRect());
        const QRect title(frame.left() + 40, frame.top(), frame.width() - 160,
                          main->geometry().top() - frame.top());
        if (const std::optional<QPoint> at = Uncovered(title, over)) {
            clicks.emplace_back("title bar", *at);
            titleClicked = true;
        }
        if (const std::optional<QPoint> at = Uncovered(OnScreen(*tree), over))
            clicks.emplace_back("tree", *at);
        if (const std::optional<QPoint> at = Uncovered(OnScreen(*menu), over))
            clicks.emplace_back("menu bar", *at);
        ASSERT_FALSE(clicks.empty()) << "the editor covers the main window whole";
        auto* line = opened.editor->findChild<QLineEdit*>("txtSingle0");
        ASSERT_NE(line, nullptr);
        // The window system's keyboard focus on the editor, once the window manager and the program
        // have handled the click.
        const auto keysAtEditor = [&] {
            return TestSupport::ScreenFacts::Settled() &&
                   QGuiApplication::focusWindow() == opened.editor->windowHandle();
        };
        std::string typed;
        for (const auto& [where, at] : clicks) {
            ASSERT_TRUE(ClickAt(at));
            EXPECT_TRUE(keysAtEditor())
                << "after a click on the main window's " << where << " the keys go to "
                << (QGuiApplication::focusWindow() != nullptr
                        ? QGuiApplication::focusWindow()->objectName().toStdString()
                        : std::string("no window"));
            ASSERT_TRUE(Xdotool({"type", "--delay", "40", "Z"}));
            typed += "Z";
            EXPECT_TRUE(QTest::qWaitFor([&] { return line->text().toStdString() == typed; },
                                        TestSupport::StateWithinMs))
                << "after a click on the " << where << " the line holds \"" << line->text().toStdString()
                << "\"";
        }
        ASSERT_TRUE(ClickAt(clicks.front().second));
        keysAtEditor();
        ASSERT_TRUE(Xdotool({"key", "Escape"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.editor == nullptr; }, TestSupport::StateWithinMs))
            << "Escape did not close the editor";
        Close(opened.editor);
    }
    EXPECT_TRUE(titleClicked) << "the editor covered the main window's title bar on every screen";
}

// Each window the editor opens, modal, run by steps that close it once it is ready for the operator
// (not at its own work: the steps must not run inside its reading of a file) and its frame settled.
class ModalWindows {
public:
    using Steps = std::function<void(QWidget&)>;
    explicit ModalWindows(std::vector<Steps> steps) : steps_(std::move(steps)) {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == last_ || !modal->isVisible() || !Frame(*modal) ||
                !TestSupport::ReadyForKeys(*modal))
                return;
            // One the test did not expect is closed.
            if (handled_ >= steps_.size()) {
                unexpected_.push_back(modal->metaObject()->className());
                SaveScreen("unexpected-" + std::to_string(unexpected_.size()));
                last_ = modal;
                modal->close();
                return;
            }
            timer_.stop();
            last_ = modal;
            SettledFrame(*modal);
            steps_[handled_++](*modal);
            // Steps that failed leave it open.
            if (last_ != nullptr && last_->isVisible()) {
                unexpected_.push_back(std::string("left open: ") + last_->metaObject()->className());
                last_->close();
            }
            timer_.start();
        });
        timer_.start();
    }
    std::size_t Handled() const { return handled_; }
    const std::vector<std::string>& Unexpected() const { return unexpected_; }

private:
    std::vector<Steps> steps_;
    std::size_t handled_ = 0;
    std::vector<std::string> unexpected_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// The preview stands under each window the editor opens (the file dialog of the import, the import
// window, the question on leaving the imported list, Apply's question about empty copies), also after
// a click on the preview; and it stands above the editor again once they are gone.
TEST_F(MarkingEditorScreenTest, ThePreviewStandsUnderEveryWindowTheEditorOpens) {
    // More texts than the plate has tags.
    const std::string file = (TestSupport::SimulatedProgram::folder / "texts.txt").string();
    {
        std::ofstream out(file);
        for (int i = 1; i <= 30; ++i)
            out << "Text " << i << "\n";
    }
    OpenProject(OnPrinter);
    for (const QSize& size : SmallScreens) {
        SCOPED_TRACE(SizeName(size));
        ASSERT_TRUE(panel_.Leave(size));
        Opened opened = OpenEditor();
        ASSERT_TRUE(opened.editor != nullptr && opened.preview != nullptr);
        QWidget& preview = *opened.preview;
        Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(),
                          std::make_shared<Dialogs::FileDialogQt>(), nullptr, nullptr});
        const auto aboveThePreview = [&](const char* what) {
            return [&preview, what](QWidget& window) {
                EXPECT_TRUE(Above(window, preview)) << what << " stands under the preview";
                // The operator clicks the preview's title bar, then the window's.
                const QRect frame = Frame(preview).value_or(QRect());
                ASSERT_TRUE(ClickAt(QPoint(frame.center().x(), frame.top() + 8)));
                EXPECT_TRUE(Above(window, preview)) << what << " under the preview after a click on it";
                const QRect own = Frame(window).value_or(QRect());
                ASSERT_TRUE(ClickAt(QPoint(own.left() + 30, own.top() + 8)));
                EXPECT_TRUE(Above(window, preview)) << what << " under the preview after a click on it";
                SaveScreen(std::string("above-preview-") + window.metaObject()->className());
            };
        };
        const auto press = [](QWidget& window, const char* name) {
            auto* button = window.findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            button->click();
        };
        auto* tabs = opened.editor->findChild<QTabWidget*>("sstMarking");
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(2);
        ASSERT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest";
        ModalWindows windows({
            [&](QWidget& window) {
                aboveThePreview("the file dialog")(window);
                auto* dialog = qobject_cast<QFileDialog*>(&window);
                ASSERT_NE(dialog, nullptr) << window.metaObject()->className();
                // The operator types the file's name and presses Enter.
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                name->setText(QString::fromStdString(file));
                QTest::keyClick(name, Qt::Key_Return);
            },
            [&](QWidget& window) {
                EXPECT_EQ(window.objectName().toStdString(), "frmImport");
                aboveThePreview("the import window")(window);
                press(window, "cmdCopyAll");
                press(window, "cmdDone");
                EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, TestSupport::StateWithinMs))
                    << "Done left the import window open";
            },
            [&](QWidget& window) {
                aboveThePreview("the question on leaving the list")(window);
                auto* box = qobject_cast<QMessageBox*>(&window);
                ASSERT_NE(box, nullptr);
                box->reject();
            },
            [&](QWidget& window) {
                aboveThePreview("Apply's question")(window);
                auto* box = qobject_cast<QMessageBox*>(&window);
                ASSERT_NE(box, nullptr);
                box->button(QMessageBox::No) != nullptr ? box->button(QMessageBox::No)->click()
                                                        : box->reject();
            },
        });
        QTest::mouseClick(opened.editor->findChild<QPushButton*>("cmdImportFromFile"), Qt::LeftButton);
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_TRUE(Above(preview, *opened.editor)) << "the preview stays under the editor";
        if (opened.editor != nullptr)
            QTest::mouseClick(opened.editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest";
        EXPECT_EQ(windows.Handled(), 4u);
        EXPECT_EQ(windows.Unexpected(), std::vector<std::string>{});
        Scripted();
        Close(opened.editor);
    }
}

// At its first place the preview covers none of the editor's line boxes, its status line, Apply or
// Cancel, and stands whole on the screen; where the screen has room beside the editor, it stands
// there. Zoomed in as far as it goes, or reopened where the operator left it, it stays whole on the
// screen and off Apply and Cancel.
TEST_F(MarkingEditorScreenTest, ThePreviewLeavesTheEditorsControlsClear) {
    for (const Setting& setting : {OnPlotter, OnPrinter}) {
        OpenProject(setting);
        for (const QSize& size : WorkshopScreens()) {
            SCOPED_TRACE(setting.name + " " + SizeName(size));
            ASSERT_TRUE(panel_.Leave(size));
            // Its first place: none stored.
            Settings::SaveSetting("Settings", "PreviewPos", "");
            Opened opened = OpenEditor();
            ASSERT_TRUE(opened.editor != nullptr && opened.preview != nullptr);
            const std::vector<const QWidget*> controls = TypedAndPressed(*opened.editor);
            ASSERT_GE(controls.size(), 5u);
            const QRect first = Frame(*opened.preview).value_or(QRect());
            std::printf("[ measured ] %s %s: preview %s, editor %s\n", setting.name.c_str(),
                        SizeName(size).c_str(), Describe(first).c_str(),
                        Describe(Frame(*opened.editor).value_or(QRect())).c_str());
            EXPECT_EQ(Covered(*opened.preview, controls), std::vector<std::string>{})
                << "at " << Describe(first);
            EXPECT_TRUE(ScreenArea().contains(first)) << Describe(first);
            if (size == WorkshopScreens().front()) {
                EXPECT_FALSE(first.intersects(Frame(*opened.editor).value_or(QRect())))
                    << "the preview stands on the editor at " << Describe(first);
            }
            SaveScreen("preview-first-" + setting.name + "-" + SizeName(size));
            auto* enlarge = opened.preview->findChild<QAction*>("btnEnlarge");
            ASSERT_NE(enlarge, nullptr);
            // Each click once the window manager and the program have handled the one before.
            for (int click = 0; click < 40 && enlarge->isEnabled(); ++click) {
                enlarge->trigger();
                ASSERT_TRUE(TestSupport::ScreenFacts::CaughtUp()) << "the window manager does not answer";
            }
            ASSERT_TRUE(SettledFrame(*opened.preview)) << "the grown preview's frame does not settle";
            const QRect grown = Frame(*opened.preview).value_or(QRect());
            EXPECT_TRUE(ScreenArea().contains(grown)) << "grown to " << Describe(grown);
            std::vector<const QWidget*> buttons;
            for (const QWidget* control : controls)
                if (control->objectName().startsWith("cmd"))
                    buttons.push_back(control);
            EXPECT_EQ(Covered(*opened.preview, buttons), std::vector<std::string>{})
                << "grown to " << Describe(grown);
            SaveScreen("preview-grown-" + setting.name + "-" + SizeName(size));
            Close(opened.editor);
        }
    }
    // Left at the bottom right of the smallest screen (twips, 15 a pixel), the printer's preview is
    // kept clear of Apply and Cancel.
    ASSERT_TRUE(panel_.Leave(SmallScreens.front()));
    Settings::SaveSetting("Settings", "PreviewPos",
                          std::to_string(690 * 15) + ";" + std::to_string(591 * 15));
    Opened opened = OpenEditor();
    ASSERT_TRUE(opened.editor != nullptr && opened.preview != nullptr);
    const QRect left = Frame(*opened.preview).value_or(QRect());
    std::vector<const QWidget*> buttons;
    for (const char* name : {"cmdApply", "cmdCancel"})
        buttons.push_back(opened.editor->findChild<QWidget*>(name));
    EXPECT_EQ(Covered(*opened.preview, buttons), std::vector<std::string>{}) << "at " << Describe(left);
    EXPECT_TRUE(ScreenArea().contains(left)) << Describe(left);
    SaveScreen("preview-left-bottom-right");
    Close(opened.editor);
}

} // namespace
} // namespace EditorScreen
