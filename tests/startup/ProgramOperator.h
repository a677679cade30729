#pragma once
// The program through its own start-up on the simulated devices, with the shutdown of its wiring and
// Qt's message boxes, which wait in an event loop of their own as on the operator's desktop, and an
// operator who answers its windows: the device type of a new project, the fixtures question, the
// element in the catalogue, the note of the element, the save question of a changed project (from a
// script of answers), the plot dialog. Started once per test program: a program ends only once.

#include "data/ProjectRecords.h"
#include "mainwindow/Explorer.h"
#include "mainwindow/ExplorerKeys.h"
#include "mainwindow/ExplorerTree.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/ProjectState.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "platform/pump/HandlerGate.h"
#include "platform/pump/Pump.h"
#include "platform/pump/PumpQt.h"
#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "startup/StartupWiring.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WindowWatch.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace TestSupport {

// The program's pump, counting the pumps that start while another runs: a handler that pumps and
// was started by an event inside a pump.
class CountedPump : public Pump::EventPump {
public:
    void DoEvents(Pump::Purpose purpose) override {
        ++calls;
        if (++depth_ > 1)
            ++nested;
        qt_.DoEvents(purpose);
        --depth_;
    }
    Pump::Milliseconds Now() const override { return qt_.Now(); }
    void Sleep(Pump::Milliseconds duration) override { qt_.Sleep(duration); }

    int calls = 0;
    int nested = 0;

private:
    Pump::PumpQt qt_;
    int depth_ = 0;
};

// What the operator would lose of an open project.
struct KeptProject {
    std::string fileName;
    size_t plates;
    bool modified;
    bool operator==(const KeptProject&) const = default;
};

inline void PrintTo(const KeptProject& kept, std::ostream* out) {
    *out << kept.fileName << " (" << kept.plates << " plates" << (kept.modified ? ", changed)" : ")");
}

class ProgramOperator {
public:
    using Answer = QMessageBox::StandardButton;

    // Starts the program; the save questions are answered from answers.
    static void Start() {
        SimulatedProgram::Start();
        Program::ShutdownSteps shutdown = StartupWiring::Shutdown();
        shutdown.SaveRecentFiles = [save = shutdown.SaveRecentFiles] {
            ++recentFilesSaved;
            save();
        };
        Program::InstallShutdown(shutdown);
        auto counted = std::make_unique<CountedPump>();
        pump = counted.get();
        Pump::Install(std::move(counted));
        Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(), SimulatedProgram::dialogs->fileDialog,
                          SimulatedProgram::dialogs->colorDialog, SimulatedProgram::dialogs->printerDialog});
        main = qobject_cast<frmQuillenstrand*>(SimulatedProgram::window);
        watcher = new QTimer;
        watcher->setInterval(5);
        QObject::connect(watcher, &QTimer::timeout, [] { AnswerTheWindowInFront(); });
        watcher->start();
        if (main != nullptr) {
            main->SetChecked("mnuShowProjectExplorer", true);
            QApplication::setActiveWindow(main);
        }
    }

    // Ends what is left: a program still running is closed with the scripted boxes (Enter).
    static void Stop() {
        delete watcher;
        watcher = nullptr;
        Dialogs::Install({SimulatedProgram::dialogs->messageBox, SimulatedProgram::dialogs->fileDialog,
                          SimulatedProgram::dialogs->colorDialog, SimulatedProgram::dialogs->printerDialog});
        if (main == nullptr)
            SimulatedProgram::window = nullptr;
        SimulatedProgram::Stop();
        Pump::Install(nullptr);
        pump = nullptr;
    }

    // Lets the program work until its handlers have returned and what they held or put off has run:
    // turns of the event loop until two in a row find the gate free and no step of the program put
    // off to a timer.
    static void Settle() {
        QElapsedTimer waited;
        waited.start();
        for (int quiet = 0; quiet < 2;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            quiet = !Pump::Handlers().Busy() && TestSupport::DeferredSteps().empty() ? quiet + 1 : 0;
            if (quiet == 0 && waited.elapsed() > TestSupport::StateWithinMs) {
                ADD_FAILURE() << "the program is still at work " << TestSupport::StateWithinMs / 1000
                              << " s after the step: "
                              << (Pump::Handlers().Busy() ? "a handler or a pump runs"
                                                          : "a step put off to a timer has not run");
                return;
            }
        }
    }

    // An item of the menu bar, as a click on it.
    static void Choose(const char* item, int32_t index = -1) {
        QAction* action = main->MenuBarAction(item, index);
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        Settle();
    }

    static QTreeWidget& Tree() { return *main->findChild<QTreeWidget*>("trvProjects"); }

    // A click on the tree's node of the key, as the mouse gives it: the desktop makes the window
    // clicked into the active one (while no window in front keeps it from that), the tree takes the
    // focus.
    static void Click(const std::string& key, Qt::MouseButton button = Qt::LeftButton) {
        QTreeWidgetItem* node = main->ProjectTree().Tree().Find(key);
        ASSERT_NE(node, nullptr) << key;
        // A click on a disabled window (under the marking editor) activates nothing.
        if (QApplication::activeModalWidget() == nullptr && main->isEnabled())
            QApplication::setActiveWindow(main);
        Tree().scrollToItem(node);
        Tree().setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(Tree().viewport(), button, {}, Tree().visualItemRect(node).center());
    }

    // File > New project on the plotter: the fixtures on the device, or with No the element
    // "TW alternate 8" from the catalogue, whose note is confirmed.
    static void NewPlotterProject(bool fixtures) {
        fixturesAnswer = fixtures ? QMessageBox::Yes : QMessageBox::No;
        Choose("mnuNewProject");
    }

    // Saved projects P1.mpr ... Pn.mpr in the test's folder: one project saved under each name.
    static std::vector<std::string> MakeSavedProjects(int count) {
        std::vector<std::string> files;
        NewPlotterProject(false);
        for (int i = 1; i <= count; ++i) {
            files.push_back((SimulatedProgram::folder / ("P" + std::to_string(i) + ".mpr")).string());
            SimulatedProgram::dialogs->fileDialog->Then(files.back());
            Choose("mnuSaveProjectAs");
        }
        Choose("mnuCloseProject");
        return files;
    }

    static void Open(const std::string& file) {
        SimulatedProgram::dialogs->fileDialog->Then(file);
        Choose("mnuOpenProject");
    }

    // The recent files the settings hold, File1 to File5.
    static std::vector<std::string> StoredRecentFiles() {
        QSettings settings(
            QString::fromStdString(
                (SimulatedProgram::folder / "XDG_CONFIG_HOME" / "norvane" / "norvane.ini").string()),
            QSettings::IniFormat);
        std::vector<std::string> files;
        for (int i = 1; i <= 5; ++i)
            files.push_back(settings.value("Settings/File" + QString::number(i)).toString().toStdString());
        return files;
    }

    static std::vector<KeptProject> KeptProjects() {
        std::vector<KeptProject> kept;
        for (const ProjectRecord& project : Projects)
            kept.push_back({project.FileName, project.BasePlates.size(), project.Modified != FlagFalse});
        return kept;
    }

    // The program's end: the event loop turns a while and is left, as it is once the main window has
    // gone (or a ProgramEnd leaves it).
    static void EndTheEventLoop() {
        QTimer::singleShot(50, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QApplication::exec();
    }

    // The program has ended normally: the event loop left, no window, no project, the settings
    // stored once with the recent files given, and no pump started inside another.
    static void ExpectEnded(const QPointer<frmQuillenstrand>& window,
                            const std::vector<std::string>& recentFiles) {
        EndTheEventLoop();
        EXPECT_TRUE(window.isNull()) << "the main window is still there";
        EXPECT_TRUE(Projects.empty());
        EXPECT_EQ(recentFilesSaved, 1);
        EXPECT_EQ(StoredRecentFiles(), recentFiles);
        EXPECT_EQ(pump->nested, 0) << "pumps started inside pumps, of " << pump->calls;
        main = nullptr;
    }

    // The problems found where the tree, the view and the model disagree; empty when they agree.
    static std::vector<std::string> Disagreements() {
        std::vector<std::string> found;
        const auto problem = [&found](const std::string& what) { found.push_back(what); };
        Explorer::ProjectExplorer& explorer = main->ProjectTree();
        QTreeWidgetItem* root = explorer.Tree().Find(Explorer::kRootKey);
        if (root == nullptr)
            return {"no root node"};
        if (root->childCount() != static_cast<int>(Projects.size()))
            problem(std::to_string(root->childCount()) + " project nodes for " +
                    std::to_string(Projects.size()) + " projects");
        for (size_t p = 0; p < Projects.size(); ++p) {
            const std::string key = Explorer::ProjectKey(static_cast<int32_t>(p));
            QTreeWidgetItem* node = explorer.Tree().Find(key);
            if (node == nullptr) {
                problem("no node " + key);
                continue;
            }
            if (node->text(0) != explorer.ProjectText(Projects[p]))
                problem(key + " reads " + node->text(0).toStdString());
            if (node->childCount() != static_cast<int>(Projects[p].BasePlates.size()))
                problem(key + " has " + std::to_string(node->childCount()) + " plate nodes");
        }
        if (Projects.empty())
            return found;
        if (CurrentProject < 0 || static_cast<size_t>(CurrentProject) >= Projects.size())
            return {"current project " + std::to_string(CurrentProject) + " of " +
                    std::to_string(Projects.size())};
        const std::string current = Explorer::KeyedTree::KeyOf(*Tree().currentItem());
        const auto indices = Explorer::DecodeKey(current);
        // The root, pressed or reached by the keys, chooses the first plate of the first project and
        // stays the current node while that plate was current already.
        const bool rootChoice = current == Explorer::kRootKey && CurrentProject == 0 && CurrentBasePlate == 0;
        if (!rootChoice && (!indices || indices->project != CurrentProject ||
                            (indices->basePlate >= 0 && indices->basePlate != CurrentBasePlate)))
            problem("the tree's current node " + current + " for project " + std::to_string(CurrentProject) +
                    " plate " + std::to_string(CurrentBasePlate));
        const std::string caption = AppTitle + ": " + CurrentProjectRecord().FileName;
        if (main->windowTitle().toStdString() != caption)
            problem("the caption " + main->windowTitle().toStdString() + " for " + caption);
        if (!main->MenuBarAction("mnuProjects", CurrentProject)->isChecked())
            problem("the window list does not check project " + std::to_string(CurrentProject));
        if (!main->MenuBarAction("mnuBasePlates", CurrentBasePlate)->isChecked())
            problem("the plate list does not check plate " + std::to_string(CurrentBasePlate));
        return found;
    }

    // The main window while it is there.
    static inline QPointer<frmQuillenstrand> main;
    static inline CountedPump* pump = nullptr;
    static inline QTimer* watcher = nullptr;
    static inline int recentFilesSaved = 0;
    // The answers to the save questions, in turn; each question asked is noted in questions.
    static inline std::deque<Answer> answers;
    static inline std::vector<std::string> questions;
    // What the operator does while a save question waits, before answering it.
    static inline std::function<void()> meanwhile;
    static inline Answer fixturesAnswer = QMessageBox::No;

private:
    static void AnswerTheWindowInFront() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            AnswerBox(*box);
            return;
        }
        const QString name = modal->objectName();
        if (name == "frmDevices") {
            auto* devices = modal->findChild<QTreeWidget*>("trvDevices");
            for (QTreeWidgetItem* item :
                 devices->findItems("Plotter A3", Qt::MatchExactly | Qt::MatchRecursive))
                devices->setCurrentItem(item);
            modal->findChild<QPushButton*>("cmdOK")->click();
        } else if (name == "frmElements") {
            ChooseInCatalogue(*static_cast<QDialog*>(modal), {"Tamsin Wire", "Wire markers"},
                              "TW alternate 8");
        } else if (name == "frmElementInfo") {
            static_cast<QDialog*>(modal)->accept();
        } else if (name == "frmPlotProject") {
            // OK, and Continue on the page of the plot message, start the run: posted, so that the
            // boxes of the run are answered by this watcher, which does not run inside itself.
            for (const char* button : {"cmdContinue", "cmdOK"})
                if (auto* start = modal->findChild<QPushButton*>(button);
                    !OutputRunning && start->isVisible() && start->isEnabled()) {
                    QTimer::singleShot(0, start, [start] {
                        if (!OutputRunning && start->isVisible() && start->isEnabled())
                            start->click();
                    });
                    return;
                }
        }
    }

    static void AnswerBox(QMessageBox& box) {
        const std::string text = box.text().toStdString();
        Answer answer = QMessageBox::NoButton;
        if (text.find("fixtures") != std::string::npos) {
            answer = fixturesAnswer;
        } else if (text.find("has been changed") != std::string::npos && !answers.empty()) {
            questions.push_back(text);
            if (meanwhile)
                meanwhile();
            answer = answers.front();
            answers.pop_front();
        }
        if (QAbstractButton* button = box.button(answer))
            button->click();
        else if (QAbstractButton* escape = box.escapeButton())
            escape->click();
        // The desktop gives the window below the box its focus back once the box has gone, as
        // the program's next turn of events learns.
        if (main != nullptr)
            QTimer::singleShot(0, main, [] {
                if (QApplication::activeModalWidget() == nullptr && main->isEnabled())
                    QApplication::setActiveWindow(main);
            });
    }
};

} // namespace TestSupport
