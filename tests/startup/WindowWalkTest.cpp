// Every window the program opens, tried as an operator tries it. The program runs through its own
// start-up on the simulated devices; the windows are the ones the main window's commands open (every
// row of its command table: menus, the drawing area's context menu, the toolbar and the project
// tree's menu, with a tag of a plate selected), so a new command's window cannot escape the walk.
// They are opened on a project of each device (a plotter's, an engraver's, a printer's), since the
// device decides which output dialog opens; the windows that only another window opens are reached
// by the operator's steps there (the walk's roads), and each road must open its window.
// In each window:
// - Enter in every entry box and on every option button presses no button but the window's declared
//   default and leaves the windows, the rows of its lists, the project's records and a layout
//   editor's components as they were;
// - a click into every number box selects its whole text;
// - a message box raised while it is open belongs to it (it stays above it);
// - the main window takes no click while it is open;
// - Escape does what the close box does: the same questions, and the window closes alike;
// - no two controls that stand together take one Alt key.

#include "forms/NumberBox.h"
#include "forms/WindowKeys.h"
#include "layouteditors/frmDrillings.h"
#include "layouteditors/frmTagLayout.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/NeighbourState.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "platform/shell/RecordingDesktopShell.h"
#include "shell/MnemonicKeys.h"
#include "shell/ProgramGlobals.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WhenModalOpens.h"
#include "view/Highlighting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace {

using Program = TestSupport::SimulatedProgram;

// A command's chain of windows is followed this many windows deep; a window left open by a run
// longer than the time allowed is closed.
constexpr int MaxRounds = 5;
constexpr qint64 TimeAllowedMs = 8000;

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

std::string NameOf(const QWidget& widget) {
    return (widget.objectName().isEmpty() ? QString(widget.metaObject()->className()) : widget.objectName())
        .toStdString();
}

// A window of the program other than the main window and the boxes, on the screen: a window whose
// load turns the event loop while it is being shown is flagged visible before it is.
bool IsWalkable(const QWidget& top) {
    return top.isWindow() && top.isVisible() && top.windowHandle() != nullptr &&
           top.windowHandle()->isVisible() && &top != Program::window &&
           qobject_cast<const QMessageBox*>(&top) == nullptr && top.windowType() != Qt::Popup &&
           top.windowType() != Qt::ToolTip && qobject_cast<const QDialog*>(&top) != nullptr;
}

// At its own work, as the wait cursor shows (the import reading its file, the event loop turning
// inside): the operator's keys come once it is done.
bool Busy(const QWidget& window) {
    return window.cursor().shape() == Qt::WaitCursor;
}

// A window that blocks no other (the marking editor's preview) while a modal window other than the
// one it belongs to is open over it: the operator cannot reach it.
bool Blocked(const QWidget& window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &window || window.windowModality() != Qt::NonModal)
        return false;
    return window.parentWidget() == nullptr || modal != window.parentWidget()->window();
}

// Shown whole: no child still waits to be shown with it (its menus and windows aside).
bool ShownWhole(const QWidget& window) {
    const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::none_of(children.begin(), children.end(), [](const QWidget* child) {
        return !child->isWindow() && child->isHidden() &&
               !child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    });
}

int RowsOf(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    int rows = model.rowCount(parent);
    for (int r = 0, count = rows; r < count; ++r)
        if (const QModelIndex child = model.index(r, 0, parent); model.hasChildren(child))
            rows += RowsOf(model, child);
    return rows;
}

// What an operator would lose: the open windows, the rows of the window's lists, the records of the
// projects and the components of a layout editor's label.
struct Holdings {
    std::vector<std::string> windows;
    std::vector<int> rows;
    std::vector<std::size_t> records;
    bool operator==(const Holdings&) const = default;
};

std::vector<std::size_t> ComponentsOf(const LabelLayout& layout) {
    return {layout.Markings.size(), layout.RadialMarkings.size(), layout.Shapes.size(),
            layout.Separators.size(), layout.Drillings.size()};
}

Holdings HoldingsOf(QWidget& window) {
    Holdings h;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip)
            h.windows.push_back(NameOf(*top));
    std::sort(h.windows.begin(), h.windows.end());
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->model() != nullptr)
            h.rows.push_back(RowsOf(*view->model()));
    h.records.push_back(Projects.size());
    for (const ProjectRecord& project : Projects) {
        h.records.push_back(project.BasePlates.size());
        for (const BasePlateRecord& plate : project.BasePlates)
            for (const SegmentRecord& segment : plate.Segments) {
                h.records.push_back(segment.Labels.size());
                for (const LabelRecord& label : segment.Labels) {
                    h.records.push_back(label.Markings.size());
                    h.records.push_back(static_cast<std::size_t>(
                        std::count_if(label.Markings.begin(), label.Markings.end(),
                                      [](const MarkingRecord& m) { return m.Filled != FlagFalse; })));
                }
            }
    }
    std::vector<std::size_t> components;
    if (auto* tags = dynamic_cast<frmTagLayout*>(&window))
        components = ComponentsOf(tags->Rules().layout);
    if (auto* drillings = dynamic_cast<frmDrillings*>(&window))
        components = ComponentsOf(drillings->Rules().layout);
    h.records.insert(h.records.end(), components.begin(), components.end());
    return h;
}

// The operator's first stroke in a layout editor: a component of the option drawn across the middle
// of the label, so that the editor holds one to lose (a key that copies or deletes it shows in the
// count of its components).
template <class Editor> void DrawComponent(Editor& editor, const char* option) {
    const LabelLayout& layout = editor.Rules().layout;
    const double zoom = editor.Rules().view.zoom;
    const auto at = [&](double share) {
        return QPointF(layout.FrameLeft + layout.LabelWidth * share * zoom,
                       layout.FrameTop + layout.LabelHeight * share * zoom);
    };
    const auto mouse = [&editor](QEvent::Type type, QPointF point, Qt::MouseButton button,
                                 Qt::MouseButtons held) {
        QMouseEvent event(type, point, editor.mapToGlobal(point), button, held, Qt::NoModifier);
        QApplication::sendEvent(&editor, &event);
    };
    if (auto* kind = editor.template findChild<QRadioButton*>(option))
        kind->click();
    mouse(QEvent::MouseButtonPress, at(0.3), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at(0.5), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at(0.7), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at(0.7), Qt::LeftButton, Qt::NoButton);
    Settle();
}

// What the window is given before it is tried: a layout editor a component.
void Prepare(QDialog& window) {
    if (auto* tags = dynamic_cast<frmTagLayout*>(&window))
        DrawComponent(*tags, "optMarking");
    if (auto* drillings = dynamic_cast<frmDrillings*>(&window))
        DrawComponent(*drillings, "optRectangular");
}

std::string Describe(const Holdings& h) {
    return testing::PrintToString(h.windows) + " rows " + testing::PrintToString(h.rows) + " records " +
           testing::PrintToString(h.records);
}

// How a window ended a way out: still open or not, and the questions it asked.
struct Outcome {
    bool open = false;
    std::vector<std::string> questions;
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const Outcome& o) {
    return std::string(o.open ? "stays open" : "closes") + " asking " + testing::PrintToString(o.questions);
}

// The selection of the main window's view, which a click into it changes.
std::vector<int32_t> Selection() {
    return {CurrentProject, CurrentBasePlate, CurrentSegment, CurrentLabel, CurrentMarking, SelectedTagCount};
}

// A project the windows are opened on: its device, and the element the operator picks in the
// catalogue where the device holds no support plate the program recognises (the simulated plotter
// holds the terminal-tag plate). The device decides which output dialog the print command opens.
struct Setting {
    std::string name;
    std::string deviceType;
    std::vector<std::string> path; // manufacturer and groups in the catalogue
    std::string element;
};

void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

// A window that only another window opens: the operator's steps in the window it opens from, and
// the settings (by name) where they open it; none: all.
struct Road {
    std::string from;
    std::string to;
    std::vector<std::string> on;
    std::function<void(QDialog&)> steps;
};

std::vector<Road> Roads();

// Shows the watcher every event of the application while it lives.
class EventWatch : public QObject {
public:
    explicit EventWatch(std::function<void(QObject*, QEvent*)> watcher) : watcher_(std::move(watcher)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        watcher_(receiver, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> watcher_;
};

class WindowWalkTest : public ::testing::TestWithParam<Setting> {
protected:
    static void SetUpTestSuite() {
        Program::Start();
        Shell::Install(std::make_unique<Shell::RecordingDesktopShell>());
    }
    static void TearDownTestSuite() {
        NVPlotCalls::ResetPlotter();
        Shell::Install(nullptr);
        Program::Stop();
    }
    void SetUp() override {
        ASSERT_NE(Program::window, nullptr) << "the main window did not open";
        main = qobject_cast<frmQuillenstrand*>(Program::window);
        ASSERT_NE(main, nullptr);
        const Setting& on = GetParam();
        if (made != on.name) {
            ResetProjectState();
            DeviceState.ChosenDeviceType = on.deviceType;
            const std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
                "frmElements",
                [&on](QDialog& dialog) { TestSupport::ChooseInCatalogue(dialog, on.path, on.element); },
                true));
            project::NewProject(false);
            made = on.name;
        }
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(Program::BoxTexts());
        ASSERT_EQ(CurrentProjectRecord().DeviceType, on.deviceType);
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
        saved = Projects;
        SelectFirstTag();
    }

    // The project as it was made, its first tag selected.
    void SelectFirstTag() {
        Projects = saved;
        LastProject = static_cast<int32_t>(Projects.size()) - 1;
        CurrentProject = 0;
        CurrentBasePlate = 0;
        project::InitViews();
        Program::SelectFirstTag();
        main->EnableMenuItems();
        QApplication::setActiveWindow(main);
        Settle();
    }

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    }

    // Runs the command as its first menu, context-menu, toolbar or tree item does; false when the
    // operator cannot reach it now (its items disabled).
    bool Run(const MainWindow::CommandRow& row) {
        for (std::string_view item : {row.menuItem, row.contextItem, row.toolbarKey, row.treeItem}) {
            if (item.empty())
                continue;
            const auto actions = main->findChildren<QAction*>(QString::fromUtf8(item.data(), item.size()));
            if (actions.isEmpty())
                continue;
            QAction* action = actions.front();
            if (!action->isEnabled())
                return false;
            action->trigger();
            return true;
        }
        MainWindow::RunCommand(*main, row);
        return true;
    }

    // Runs the command while the walker handles each window it opens. A window walked before is
    // left by its declared default, so that the command goes on to the windows behind it (the device
    // choice before the dialog of the device); the first window not walked yet is walked (its checks,
    // then Escape), or, for its second opening, closed by the close box. A window the command leaves
    // open (the marking editor, shown without waiting) is handled once the command has returned; one
    // still open after the time allowed is closed. Returns the windows walked.
    std::vector<std::string> Drive(const MainWindow::CommandRow& row, const std::string& closing) {
        std::vector<std::string> walked;
        // The windows met (a window that goes would be taken out of a pointer-ordered set under its
        // feet, so a list).
        std::vector<QPointer<QDialog>> handled;
        const auto met = [&handled](const QDialog* window) {
            return std::find(handled.begin(), handled.end(), window) != handled.end();
        };
        QPointer<QWidget> current;
        QElapsedTimer running;
        running.start();
        QTimer walker;
        walker.setInterval(10);
        walker.callOnTimeout([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!IsWalkable(*top) || !ShownWhole(*top) || Busy(*top) || Blocked(*top))
                    continue;
                const QPointer<QDialog> window = static_cast<QDialog*>(top);
                if (met(window)) {
                    if (current == nullptr && window != following && running.elapsed() > TimeAllowedMs)
                        CloseAnyway(window);
                    continue;
                }
                handled.emplace_back(window);
                if (current != nullptr) {
                    // Opened while a check ran: no key of the walk opens a window.
                    Problem(NameOf(*current), "a key opened " + NameOf(*window));
                    CloseAnyway(window);
                    return;
                }
                current = window;
                const std::string name = NameOf(*window);
                opened[std::string(row.handlerName)].insert(name);
                if (name == closing) {
                    closeBox[name] = CloseByCloseBox(*window);
                } else if (const Road* road = RoadFrom(name, closing); road != nullptr) {
                    Follow(*road, window);
                    current = nullptr;
                    return;
                } else if (escape.count(name) != 0) {
                    Accept(window);
                } else if (closing.empty()) {
                    escape[name] = Walk(*window);
                    walked.push_back(name);
                }
                CloseAnyway(window);
                current = nullptr;
                return; // the windows may have gone: look again at the next turn
            }
        });
        walker.start();
        const bool ran = Run(row);
        if (ran) {
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 150)
                QCoreApplication::processEvents();
        }
        walker.stop();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (IsWalkable(*top))
                CloseAnyway(static_cast<QDialog*>(top));
        Settle();
        return walked;
    }

    // The road the walk takes from a window walked before: the one to the window to be closed by the
    // close box, or one to a window not walked yet, each tried once.
    const Road* RoadFrom(const std::string& name, const std::string& closing) {
        if (escape.count(name) == 0)
            return nullptr;
        for (const Road& road : roads) {
            if (road.from != name || (!road.on.empty() && std::find(road.on.begin(), road.on.end(),
                                                                    GetParam().name) == road.on.end()))
                continue;
            if (!closing.empty()
                    ? road.to == closing
                    : escape.count(road.to) == 0 && tried.insert(road.from + ">" + road.to).second)
                return &road;
        }
        return nullptr;
    }

    // Takes the road once the walker has returned, so that the window it opens is walked while the
    // steps wait on it; the window of the road's start is closed after.
    void Follow(const Road& road, QPointer<QDialog> window) {
        following = window;
        QTimer::singleShot(0, window, [this, &road, window] {
            road.steps(*window);
            CloseAnyway(window);
            following = nullptr;
        });
    }

    // Leaves the window by its declared default; one without closes.
    static void Accept(QPointer<QDialog> window) {
        QPushButton* declared = WindowKeys::DeclaredDefault(*window);
        if (declared != nullptr && declared->isEnabled() && declared->isVisible())
            declared->click();
        Settle();
    }

    Outcome Walk(QDialog& window) {
        const std::string name = NameOf(window);
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        Settle();
        Prepare(window);
        CheckMnemonics(window, name);
        CheckAboveTheMainWindow(window, name);
        CheckEnter(window, name);
        CheckClicksIntoNumberBoxes(window, name);
        CheckOtherPages(window, name);
        CheckBoxOwner(window, name);
        const std::size_t asked = Program::dialogs->messageBox->Asked().size();
        const QPointer<QDialog> open(&window);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == &window ? focus : &window, Qt::Key_Escape);
        Settle();
        return {open != nullptr && open->isVisible(), QuestionsSince(asked)};
    }

    Outcome CloseByCloseBox(QDialog& window) {
        Prepare(window);
        const std::size_t asked = Program::dialogs->messageBox->Asked().size();
        const QPointer<QDialog> open(&window);
        window.close();
        Settle();
        return {open != nullptr && open->isVisible(), QuestionsSince(asked)};
    }

    static std::vector<std::string> QuestionsSince(std::size_t asked) {
        std::vector<std::string> texts = Program::BoxTexts();
        return {texts.begin() + static_cast<std::ptrdiff_t>(std::min(asked, texts.size())), texts.end()};
    }

    static void CloseAnyway(QPointer<QDialog> window) {
        if (window == nullptr || !window->isVisible())
            return;
        window->reject();
        Settle();
        if (window != nullptr && window->isVisible())
            window->hide();
    }

    void CheckMnemonics(const QDialog& window, const std::string& name) {
        for (const MnemonicKeys::SharedMnemonic& shared : MnemonicKeys::SharedMnemonics(window))
            Problem(name, shared.key.toStdString() + " is taken by " + shared.texts.join(", ").toStdString());
    }

    // The window belongs to the main window (stays above it), which takes no click while it is open.
    void CheckAboveTheMainWindow(QDialog& window, const std::string& name) {
        const QWindow* handle = window.windowHandle();
        const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
        while (owner != nullptr && owner != main->windowHandle())
            owner = owner->transientParent();
        if (owner == nullptr)
            Problem(name, "does not belong to the main window");
        // The presses that reach the main window's controls, counted as they arrive: what the window
        // itself still changes after its opening (a drawn preview, the marks) is no click taken.
        std::vector<std::string> reached;
        const EventWatch watch([this, &reached](QObject* receiver, QEvent* event) {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
                widget != nullptr && widget->window() == main && widget->isEnabled())
                reached.push_back(NameOf(*widget));
        });
        QWidget* surface = main->ClientArea();
        const QPoint at = surface->mapTo(main, QPoint(surface->width() * 3 / 4, surface->height() * 3 / 4));
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(main->windowHandle(), Qt::LeftButton, {}, at);
        Settle();
        if (!reached.empty())
            Problem(name, "the main window took a click: " + testing::PrintToString(reached));
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        Settle();
    }

    void CheckEnter(QDialog& window, const std::string& name) {
        QPushButton* declared = WindowKeys::DeclaredDefault(window);
        // The declared default may take Enter; it is kept from acting so that the walk goes on.
        const QSignalBlocker keepOpen(declared);
        std::vector<std::string> clicked;
        QObject pressed;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button != declared)
                QObject::connect(button, &QAbstractButton::clicked, &pressed,
                                 [&clicked, button] { clicked.push_back(NameOf(*button)); });
        std::vector<QPointer<QWidget>> targets;
        for (QLineEdit* box : window.findChildren<QLineEdit*>())
            targets.emplace_back(box);
        for (QRadioButton* option : window.findChildren<QRadioButton*>())
            targets.emplace_back(option);
        for (const QPointer<QWidget>& target : targets) {
            if (!window.isVisible())
                return;
            auto* box = qobject_cast<QLineEdit*>(target.data());
            if (target == nullptr || !target->isVisible() || !target->isEnabled() ||
                (box != nullptr && box->isReadOnly()) || target->focusPolicy() == Qt::NoFocus)
                continue;
            const Holdings before = HoldingsOf(window);
            target->setFocus(Qt::TabFocusReason);
            Settle();
            if (!target->hasFocus())
                continue; // a box that refused its entry keeps the focus
            const std::string where = name + "." + NameOf(*target);
            QTest::keyClick(target, Qt::Key_Return);
            Settle();
            if (!clicked.empty())
                Problem(where, "Enter pressed " + testing::PrintToString(clicked));
            clicked.clear();
            if (const Holdings after = HoldingsOf(window); after != before)
                Problem(where, "Enter changed " + Describe(before) + " into " + Describe(after));
        }
    }

    void CheckClicksIntoNumberBoxes(QDialog& window, const std::string& name) {
        for (const QPointer<NumberBox> box : window.findChildren<NumberBox*>()) {
            if (!window.isVisible())
                return;
            if (box == nullptr || !box->isVisible() || !box->isEnabled() || box->text().isEmpty())
                continue;
            // A click into the box that has the focus places the cursor, as in every line edit.
            if (box->hasFocus()) {
                box->clearFocus();
                Settle();
            }
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            Settle();
            const std::string where = name + "." + NameOf(*box);
            if (!box->hasFocus())
                Problem(where, "a click does not give it the focus");
            else if (box->selectedText() != box->text())
                Problem(where, "a click selects \"" + box->selectedText().toStdString() + "\" of \"" +
                                   box->text().toStdString() + "\"");
        }
    }

    // The pages of the window's tabs behind the one shown, each tried as that one: Enter and the clicks
    // into its number boxes. The page shown at the opening is shown again.
    void CheckOtherPages(QDialog& window, const std::string& name) {
        const auto show = [](QTabWidget& tabs, int page) {
            QTabBar* bar = tabs.tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            Settle();
        };
        for (const QPointer<QTabWidget> tabs : window.findChildren<QTabWidget*>()) {
            if (tabs == nullptr || !tabs->isVisible())
                continue;
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count() && tabs != nullptr && window.isVisible(); ++page) {
                if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                    continue;
                show(*tabs, page);
                if (tabs == nullptr || tabs->currentIndex() != page)
                    continue; // the window keeps its page
                const std::string where = name + "." + NameOf(*tabs) + " page " + std::to_string(page);
                CheckEnter(window, where);
                CheckClicksIntoNumberBoxes(window, where);
            }
            if (tabs != nullptr && window.isVisible() && tabs->currentIndex() != shown)
                show(*tabs, shown);
        }
    }

    // A box raised while the window is open, with the program's Qt boxes.
    void CheckBoxOwner(QDialog& window, const std::string& name) {
        const Dialogs::ScriptedDialogs& scripted = *Program::dialogs;
        Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(), scripted.fileDialog,
                          scripted.colorDialog, scripted.printerDialog});
        QPointer<QWidget> owner;
        const QWindow* transient = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            owner = box->parentWidget();
            transient = box->windowHandle() != nullptr ? box->windowHandle()->transientParent() : nullptr;
            box->accept();
        });
        Dialogs::MessageBox().Show({"Norvane", "walk", 0, {}});
        Dialogs::Install(
            {scripted.messageBox, scripted.fileDialog, scripted.colorDialog, scripted.printerDialog});
        // A window that blocks no other (the marking editor's preview) is part of the modal window
        // it belongs to, which owns the box.
        QWidget* expected = &window;
        if (window.windowModality() == Qt::NonModal && window.parentWidget() != nullptr &&
            window.parentWidget()->window()->windowModality() != Qt::NonModal)
            expected = window.parentWidget()->window();
        if (owner != expected || transient != expected->windowHandle())
            Problem(name,
                    "a message box belongs to " + (owner != nullptr ? NameOf(*owner) : std::string("none")));
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        Settle();
    }

    static inline std::string made; // the setting whose project is open
    const std::vector<Road> roads = Roads();
    std::set<std::string> tried; // "from>to"
    QPointer<QDialog> following; // the window whose road is taken
    frmQuillenstrand* main = nullptr;
    std::vector<ProjectRecord> saved;
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> opened; // command -> windows
    std::map<std::string, Outcome> escape;
    std::map<std::string, Outcome> closeBox;
};

TEST_P(WindowWalkTest, EveryWindowTheCommandsOpenAnswersEnterEscapeClicksAndBoxesAlike) {
    for (const MainWindow::CommandRow& row : MainWindow::Commands()) {
        if (row.handler == MainWindow::Handlers::Quit)
            continue; // it ends the program the walk runs in
        // Each round reaches the windows behind those walked before.
        for (int round = 0; round < MaxRounds; ++round) {
            SelectFirstTag();
            const std::vector<std::string> walked = Drive(row, "");
            for (const std::string& name : walked) {
                SelectFirstTag();
                Drive(row, name);
            }
            if (walked.empty())
                break;
        }
    }
    SelectFirstTag();

    std::set<std::string> walked;
    for (const auto& [command, windows] : opened)
        walked.insert(windows.begin(), windows.end());
    std::cout << "walked " << testing::PrintToString(opened) << "\n";
    EXPECT_FALSE(walked.empty());
    for (const Road& road : roads)
        if (walked.count(road.from) != 0 && walked.count(road.to) == 0 &&
            (road.on.empty() || std::find(road.on.begin(), road.on.end(), GetParam().name) != road.on.end()))
            Problem(road.from, "the steps to " + road.to + " opened nothing");
    for (const auto& [name, byEscape] : escape) {
        const auto byCloseBox = closeBox.find(name);
        if (byCloseBox == closeBox.end())
            continue;
        if (byEscape != byCloseBox->second)
            Problem(name, "Escape " + Describe(byEscape) + ", the close box " + Describe(byCloseBox->second));
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The marking editor opened on the selected tag blocks the main window: a click into the drawing
// area changes no selection, and Apply writes the typed text into the tag the editor was opened on.
TEST_P(WindowWalkTest, TheMarkingEditorKeepsTheMainWindowFromChangingItsTags) {
    // The windows the walk closed are gone, as they are once the program's own event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::size_t boxes = Program::dialogs->messageBox->Asked().size();
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    Settle();
    const std::vector<int32_t> opened = Selection();
    // Held as a QPointer: Apply closes the editor, which deletes itself.
    QPointer<QDialog> editor;
    for (QDialog* window : main->findChildren<QDialog*>("frmMarking"))
        if (window->isVisible())
            editor = window;
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    ASSERT_TRUE(editor->isVisible());
    QWidget* surface = main->ClientArea();
    for (const QPoint at : {QPoint(surface->width() * 3 / 4, surface->height() * 3 / 4),
                            QPoint(surface->width() / 2, surface->height() / 3)}) {
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, surface->mapTo(main, at));
        Settle();
    }
    EXPECT_EQ(Selection(), opened) << "the main window took a click";
    auto* text = editor->findChild<QLineEdit*>("txtSingle0");
    ASSERT_NE(text, nullptr);
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    text->setFocus();
    QTest::keyClicks(text, "Z1");
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    Settle();
    const LabelRecord& label = Projects.at(static_cast<std::size_t>(opened[0]))
                                   .BasePlates.at(static_cast<std::size_t>(opened[1]))
                                   .Segments.at(static_cast<std::size_t>(opened[2]))
                                   .Labels.at(static_cast<std::size_t>(opened[3]));
    EXPECT_EQ(label.Markings.at(static_cast<std::size_t>(opened[4])).Lines[0], "Z1");
    EXPECT_EQ(QuestionsSince(boxes), std::vector<std::string>{});
    if (editor != nullptr && editor->isVisible())
        editor->reject();
    Settle();
}

// The steps that open the windows no command opens itself.
std::vector<Road> Roads() {
    const auto click = [](QDialog& window, const char* name) {
        if (auto* button = window.findChild<QAbstractButton*>(name); button != nullptr && button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        Settle();
    };
    const auto type = [](QDialog& window, const char* name, const char* text) {
        if (auto* box = window.findChild<QLineEdit*>(name); box != nullptr && box->isEnabled()) {
            // As the operator comes into it by Tab (the box that has the focus holds it selected).
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
            Settle();
        }
    };
    // A new element named in the list, on its kind of plate.
    const auto newElement = [click](QDialog& window, const char* kind) {
        static int made = 0;
        click(window, "cmdNew");
        for (QLineEdit* editor : window.findChild<QWidget*>("lstUserElements")->findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                editor->selectAll();
                QTest::keyClicks(editor, QString("Walk %1").arg(++made));
                QTest::keyClick(editor, Qt::Key_Return);
            }
        Settle();
        click(window, "optSelectBasePlateType");
        click(window, kind);
    };
    return {
        // The drillings editor of a new element's one tag group, stored first.
        {"frmElementDesigner",
         "frmDrillings",
         {"Plotter"},
         [click, type, newElement](QDialog& window) {
             newElement(window, "optSelectBasePlateType");
             click(window, "optSingleGroup");
             for (const auto& [box, text] :
                  {std::pair{"txtParameter0", "10"}, std::pair{"txtParameter1", "5"},
                   std::pair{"txtParameter4", "5"}, std::pair{"txtParameter5", "5"}})
                 type(window, box, text);
             click(window, "cmdApplyTags");
             click(window, "cmdDrillingsAndFrames");
         }},
        // An element placed from the catalogue that carries a message shows it.
        {"frmElements",
         "frmElementInfo",
         {"Plotter"},
         [](QDialog& window) {
             TestSupport::ChooseInCatalogue(window, {"Tamsin Wire", "Wire markers"}, "TW alternate 8");
         }},
        // A text file imported into the marking editor's texts.
        {"frmMarking",
         "frmImport",
         {"Plotter"},
         [click](QDialog& window) {
             const std::filesystem::path file = Program::folder / "texts.txt";
             std::ofstream(file) << "A1\tB1\nA2\tB2\n";
             Program::dialogs->fileDialog->Then(file.string());
             click(window, "cmdImportFromFile");
         }},
        {"frmSupportPlates", "rptSupportPlates", {}, [click](QDialog& window) { click(window, "btnPrint"); }},
    };
}

INSTANTIATE_TEST_SUITE_P(
    On, WindowWalkTest,
    ::testing::Values(
        Setting{"Plotter", "Plotter A3", {}, ""},
        Setting{
            "Engraver", "Engraver A4", {"Orvalo Marking", "Plates", "Engraved"}, "OM drilled plate 50x20"},
        Setting{"Printer", "Printer A4", {"Brindle Labels", "Sheets", "Strips"}, "BL strip sheet 8"}),
    [](const ::testing::TestParamInfo<Setting>& info) { return info.param.name; });

} // namespace
