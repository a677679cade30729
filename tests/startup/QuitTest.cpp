// Quitting the program as the operator does, through its main window and start-up wiring on the
// simulated devices: five saved projects opened, a sixth made and changed, a click on a base plate of
// another project in the tree, then File > Quit, with a click on the tree while the save question
// waits. Each case is a program of its own (a program ends once): the ctest entries choose one.
// After Yes or No every project is closed after its question, the program ends and the recent-file
// list is stored, once; Cancel keeps the program and every project, and the next Quit ends it. The
// roads out besides Quit (the close box, the desktop logging out, the end of the event loop) store the
// same settings once.

#include "model/ProjectState.h"
#include "tests/startup/ProgramOperator.h"

#include <QDialog>

namespace {

using Operator = TestSupport::ProgramOperator;
using Program = TestSupport::SimulatedProgram;
using Answer = QMessageBox::StandardButton;

std::string InFolder(const std::string& name) {
    return (Program::folder / name).string();
}

class QuitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Operator::Start(); }
    static void TearDownTestSuite() { Operator::Stop(); }

    void SetUp() override {
        ASSERT_NE(Operator::main, nullptr) << "the main window did not open";
        window = Operator::main;
    }

    // Five saved projects open and a sixth, changed and never saved, current; then the operator
    // clicks base plate 1 of project 3 in the tree.
    void OpenSixProjects() {
        files = Operator::MakeSavedProjects(5);
        for (const std::string& file : files)
            Operator::Open(file);
        Operator::NewPlotterProject(false);
        ASSERT_EQ(Projects.size(), 6u) << testing::PrintToString(Operator::questions);
        ASSERT_NE(Projects[5].Modified, FlagFalse);
        Operator::Click(Explorer::BasePlateKey(2, 0));
        Operator::Settle();
        ASSERT_EQ(CurrentProject, 2);
        EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});
    }

    void ExpectEnded(const std::vector<std::string>& recentFiles) {
        Operator::ExpectEnded(window, recentFiles);
    }

    std::vector<std::string> files;
    QPointer<frmQuillenstrand> window;
};

class QuitAfterATreeClick : public QuitTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(QuitAfterATreeClick, ClosesEveryProjectAfterItsQuestionAndEndsOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenSixProjects());
    const auto before = Operator::KeptProjects();
    Program::dialogs->fileDialog->Then(InFolder("P6.mpr"));
    Operator::answers = {GetParam()};
    Operator::meanwhile = [] { Operator::Click(Explorer::BasePlateKey(1, 0)); };
    Operator::Choose("mnuQuit");
    Operator::meanwhile = nullptr;
    ASSERT_EQ(Operator::questions.size(), 1u) << testing::PrintToString(Operator::questions);
    EXPECT_NE(Operator::questions[0].find("\"Project 6\""), std::string::npos) << Operator::questions[0];
    EXPECT_GT(Pump::Handlers().HeldCount(), 0) << "the click while the question waited was held";

    if (GetParam() == QMessageBox::Cancel) {
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Operator::KeptProjects(), before);
        EXPECT_EQ(Operator::recentFilesSaved, 0);
        EXPECT_EQ(CurrentProject, 1) << "the click made while the question waited, made once it had returned";
        EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});
        // Cancelled once more without a click: the project asked about is the current one, in the
        // tree too.
        Operator::answers = {QMessageBox::Cancel};
        Operator::Choose("mnuQuit");
        EXPECT_EQ(CurrentProject, 5);
        EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});
        // The operator works on and quits again.
        Operator::Click(Explorer::BasePlateKey(4, 0));
        Operator::Settle();
        EXPECT_EQ(CurrentProject, 4);
        EXPECT_EQ(Operator::Disagreements(), std::vector<std::string>{});
        Operator::answers = {QMessageBox::No};
        Operator::Choose("mnuQuit");
        EXPECT_EQ(Operator::questions.size(), 3u);
    }
    if (GetParam() == QMessageBox::Yes) {
        EXPECT_TRUE(std::filesystem::exists(InFolder("P6.mpr")));
        ExpectEnded({InFolder("P6.mpr"), files[4], files[3], files[2], files[1]});
    } else {
        ExpectEnded({files[4], files[3], files[2], files[1], files[0]});
    }
}

INSTANTIATE_TEST_SUITE_P(Answered, QuitAfterATreeClick,
                         ::testing::Values(QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             return info.param == QMessageBox::No    ? std::string("No")
                                    : info.param == QMessageBox::Yes ? std::string("Yes")
                                                                     : std::string("Cancel");
                         });

// Two saved projects and a changed one; each road ends the program once, with the settings stored.
class EveryRoadOut : public QuitTest {
protected:
    void SetUp() override {
        QuitTest::SetUp();
        files = Operator::MakeSavedProjects(2);
        for (const std::string& file : files)
            Operator::Open(file);
        Operator::NewPlotterProject(false);
        ASSERT_EQ(Projects.size(), 3u);
    }
};

TEST_F(EveryRoadOut, TheCloseBox) {
    Operator::answers = {QMessageBox::No};
    EXPECT_TRUE(window->close());
    ExpectEnded({files[1], files[0], "", "", ""});
}

// The close box pressed while a command waits on its window: the exit comes once the command has
// returned, with its question.
TEST_F(EveryRoadOut, TheCloseBoxWhileACommandWaits) {
    bool closedMeanwhile = true;
    size_t keptMeanwhile = 0;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        closedMeanwhile = Operator::main->close();
        keptMeanwhile = Projects.size();
        if (about != nullptr)
            about->reject();
    });
    Operator::answers = {QMessageBox::No};
    Operator::Choose("mnuInfo");
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_EQ(keptMeanwhile, 3u);
    EXPECT_EQ(Operator::questions.size(), 1u);
    ExpectEnded({files[1], files[0], "", "", ""});
}

TEST_F(EveryRoadOut, TheDesktopLoggingOut) {
    // While a command waits on its window, the program keeps the session from ending.
    bool endedMeanwhile = true;
    QTimer::singleShot(0, [&endedMeanwhile] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        endedMeanwhile = Operator::main->EndSession();
        if (about != nullptr)
            about->reject();
    });
    Operator::Choose("mnuInfo");
    EXPECT_FALSE(endedMeanwhile);
    ASSERT_EQ(Projects.size(), 3u);
    EXPECT_EQ(Operator::recentFilesSaved, 0);

    Operator::answers = {QMessageBox::No};
    EXPECT_TRUE(window->EndSession());
    ExpectEnded({files[1], files[0], "", "", ""});
}

TEST_F(EveryRoadOut, TheEndOfTheEventLoop) {
    Operator::EndTheEventLoop();
    EXPECT_EQ(Operator::recentFilesSaved, 1);
    EXPECT_EQ(Operator::StoredRecentFiles(), (std::vector<std::string>{files[1], files[0], "", "", ""}));
    EXPECT_TRUE(Operator::questions.empty()) << "nothing to ask when the loop has ended";
}

} // namespace
