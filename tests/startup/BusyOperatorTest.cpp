// An operator who keeps clicking while the program works, through its main window and start-up
// wiring on the simulated devices: projects open, new ones are made, the operator switches between
// them in the tree and the window lists, closes one, plots a base plate on the simulated plotter,
// runs a numbering series in the marking editor and quits, answering Cancel, then Yes and No. All the
// while a meddler clicks tree nodes, presses the arrow keys in the tree and chooses entries of the
// window lists whenever a handler or a pump runs. The program never starts a handler inside another
// (no pump starts inside a pump), ends normally, and after every step the tree, the view and the
// current project agree.

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "tests/startup/ProgramOperator.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include <random>

namespace {

using Operator = TestSupport::ProgramOperator;
using Program = TestSupport::SimulatedProgram;

// Clicks into the main window whenever the program is busy: a tree node, an arrow key in the tree,
// an entry of the window list or the base-plate list.
class Meddler {
public:
    Meddler() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Meddle(); });
    }
    void Start(bool withMenus) {
        withMenus_ = withMenus;
        timer_.start();
    }
    void Stop() { timer_.stop(); }

    int acts = 0;
    int insidePumps = 0;

private:
    void Meddle() {
        if (!Pump::Handlers().Busy() || Projects.empty() || Operator::main == nullptr)
            return;
        ++acts;
        insidePumps += Pump::Pumping() ? 1 : 0;
        const auto any = [this](size_t count) {
            return static_cast<int32_t>(std::uniform_int_distribution<size_t>(0, count - 1)(random_));
        };
        const int32_t project = any(Projects.size());
        // A project being made has no base plate yet.
        const size_t plates = Projects[static_cast<size_t>(project)].BasePlates.size();
        const int32_t plate = plates > 0 ? any(plates) : 0;
        switch (any(withMenus_ ? 4 : 2)) {
        case 0:
            if (plates > 0 &&
                Operator::main->ProjectTree().Tree().Find(Explorer::BasePlateKey(project, plate)) != nullptr)
                Operator::Click(Explorer::BasePlateKey(project, plate));
            break;
        case 1:
            QTest::keyClick(&Operator::Tree(), any(2) == 0 ? Qt::Key_Down : Qt::Key_Up);
            break;
        case 2:
            if (QAction* entry = Operator::main->MenuBarAction("mnuProjects", project);
                entry && entry->isVisible())
                entry->trigger();
            break;
        default:
            if (QAction* entry = Operator::main->MenuBarAction("mnuBasePlates", any(2));
                entry && entry->isVisible())
                entry->trigger();
            break;
        }
    }

    QTimer timer_;
    bool withMenus_ = true;
    std::mt19937 random_{95};
};

class BusyOperator : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Operator::Start(); }
    static void TearDownTestSuite() { Operator::Stop(); }

    // The step with the meddler at work, then a check that tree, view and model agree.
    void Step(const std::string& name, const std::function<void()>& step, bool withMenus = true) {
        meddler.Start(withMenus);
        step();
        meddler.Stop();
        // What the meddler's last clicks started may still be on its way on a busy machine.
        QElapsedTimer waited;
        waited.start();
        std::vector<std::string> found;
        do {
            Operator::Settle();
            found = Operator::Disagreements();
        } while (!found.empty() && waited.elapsed() < TestSupport::StateWithinMs);
        if (!Projects.empty()) {
            const QImage shown = static_cast<Gdi::ImageSurface&>(Operator::main->Surface()).Image();
            ModelNeighbours::Current().RefreshView();
            if (static_cast<Gdi::ImageSurface&>(Operator::main->Surface()).Image() != shown)
                found.push_back("the drawing is not that of the current base plate");
        }
        EXPECT_EQ(found, std::vector<std::string>{}) << "after " << name;
    }

    // Makes project p and its plate b current as the operator does, with a click in the tree. A busy
    // machine may take its time to hand the click on; a click lost never makes the project current.
    static void Choose(int32_t p, int32_t b = 0) {
        Operator::Click(Explorer::BasePlateKey(p, b));
        QElapsedTimer waited;
        waited.start();
        do
            Operator::Settle();
        while (CurrentProject != p && waited.elapsed() < TestSupport::StateWithinMs);
        ASSERT_EQ(CurrentProject, p);
    }

    // The marking editor on the first tag of the current base plate, in front.
    static QWidget* OpenMarkingEditor() {
        Program::SelectFirstTag();
        Operator::main->EnableMenuItems();
        Operator::Choose("mnuNewMarking");
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmMarking" && top->isVisible()) {
                QApplication::setActiveWindow(top);
                return top;
            }
        return nullptr;
    }

    Meddler meddler;
};

TEST_F(BusyOperator, ClicksWhileTheProgramWorksStartNoHandlerInsideAnotherAndChangeNothingUnderIt) {
    ASSERT_NE(Operator::main, nullptr) << "the main window did not open";
    QPointer<frmQuillenstrand> window(Operator::main);
    const std::vector<std::string> files = Operator::MakeSavedProjects(3);
    for (const std::string& file : files)
        Step("opening " + file, [&file] { Operator::Open(file); });
    Step("a project of the fixtures on the plotter", [] { Operator::NewPlotterProject(true); });
    Step("a project of an element from the catalogue", [] { Operator::NewPlotterProject(false); });
    ASSERT_EQ(Projects.size(), 5u);
    for (const auto& [p, b] : {std::pair{1, 0}, std::pair{4, 0}, std::pair{0, 0}, std::pair{3, 0}})
        Step("a click on plate " + std::to_string(b) + " of project " + std::to_string(p),
             [p = p, b = b] { Operator::Click(Explorer::BasePlateKey(p, b)); });
    for (int32_t p : {2, 4, 0})
        Step("project " + std::to_string(p) + " from the window list",
             [p] { Operator::Choose("mnuProjects", p); });

    Choose(1);
    Step("closing a saved project", [] { Operator::Choose("mnuCloseProject"); });
    ASSERT_EQ(Projects.size(), 4u);

    // A text typed into the first tag of the fixtures' plate in the marking editor, then the plot of
    // the plate on the simulated plotter.
    Choose(2);
    QPointer<QWidget> editor = OpenMarkingEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtSingle0"), "A1");
    editor->findChild<QPushButton*>("cmdApply")->click();
    Operator::Settle();
    ASSERT_TRUE(editor.isNull() || !editor->isVisible());
    QApplication::setActiveWindow(window);
    Step("a plot", [] { Operator::Choose("mnuPrintProject"); });
    EXPECT_TRUE(std::filesystem::exists(Program::folder / "try" / "received" / "plot-1.hpgl"))
        << "the plotter received no job";

    // A numbering series in the marking editor, the window in front while it runs.
    Choose(3);
    editor = OpenMarkingEditor();
    ASSERT_NE(editor, nullptr);
    editor->findChild<QCheckBox*>("chkSeries0")->click();
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtFrom1"), "1");
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtTo1"), "400");
    Step(
        "a series", [editor] { QTest::keyClick(editor->findChild<QLineEdit*>("txtTo1"), Qt::Key_Return); },
        false);
    EXPECT_EQ(editor->findChild<QTableView*>("fgdPreview")->model()->rowCount(), 401) << "the series' rows";
    editor->close();
    Operator::Settle();
    ASSERT_TRUE(editor.isNull() || !editor->isVisible());
    QApplication::setActiveWindow(window);

    // Quit, Cancel at the first question: nothing is closed. Then Yes, saving the never-saved
    // project, and No to the other changed one. The operator clicks the tree while each question waits.
    const auto before = Operator::KeptProjects();
    ASSERT_EQ(before.size(), 4u);
    Operator::meanwhile = [] { Operator::Click(Explorer::BasePlateKey(0, 0)); };
    Operator::answers = {QMessageBox::Cancel};
    Step("Quit, cancelled", [] { Operator::Choose("mnuQuit"); });
    EXPECT_EQ(Operator::KeptProjects(), before);
    EXPECT_EQ(Operator::recentFilesSaved, 0);
    const std::string saved = (Program::folder / "P4.mpr").string();
    Program::dialogs->fileDialog->Then(saved);
    Operator::answers = {QMessageBox::Yes, QMessageBox::No};
    meddler.Start(true);
    Operator::Choose("mnuQuit");
    meddler.Stop();
    EXPECT_EQ(Operator::questions.size(), 3u) << testing::PrintToString(Operator::questions);
    EXPECT_TRUE(std::filesystem::exists(saved));

    Operator::ExpectEnded(window, {saved, files[2], files[1], files[0], ""});

    // The meddler came while the program worked, also inside its pumps, and what came was held until
    // the handler had returned.
    EXPECT_GT(meddler.insidePumps, 0);
    EXPECT_GT(Pump::Handlers().HeldCount(), 0);
    RecordProperty("meddled", meddler.acts);
    RecordProperty("meddledInsidePumps", meddler.insidePumps);
    RecordProperty("held", Pump::Handlers().HeldCount());
    RecordProperty("pumps", Operator::pump->calls);
}

} // namespace
