// The element designers opened as the program opens them: from the menu and from the user element
// library, through start-up's wiring; closing one opened from the library lists the library again.

#include "tests/designers/element/ElementDesignerWindowSupport.h"

#include "catalogue/UserLibrary.h"
#include "cataloguewidgets/frmUserElements.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "startup/DesignerNeighbours.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

class ElementDesignerWiringTest : public ElementDesignerWindowTest {
protected:
    void SetUp() override {
        ElementDesignerWindowTest::SetUp();
        StartupWiring::InstallDesignerNeighbours();
    }
    void TearDown() override {
        MainWindow::Install({});
        Catalogue::SetOpenDesigner(nullptr);
        ElementDesignerWindowTest::TearDown();
    }
    // Opens the designer of the kind as the menu (empty name) or the library does, and closes the
    // window the operator sees; returns its name.
    std::string OpenAndClose(int32_t kind, const std::string& elementName) {
        DesignerKind = kind;
        std::string shown;
        QTimer::singleShot(0, [&shown] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr)
                return;
            shown = window->objectName().toStdString();
            window->close();
        });
        MainWindow::Current().designer->OpenDesigner(elementName);
        return shown;
    }
    static bool Listed(const std::string& name) {
        const auto& list = frmUserElements::Instance().Rules().List();
        return std::any_of(list.begin(), list.end(),
                           [&](const Catalogue::ListItem& item) { return item.text == name; });
    }
};

TEST_F(ElementDesignerWiringTest, BothDesignersOpenFromTheMenuAndLeaveNoDesignProject) {
    for (const int32_t kind : {DesignerPlotterElement, DesignerEngraverElement}) {
        EXPECT_EQ(OpenAndClose(kind, ""), "frmElementDesigner") << kind;
        EXPECT_FALSE(DesignerOpen);
        EXPECT_TRUE(Projects.empty());
        EXPECT_EQ(CurrentProject, -1);
    }
}

TEST_F(ElementDesignerWiringTest, OnlyADesignerOpenedFromTheLibraryListsItAgain) {
    StoreElement("A", {"Plotter A3"}, "DIN A3 2fach", 48);
    frmUserElements::RefreshForm();
    ASSERT_TRUE(Listed("A"));
    StoreElement("B", {"Plotter A3"}, "DIN A3 2fach", 48);
    OpenAndClose(DesignerPlotterElement, "");
    EXPECT_FALSE(Listed("B")) << "the menu's designer leaves the library as it was";
    OpenAndClose(DesignerPlotterElement, "A");
    EXPECT_TRUE(Listed("B"));
}

TEST_F(ElementDesignerWiringTest, TheDesignerOpensAgainWhereTheOperatorLeftIt) {
    DesignerKind = DesignerPlotterElement;
    const auto openAt = [](const std::function<void(QWidget&)>& onShown) {
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            onShown(*window);
            window->close();
        });
        MainWindow::Current().designer->OpenDesigner("");
    };
    // Where the operator leaves it, the window whole on the screen as far as it fits there: the
    // designer is wider than the offscreen screen, whose left edge it keeps.
    const QPoint left(0, 30);
    openAt([&](QWidget& window) { window.move(left); });
    QPoint reopened;
    openAt([&](QWidget& window) { reopened = window.pos(); });
    EXPECT_EQ(reopened, left);
}

} // namespace
