#include "shellwidgets/ColorsWindows.h"
#include "shell/ProgramGlobals.h"

#include "tests/shell/TestApplication.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class ColorsWindowsTest : public testing::Test {
protected:
    ColorsWindowsTest() { EnsureApplication(); }

    static QWidget* Child(QWidget& parent, const char* name) {
        auto* child = new QGroupBox(&parent);
        child->setObjectName(name);
        return child;
    }
    static QColor Background(const QWidget& widget) {
        return widget.palette().color(widget.backgroundRole());
    }
};

TEST_F(ColorsWindowsTest, FramesTakeTheColourWhereTheWindowKeepsItsOwn) {
    ColorSettings.FormBackground = Colors::Rgb(255, 255, 255);
    QWidget window;
    window.setObjectName("frmDrillings");
    QWidget* frame = Child(window, "fraZoom");
    QWidget* other = Child(window, "fraOther");
    const QColor designed = Background(window);
    Colors::ApplyBackColors(&window);
    EXPECT_EQ(Background(*frame), QColor(Qt::white));
    EXPECT_TRUE(frame->autoFillBackground());
    EXPECT_FALSE(other->autoFillBackground());
    EXPECT_EQ(Background(window), designed);
    EXPECT_FALSE(window.autoFillBackground());
}

TEST_F(ColorsWindowsTest, WindowsOfTheTableAndOthers) {
    ColorSettings.FormBackground = Colors::Rgb(0, 0, 255);
    QWidget marking;
    marking.setObjectName("frmMarking");
    auto* check = new QCheckBox(&marking);
    check->setObjectName("chkSymbolFontsOnly");
    Colors::ApplyBackColors(&marking);
    EXPECT_EQ(Background(marking), QColor(Qt::blue));
    EXPECT_EQ(Background(*check), QColor(Qt::blue));

    QWidget userElements;
    userElements.setObjectName("frmUserElements");
    Colors::ApplyBackColors(&userElements);
    EXPECT_FALSE(userElements.autoFillBackground());
}

TEST_F(ColorsWindowsTest, GridsTakeTheColourOutsideTheirCellsOnly) {
    ColorSettings.FormBackground = Colors::Rgb(0, 0, 255);
    QWidget import;
    import.setObjectName("frmImport");
    auto* grid = new QTableWidget(2, 2, &import);
    grid->setObjectName("fgdRawData");
    grid->setFrameShape(QFrame::NoFrame);
    grid->resize(400, 300);
    import.resize(400, 300);
    Colors::ApplyBackColors(&import);
    Colors::ApplyBackColors(&import);
    import.show();

    const QImage image = grid->grab().toImage();
    const QPoint origin = grid->viewport()->mapTo(grid, QPoint(0, 0));
    const QPoint insideCell =
        origin + QPoint(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(1) + 5);
    const QPoint outsideCells =
        origin + QPoint(grid->viewport()->width() - 5, grid->viewport()->height() - 5);
    ASSERT_GT(grid->viewport()->width(), grid->horizontalHeader()->length() + 10);
    ASSERT_GT(grid->viewport()->height(), grid->verticalHeader()->length() + 10);
    EXPECT_EQ(image.pixelColor(outsideCells), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(insideCell), grid->palette().color(QPalette::Base));
}

TEST_F(ColorsWindowsTest, ButtonFaceFollowsThePalette) {
    ColorSettings.FormBackground = Colors::kButtonFace;
    QWidget devices;
    devices.setObjectName("frmDevices");
    Colors::ApplyBackColors(&devices);
    EXPECT_EQ(devices.backgroundRole(), QPalette::Button);
    EXPECT_EQ(Colors::ToQColor(Colors::kButtonFace), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(Colors::ToQColor(Colors::Rgb(1, 2, 3)), QColor(1, 2, 3));
}

TEST_F(ColorsWindowsTest, IconFromAReadableFileOnly) {
    QTemporaryDir folder;
    QWidget window;
    Colors::ApplyIcon(&window, folder.filePath("Icon.ico").toStdString());
    EXPECT_TRUE(window.windowIcon().isNull());

    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.filePath("Icon.ico"), "ICO"));
    Colors::ApplyIcon(&window, folder.filePath("Icon.ico").toStdString());
    EXPECT_FALSE(window.windowIcon().isNull());
}

} // namespace
