// The strip layout editor opened the way the operator opens it: the main window's strip layout
// command through the program's wiring of the main window's interfaces, with the warning about a
// strip that holds texts answered first.

#include "catalogue/UserLibrary.h"
#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "printing/PrintingState.h"
#include "printing/SupportPlateFinder.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "startup/MainWindowNeighbours.h"
#include "tests/catalogue/StripLayoutTestSupport.h"
#include "tests/data/UserLibraryFixture.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Checks that the main window's strip layout command reaches the real editor through the installed
// wiring. SetUp loads captions and messages from the built language file, installs the neighbours
// and places one strip that already holds a text. The test runs the command twice, first declining
// the warning and then accepting it. The editor is modal and blocks the command, so
// WhenEditorOpens must be armed beforehand to read the fields and cancel from a timer. TearDown
// takes the global hooks and texts back out.
class StripLayoutWiringTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        EnsureWindowApplication();
        LanguageTable = "English";
        conLanguage.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Language.mdb", Db::OpenMode::ReadOnly);
        Collections::LoadCaptions();
        Collections::LoadMessageTexts();
        conLanguage.Close();
        StartupWiring::InstallMainWindowNeighbours();
        LabelRecord strip = StripWithSeparators(
            StripLabel("KT strip 61\\KT strip 6", 1, {FlagFalse, FlagFalse, 6000, 6000, 126000, 12000}),
            {10000, 20000});
        strip.HasMarkings = FlagTrue;
        // The text sits in the second marking, so the strip counts as filled and the command has
        // something to warn about.
        strip.Markings.resize(2);
        strip.Markings[1].Lines[0] = "X1";
        strip.Markings[1].Filled = FlagTrue;
        PlaceElement("KT strip 6", false, {strip});
    }
    void TearDown() override {
        // The installed hooks are process-wide, so they are emptied here or they would stay in
        // place for later tests.
        MainWindow::Install({});
        SupportPlates::ExportByDialog = nullptr;
        Catalogue::SetOpenDesigner(nullptr);
        ResetProjectState();
        Captions.Clear();
        UserLibraryTest::TearDown();
    }

    // Runs action on the strip layout editor once it is shown modally; closes it with Cancel after.
    static void WhenEditorOpens(std::function<void(QDialog&)> action) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (editor == nullptr || editor->objectName() != "frmStripLayout")
                return;
            // The timer stops before action runs, since events handled in there could fire it
            // again. deleteLater is used because the timer is still emitting the timeout that
            // called this lambda.
            timer->stop();
            timer->deleteLater();
            action(*editor);
            // Cancel ends the modal loop; without it the command that opened the editor would not
            // return.
            QTest::mouseClick(editor->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        timer->start();
    }

    QuietHost host;
};

TEST_F(StripLayoutWiringTest, TheMainWindowsCommandOpensTheEditorOnTheCurrentStripAfterTheWarning) {
    dialogs.messageBox->Then(Messages::IdCancel);
    MainWindow::Handlers::StripeLayout(host, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, MessageTexts.Text("msg055"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Cancel opens nothing";

    dialogs.messageBox->Then(Messages::IdOk);
    QStringList shown;
    WhenEditorOpens([&](QDialog& editor) {
        shown << editor.windowTitle() << editor.findChild<QLineEdit*>("txtWidth")->text()
              << editor.findChild<QLineEdit*>("txtHeight")->text()
              << editor.findChild<QListWidget*>("lstLabelCount")->item(0)->text();
    });
    MainWindow::Handlers::StripeLayout(host, 0);
    // The size is the difference of the strip's coordinates: 126000 - 6000 shows as 120.00 and
    // 12000 - 6000 as 6.00.
    EXPECT_EQ(shown,
              (QStringList{QString::fromStdString(Captions.Text("frmStripLayout")), "120.00", "6.00", "2"}));
    EXPECT_EQ(CurrentLabelRecord().Markings[1].Lines[0], "X1") << "Cancel changed nothing";
}

} // namespace
