// The toolbars' pictures as the operator meets them through the program's main window and wiring, on
// the data files the build ships: a project placed from the catalogue, its tags highlighted and the
// marking editor opened on them. Every button shown does something and shows a picture of its own,
// and a command on both format toolbars shows one picture on both. With NORVANE_SCREENSHOTS set the
// three toolbars are saved there.

#include "data/CollectionsLookups.h"
#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/WindowNeighbours.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "startup/StartupWiring.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/TestApplication.h"
#include "tests/startup/ShippedDataFiles.h"
#include "tests/support/WhenModalOpens.h"
#include "tests/support/WindowChecks.h"
#include "view/Highlighting.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The buttons that show a sign of what they set ("B", "90", the reading direction), fitted to their
// toolbar's size; every other button of the format toolbars shows a picture.
const std::set<std::string> Signs{"btnBold",     "btnItalic",    "btnUnderline",
                                  "btnAngle000", "btnAngle090",  "btnAngle180",
                                  "btnAngle270", "btnClockwise", "btnAnticlockwise"};

// The buttons the toolbar shows, by key, with their pictures at the toolbar's size.
std::map<std::string, QImage> ShownPictures(const QToolBar& toolbar) {
    std::map<std::string, QImage> pictures;
    const QSize size = toolbar.iconSize();
    for (const QAction* action : toolbar.actions()) {
        if (action->isSeparator() || !action->isVisible() || action->icon().isNull())
            continue;
        pictures[action->objectName().toStdString()] =
            action->icon().pixmap(size, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    return pictures;
}

// The pairs of buttons of the toolbar that show the same picture.
std::vector<std::string> SamePictures(const QToolBar& toolbar) {
    std::vector<std::string> same;
    const std::map<std::string, QImage> pictures = ShownPictures(toolbar);
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            if (a->second == b->second)
                same.push_back(a->first + " = " + b->first);
    return same;
}

class ToolbarPicturesWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureApplication();
        files = OpenShippedDataFiles();
        const std::filesystem::path bin = NORVANE_BIN_DIR;
        conManufacturer.Open(bin / "Manufacturer.mdb", Db::OpenMode::ReadOnly);
        Collections::LoadManufacturers();
        conManufacturer.Close();
        // The lists start-up loads, which the editor fills its lists from.
        Collections::LoadPlotterFonts();
        Collections::LoadPrinterFonts();
        Collections::LoadFontHeights();
        Collections::LoadPensAndTools();
        Collections::LoadRanges();
        DeviceTypeListForTest({"Plotter A3", "Printer A4"});
        services = std::make_shared<ProgramServices>();
        ModelNeighbours::Install(services);
        StartupWiring::InstallMainWindowNeighbours();
        window = std::make_unique<frmQuillenstrand>();
        services->AttachMainWindow(window.get());
        // As large as both toolbars show whole.
        window->resize(1400, 800);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        Program::SetZoomFromDrawingArea(window->Metrics());
    }
    void TearDown() override {
        for (QWidget* editor : QApplication::topLevelWidgets())
            if (editor->objectName() == "frmMarking" && editor->isVisible())
                editor->close();
        QApplication::processEvents();
        window.reset();
        MainWindow::Install({});
        files.reset();
        LanguageTable.clear();
        ModelTest::TearDown();
    }
    void Trigger(QAction* action) {
        ASSERT_TRUE(action != nullptr && action->isEnabled())
            << (action ? action->objectName().toStdString() : "");
        action->trigger();
        QApplication::processEvents();
    }
    QToolBar& Toolbar(const QWidget& owner, const char* name) const {
        auto* toolbar = owner.findChild<QToolBar*>(name);
        EXPECT_NE(toolbar, nullptr) << name;
        return *toolbar;
    }
    static QWidget* Editor() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "frmMarking" && widget->isVisible())
                return widget;
        return nullptr;
    }

    std::unique_ptr<TemporaryDataFiles> files;
    std::shared_ptr<ProgramServices> services;
    std::unique_ptr<frmQuillenstrand> window;
};

TEST_F(ToolbarPicturesWindowTest, EveryButtonShownActsAndShowsAPictureOfItsOwnOnEveryToolbar) {
    TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Tags"},
                                       "KT 10x5 tag");
    });
    DeviceState.ChosenDeviceType = "Plotter A3";
    Trigger(window->ToolbarAction("btnNew"));
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());

    const QToolBar& application = Toolbar(*window, "tlbApplicationToolbar");
    for (const QAction* button : application.actions()) {
        if (button->isSeparator() || !button->isVisible())
            continue;
        const std::string key = button->objectName().toStdString();
        EXPECT_NE(MainWindow::FindToolbarCommand(key), nullptr) << key << " is shown but does nothing";
    }
    EXPECT_EQ(SamePictures(application), std::vector<std::string>{});
    const QToolBar& format = Toolbar(*window, "tlbFormToolbar");
    EXPECT_EQ(SamePictures(format), std::vector<std::string>{});

    // The first tag highlighted, as a click on it does, and the editor opened on it.
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    Highlighting::Highlight(true);
    window->EnableMenuItems();
    Trigger(window->MenuBarAction("mnuNewMarking"));
    QWidget* editor = Editor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(BoxTexts());
    const QToolBar& editorFormat = Toolbar(*editor, "tlbFormToolbar");
    EXPECT_EQ(SamePictures(editorFormat), std::vector<std::string>{});
    // A command of both format toolbars shows one picture on both, at the editor's size.
    const QSize size = editorFormat.iconSize();
    int compared = 0;
    for (const QAction* button : editorFormat.actions()) {
        const std::string key = button->objectName().toStdString();
        const QAction* twin =
            window->findChild<QToolBar*>("tlbFormToolbar")->findChild<QAction*>(button->objectName());
        if (button->icon().isNull() || twin == nullptr || Signs.contains(key))
            continue;
        ++compared;
        EXPECT_TRUE(button->icon().pixmap(size).toImage() == twin->icon().pixmap(size).toImage())
            << key << " shows another picture on the editor's toolbar";
    }
    EXPECT_GE(compared, 5) << "the alignments, saving as the default and the reset";
    for (const auto& [owner, name, file] : {std::tuple<QWidget*, const char*, const char*>{
                                                window.get(), "tlbApplicationToolbar", "application-toolbar"},
                                            {window.get(), "tlbFormToolbar", "format-toolbar"},
                                            {editor, "tlbFormToolbar", "editor-format-toolbar"}})
        if (qEnvironmentVariableIsSet("NORVANE_SCREENSHOTS"))
            TestSupport::SaveScreenshot(Toolbar(*owner, name), file);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// The editor's format toolbar names its buttons as the main window's does. While the editor is open
// the main window indexes its items anew (a window list grows); its menu state then reaches its own
// buttons only, before and after the editor has gone.
TEST_F(ToolbarPicturesWindowTest, TheMainWindowsMenuStateLeavesTheEditorsButtonsAlone) {
    TestSupport::WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Tags"},
                                       "KT 10x5 tag");
    });
    DeviceState.ChosenDeviceType = "Plotter A3";
    Trigger(window->ToolbarAction("btnNew"));
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    Highlighting::Highlight(true);
    window->EnableMenuItems();
    Trigger(window->MenuBarAction("mnuNewMarking"));
    QWidget* editor = Editor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(BoxTexts());
    const auto enabled = [](const QToolBar& toolbar) {
        std::map<std::string, bool> states;
        for (const QAction* button : toolbar.actions())
            if (!button->objectName().isEmpty())
                states[button->objectName().toStdString()] = button->isEnabled();
        return states;
    };
    QPointer<QToolBar> editorFormat = &Toolbar(*editor, "tlbFormToolbar");
    const std::map<std::string, bool> editorStates = enabled(*editorFormat);

    window->AddMenuItem(Visu::ViewHost::Menu::Projects);
    Highlighting::ResetHighlighting();
    window->EnableMenuItems();
    ASSERT_NE(enabled(Toolbar(*window, "tlbFormToolbar")), editorStates)
        << "nothing is highlighted: the main window's format buttons are set otherwise";
    EXPECT_EQ(enabled(*editorFormat), editorStates) << "the main window's menu state reached the editor";

    editor->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editorFormat.isNull()) << "the editor is deleted once closed";
    window->EnableMenuItems();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

} // namespace
