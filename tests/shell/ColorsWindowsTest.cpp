/*
 * Applies the configured background colour and an icon file to Qt windows and checks the result on
 * palettes, rendered pixels and icon sizes. Which widgets take the colour depends on their object
 * names, so bare widgets with those names are enough for the tests. ColorSettings.FormBackground
 * is global and is set before each call of ApplyBackColors. The icon tests feed the same files to
 * ApplyIcon and to ReadPicture.
 */
#include "shellwidgets/ColorsWindows.h"
#include "shell/ProgramGlobals.h"

#include "shell/PictureFiles.h"
#include "tests/shell/TestApplication.h"
#include "tests/support/FifoFile.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ColorsWindowsTest : public testing::Test {
protected:
    // Qt can't create a widget before an application object exists.
    ColorsWindowsTest() { EnsureApplication(); }

    // The parent owns the child and deletes it, so the returned pointer is valid only as long as
    // the parent lives.
    static QWidget* Child(QWidget& parent, const char* name) {
        auto* child = new QGroupBox(&parent);
        child->setObjectName(name);
        return child;
    }
    // Asks for the widget's own background role, because ApplyBackColors can switch that role, as
    // the button face test shows.
    static QColor Background(const QWidget& widget) {
        return widget.palette().color(widget.backgroundRole());
    }
};

TEST_F(ColorsWindowsTest, FramesTakeTheColourWhereTheWindowKeepsItsOwn) {
    ColorSettings.FormBackground = Colors::Rgb(255, 255, 255);
    QWidget window;
    window.setObjectName("frmDrillings");
    // Both children are of the same type, so the object name alone decides that the first is
    // coloured and the second is not.
    QWidget* frame = Child(window, "fraZoom");
    QWidget* other = Child(window, "fraOther");
    // Taken before the call, to compare with afterwards.
    const QColor designed = Background(window);
    Colors::ApplyBackColors(&window);
    EXPECT_EQ(Background(*frame), QColor(Qt::white));
    // A child widget does not paint its palette background by itself, so without this flag the new
    // colour would stay invisible.
    EXPECT_TRUE(frame->autoFillBackground());
    EXPECT_FALSE(other->autoFillBackground());
    EXPECT_EQ(Background(window), designed);
    EXPECT_FALSE(window.autoFillBackground());
}

TEST_F(ColorsWindowsTest, WindowsOfTheTableAndOthers) {
    ColorSettings.FormBackground = Colors::Rgb(0, 0, 255);
    QWidget marking;
    marking.setObjectName("frmMarking");
    // In this window the colour goes to the window itself and to the check box on it, which has
    // its own palette entry to set.
    auto* check = new QCheckBox(&marking);
    check->setObjectName("chkSymbolFontsOnly");
    Colors::ApplyBackColors(&marking);
    EXPECT_EQ(Background(marking), QColor(Qt::blue));
    EXPECT_EQ(Background(*check), QColor(Qt::blue));

    QWidget userElements;
    userElements.setObjectName("frmUserElements");
    Colors::ApplyBackColors(&userElements);
    // The same call leaves a window of this name alone.
    EXPECT_FALSE(userElements.autoFillBackground());
}

TEST_F(ColorsWindowsTest, GridsTakeTheColourOutsideTheirCellsOnly) {
    ColorSettings.FormBackground = Colors::Rgb(0, 0, 255);
    QWidget import;
    import.setObjectName("frmImport");
    auto* grid = new QTableWidget(2, 2, &import);
    grid->setObjectName("fgdRawData");
    grid->setFrameShape(QFrame::NoFrame);
    // Larger than two rows and two columns need, so that an empty area remains beside and below
    // the cells.
    grid->resize(400, 300);
    import.resize(400, 300);
    Colors::ApplyBackColors(&import);
    // The second call is deliberate: applying the colours again must give the same picture.
    Colors::ApplyBackColors(&import);
    import.show();

    const QImage image = grid->grab().toImage();
    // The grabbed image covers the whole grid with its headers, while cell positions count from
    // the viewport. Every point is therefore shifted by the viewport's origin.
    const QPoint origin = grid->viewport()->mapTo(grid, QPoint(0, 0));
    const QPoint insideCell =
        origin + QPoint(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(1) + 5);
    const QPoint outsideCells =
        origin + QPoint(grid->viewport()->width() - 5, grid->viewport()->height() - 5);
    // Checks that the outer point really lies outside the cells. It sits 5 pixels from the
    // viewport's edge, so a margin of more than 10 puts it at least 5 pixels past the last cell.
    ASSERT_GT(grid->viewport()->width(), grid->horizontalHeader()->length() + 10);
    ASSERT_GT(grid->viewport()->height(), grid->verticalHeader()->length() + 10);
    EXPECT_EQ(image.pixelColor(outsideCells), QColor(Qt::blue));
    // The cells keep the normal base colour of the palette.
    EXPECT_EQ(image.pixelColor(insideCell), grid->palette().color(QPalette::Base));
}

TEST_F(ColorsWindowsTest, ButtonFaceFollowsThePalette) {
    ColorSettings.FormBackground = Colors::kButtonFace;
    QWidget devices;
    devices.setObjectName("frmDevices");
    Colors::ApplyBackColors(&devices);
    // Button face is applied as a palette role and not as a fixed colour, so the window follows a
    // change of palette.
    EXPECT_EQ(devices.backgroundRole(), QPalette::Button);
    EXPECT_EQ(Colors::ToQColor(Colors::kButtonFace), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(Colors::ToQColor(Colors::Rgb(1, 2, 3)), QColor(1, 2, 3));
}

TEST_F(ColorsWindowsTest, IconFromAReadableFileOnly) {
    QTemporaryDir folder;
    QWidget window;
    // The file does not exist yet. The same window gets its icon once the file has been written.
    Colors::ApplyIcon(&window, folder.filePath("Icon.ico").toStdString());
    EXPECT_TRUE(window.windowIcon().isNull());

    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.filePath("Icon.ico"), "ICO"));
    Colors::ApplyIcon(&window, folder.filePath("Icon.ico").toStdString());
    EXPECT_FALSE(window.windowIcon().isNull());
}

// An icon is read as every outside file is: a FIFO is not waited for, and a folder, a file beyond
// the picture bound and one that holds no picture give no icon, and the window keeps none; an icon
// file of two sizes gives both.
TEST_F(ColorsWindowsTest, AnIconIsReadAsEveryOutsideFileWithEverySize) {
    QTemporaryDir temporary;
    const std::filesystem::path folder = temporary.path().toStdString();
    const TestSupport::FifoFile fifo(folder / "fifo.ico");
    std::filesystem::create_directory(folder / "folder.ico");
    std::ofstream(folder / "text.ico") << "no picture";
    // Two icon files of one size each, joined: the directory of both entries, then their pictures.
    QByteArray parts[2];
    // Makes a red icon of 16 by 16 and a blue one of 32 by 32, each a complete ICO file in memory.
    for (int k = 0; k < 2; ++k) {
        QBuffer buffer(&parts[k]);
        buffer.open(QIODevice::WriteOnly);
        QImage image(16 * (k + 1), 16 * (k + 1), QImage::Format_ARGB32);
        image.fill(k == 0 ? Qt::red : Qt::blue);
        ASSERT_TRUE(QImageWriter(&buffer, "ICO").write(image));
    }
    // An ICO file starts with a header of 6 bytes, followed by one entry of 16 bytes for each
    // picture.
    constexpr int kHeader = 6;
    constexpr int kEntry = 16;
    QByteArray icon = parts[0].left(kHeader);
    // Byte 4 is the low byte of the picture count, which was 1 in the copied header.
    icon[4] = 2;
    // The first picture starts behind the header and both entries, at 6 + 2 * 16 = 38. In its own
    // file it started at 22, so the copied offsets have to be rewritten.
    quint32 offset = kHeader + 2 * kEntry;
    for (const QByteArray& part : parts) {
        QByteArray entry = part.mid(kHeader, kEntry);
        // The last four bytes of an entry hold the offset of its picture, lowest byte first: 38 is
        // stored as 26 00 00 00 in hexadecimal.
        for (int b = 0; b < 4; ++b)
            entry[12 + b] = static_cast<char>((offset >> (8 * b)) & 0xFF);
        icon += entry;
        // Moves on by the size of the picture alone, which is the file without its 22 bytes of
        // header and entry.
        offset += static_cast<quint32>(part.size() - kHeader - kEntry);
    }
    // The pictures must follow in the order of their entries, or the offsets would point to the
    // wrong ones.
    for (const QByteArray& part : parts)
        icon += part.mid(kHeader + kEntry);
    // The temporary stream closes at the end of the statement, so the copy below finds the
    // complete file.
    std::ofstream(folder / "two.ico", std::ios::binary).write(icon.constData(), icon.size());
    // An icon as large as the bound and one byte more: its bytes never tell.
    std::filesystem::copy_file(folder / "two.ico", folder / "large.ico");
    // Growing the file keeps the valid icon at its start, so only its size can be the reason for
    // refusing it.
    std::filesystem::resize_file(folder / "large.ico", Pictures::MaxPictureFileBytes + 1);
    for (const char* name : {"fifo.ico", "folder.ico", "text.ico", "large.ico", "missing.ico"}) {
        SCOPED_TRACE(name);
        // A new window for each file, so no icon from another file can influence the check.
        QWidget window;
        Colors::ApplyIcon(&window, folder / name);
        EXPECT_TRUE(window.windowIcon().isNull());
        EXPECT_TRUE(Pictures::ReadPicture(folder / name).isNull());
    }
    // Checked after the loop, when both ApplyIcon and ReadPicture have tried the FIFO.
    EXPECT_EQ(fifo.Released(), 0) << "the FIFO was waited on";
    QWidget window;
    Colors::ApplyIcon(&window, folder / "two.ico");
    EXPECT_EQ(window.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // ReadPicture returns a single picture, the first in the file, while the icon offers both
    // sizes.
    EXPECT_EQ(Pictures::ReadPicture(folder / "two.ico").size(), QSize(16, 16));
}

} // namespace
