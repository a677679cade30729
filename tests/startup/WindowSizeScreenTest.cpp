// The designers keep the size the operator meets them at, on a real X server with a window manager
// and the program's own texts: the endless designer opened on a stored element, the sheet designer
// showing its transfer controls.

#include "data/DataState.h"
#include "forms/WindowFit.h"
#include "forms/WindowShown.h"
#include "layouteditors/frmDrillings.h"
#include "platform/registry/MachineSettings.h"
#include "platform/registry/MachineSettingsFile.h"
#include "tests/startup/ScreenChecks.h"
#include "tests/startup/ScreenProgram.h"
#include "tests/support/WindowChecks.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace ScreenProgram;

// Runs the command and the steps in the modal window it waits on, once the window manager shows
// it; the window is closed by its close box after them.
bool InModal(const char* command, const std::function<void(QWidget&)>& steps) {
    bool opened = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || !ShownWhole(*window) || !SettledFrame(*window))
            return;
        watch.stop();
        opened = true;
        steps(*window);
        if (window->isVisible())
            window->close();
    });
    watch.start();
    main->findChild<QAction*>(command)->trigger();
    return opened;
}

template <class Control> Control* Named(QWidget& window, const char* name) {
    return window.findChild<Control*>(name);
}

void Press(QWidget& window, const char* name) {
    auto* button = Named<QPushButton>(window, name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest after " << name;
}

void Choose(QWidget& window, const char* element) {
    auto* list = Named<QTreeWidget>(window, "lstUserElements");
    const QList<QTreeWidgetItem*> found = list->findItems(element, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << element;
    list->setCurrentItem(found.front());
    ASSERT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest after " << element;
}

// The installation's machine settings with "Transfer" set, as a machine offering the transfer into the
// catalogue has them.
class TransferOffered : public Registry::MachineSettings {
public:
    std::optional<std::string> Read(std::string_view key, std::string_view valueName) const override {
        if (QString::fromUtf8(valueName.data(), static_cast<qsizetype>(valueName.size()))
                .compare("Transfer", Qt::CaseInsensitive) == 0)
            return "1";
        return file_.Read(key, valueName);
    }
    std::string Source() const override { return file_.Source(); }

private:
    Registry::MachineSettingsFile file_{Registry::LocateMachineConfig({})};
};

class WindowSizeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(main, nullptr);
        OpenProject(OnPlotter);
    }
    static void StoreStripElement(const std::string& name) {
        conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES (?, -1)", {name});
        conUser.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID)"
                        " VALUES ('Printer Endless', 'Endless', ?, 0)",
                        {name});
        const std::string label = name + "1\\" + name;
        conUser.Execute("INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                        " VDistance, Orientation, Rotation, Radius, FrameType)"
                        " VALUES (?, 'Strip', 1000000, 10000, 1, 1, 0, 0, 1, 0, 0, 0)",
                        {label});
        conUser.Execute(
            "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, 0, 0)",
            {name, label});
    }
};

TEST_F(WindowSizeScreenTest, TheEndlessDesignerOnAStoredStripOfAMetreShowsItsTabsAndBoxesWhole) {
    StoreStripElement("Band");
    ASSERT_TRUE(InModal("mnuEndlessDesigner", [](QWidget& window) {
        const int opened = window.width();
        SaveScreen("endless-list");
        Choose(window, "Band");
        Press(window, "cmdEdit");
        SettledFrame(window);
        SaveScreen("endless-strip");
        EXPECT_EQ(Named<QTabWidget>(window, "sstDesigner")->currentIndex(), 2);
        EXPECT_EQ(TestSupport::CutControls(window), std::vector<std::string>{});
        EXPECT_EQ(ScreenChecks::CutBoxes(window), std::vector<std::string>{});
        EXPECT_EQ(window.width(), opened);
        Press(window, "cmdBack");
        Press(window, "cmdNew");
        SaveScreen("endless-new");
        EXPECT_EQ(window.width(), opened);
    }));
    conUser.Execute("DELETE FROM Elements WHERE ElementName = 'Band'");
}

// An element of the longest name the designer takes (100 characters): every tab title of the
// endless designer stays in view, the name in the shown tab's title cut short with an ellipsis.
TEST_F(WindowSizeScreenTest, TheEndlessDesignerKeepsEveryTabInViewOnAnElementOfALongName) {
    const std::string name = "Strip " + std::string(94, 'W');
    StoreStripElement(name);
    ASSERT_TRUE(InModal("mnuEndlessDesigner", [&name](QWidget& window) {
        Choose(window, name.c_str());
        Press(window, "cmdEdit");
        SettledFrame(window);
        SaveScreen("endless-long-name");
        const QTabBar* bar = Named<QTabWidget>(window, "sstDesigner")->tabBar();
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (!bar->isTabVisible(tab))
                continue;
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab)))
                << "tab " << tab << " at " << bar->tabRect(tab).x() << " of a bar " << bar->width()
                << " wide";
        }
        EXPECT_TRUE(bar->tabText(bar->currentIndex()).contains(QChar(0x2026)))
            << bar->tabText(bar->currentIndex()).toStdString();
        Press(window, "cmdBack");
    }));
    conUser.Execute("DELETE FROM Elements WHERE ElementName = ?", {name});
}

// The standard-font dialogs are wide enough for their titles beside the title bar's buttons.
TEST_F(WindowSizeScreenTest, TheStandardFontDialogsShowTheirTitlesWhole) {
    for (const char* command : {"mnuStandardFont", "mnuStandardSymbolFont"})
        ASSERT_TRUE(InModal(command, [command](QWidget& window) {
            EXPECT_GE(window.width(), WindowFit::TitleBarWidth(window))
                << command << ": " << window.windowTitle().toStdString();
        }));
}

// A window manager held off by other work takes a window on late, and may then report the size the
// window's native window was made with, before the window took its own, ahead of the sizes asked for
// since: here the window manager is stopped at the standard-font dialog's showing and that report
// comes meanwhile, then the window manager goes on. The dialogs open at the size they open at
// otherwise, not shrunk to their smallest.
TEST_F(WindowSizeScreenTest, TheStandardFontDialogsKeepTheirSizeWhenTheWindowManagerReportsLate) {
    static bool late = false;
    static bool held = false;
    static const bool hooked = [] {
        Forms::OnEveryWindowShown(*QCoreApplication::instance(), [](QWidget& window) {
            const QWindow* handle = window.windowHandle();
            if (!late || window.objectName() != "frmStandardFont" || handle == nullptr)
                return;
            late = false;
            server->HoldWindowManager(true);
            held = true;
            xcb_configure_notify_event_t made{};
            made.response_type = XCB_CONFIGURE_NOTIFY;
            made.event = TestSupport::ScreenFacts::WindowOf(window);
            made.window = made.event;
            made.x = static_cast<int16_t>(handle->x());
            made.y = static_cast<int16_t>(handle->y());
            made.width = static_cast<uint16_t>(handle->width());
            made.height = static_cast<uint16_t>(handle->height());
            xcb_send_event(TestSupport::ScreenFacts::Connection(), 0, made.window,
                           XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&made));
            xcb_flush(TestSupport::ScreenFacts::Connection());
        });
        return true;
    }();
    ASSERT_TRUE(hooked);
    // The window manager goes on once the program's event loop has come to the report: a message sent
    // after it through the server has come.
    QTimer release;
    release.setInterval(20);
    uint32_t message = 0;
    QObject::connect(&release, &QTimer::timeout, [&message] {
        auto& messenger = TestSupport::ScreenFacts::Messenger::Of(*QCoreApplication::instance());
        if (held && message == 0)
            message = messenger.Send();
        if (!held || !messenger.Seen(message))
            return;
        held = false;
        message = 0;
        server->HoldWindowManager(false);
    });
    release.start();
    for (const char* command : {"mnuStandardFont", "mnuStandardSymbolFont"}) {
        QSize opened;
        ASSERT_TRUE(InModal(command, [&](QWidget& window) { opened = window.size(); }));
        late = true;
        ASSERT_TRUE(InModal(command, [&](QWidget& window) {
            EXPECT_EQ(window.size(), opened)
                << command << ": smallest " << window.minimumWidth() << "x" << window.minimumHeight();
        }));
        EXPECT_FALSE(late) << command << ": the dialog was not shown with the report";
    }
    server->HoldWindowManager(false);
}

// The endless designer is 7350 twips high whenever its transfer controls are hidden: before the
// transfer, and after each Cancel of it.
TEST_F(WindowSizeScreenTest, TheEndlessDesignerIsBackAtItsHeightAfterEachCancelOfTheTransfer) {
    StoreStripElement("Spool");
    Registry::Install(std::make_unique<TransferOffered>());
    ASSERT_TRUE(InModal("mnuEndlessDesigner", [](QWidget& window) {
        Choose(window, "Spool");
        EXPECT_EQ(window.height(), 7350 / 15) << "before the transfer";
        for (int round = 1; round <= 2; ++round) {
            Press(window, "cmdTransfer");
            ASSERT_TRUE(Named<QWidget>(window, "fraTransferData")->isVisible());
            EXPECT_EQ(window.height(), 8220 / 15) << "with the transfer controls, round " << round;
            Press(window, "cmdCancel");
            SettledFrame(window);
            EXPECT_EQ(window.height(), 7350 / 15) << "after Cancel, round " << round;
        }
    }));
    Registry::Install(nullptr);
    conUser.Execute("DELETE FROM Elements WHERE ElementName = 'Spool'");
}

TEST_F(WindowSizeScreenTest, TheSheetDesignerKeepsItsSizeWhenItsTransferControlsShow) {
    conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('Sheet', -1)");
    conUser.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID)"
                    " VALUES ('Printer A4', 'DIN A4 Sheet', 'Sheet', 0)");
    Registry::Install(std::make_unique<TransferOffered>());
    ASSERT_TRUE(InModal("mnuSheetDesigner", [](QWidget& window) {
        Choose(window, "Sheet");
        const QSize opened = window.size();
        Press(window, "cmdTransfer");
        SettledFrame(window);
        SaveScreen("sheet-transfer");
        ASSERT_TRUE(Named<QWidget>(window, "fraTransferData")->isVisible());
        EXPECT_EQ(window.size(), opened) << "with the transfer controls";
        EXPECT_EQ(TestSupport::CutControls(window), std::vector<std::string>{});
        Press(window, "cmdCancel");
        SettledFrame(window);
        EXPECT_EQ(window.size(), opened) << "after them";
    }));
    Registry::Install(nullptr);
    conUser.Execute("DELETE FROM Elements WHERE ElementName = 'Sheet'");
}

} // namespace

namespace {

// The drillings editor's frame stands whole on a screen 768 pixels high, at most 750 pixels high
// (its greatest height, 11250 twips), its scroll bar moving what the client area cannot show; on a
// screen with room it is no higher either.
TEST_F(WindowSizeScreenTest, TheDrillingsEditorsFrameIsAtMost750PixelsHighAndStandsOnTheScreen) {
    ScreenPanel panel;
    for (const QSize& size : {QSize(1366, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ASSERT_TRUE(panel.Leave(size));
        bool opened = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr || window->objectName() != "frmDrillings" || !ShownWhole(*window))
                return;
            watch.stop();
            opened = true;
            const std::optional<QRect> frame = SettledFrame(*window);
            ASSERT_TRUE(frame.has_value());
            SaveScreen("drillings-" + std::to_string(size.height()));
            EXPECT_TRUE(ScreenArea().contains(*frame)) << "down to " << frame->bottom();
            EXPECT_LE(frame->height(), 750);
            EXPECT_EQ(Named<QScrollBar>(*window, "scbVertical")->isVisible(),
                      window->height() < (10800 + LayoutEditors::SecondButtonRow) / 15);
            window->close();
        });
        watch.start();
        SelectFirstTag();
        LayoutEditors::OpenDrillings({"Screen\\Screen", 0, 50000, 20000, 0, 0});
        EXPECT_TRUE(opened);
    }
}

} // namespace
