// The program's file dialog on the platform's widgets: the details list shows a file's size, type and
// date whole.

#include "platform/dialogs/CommonDialogsQt.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(FileDialogQt, TheDetailsColumnsShowTheirTextsWhole) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "norvane_file_dialog";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "drawing.plt") << std::string(132500, 'P');

    std::vector<std::string> clipped;
    bool seen = false;
    // The columns take their widths once the list has laid out its rows, which a busy machine may do
    // a few polls after the rows are there: the texts must be whole within a moment.
    QElapsedTimer shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        auto* details = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(details, nullptr);
        const QAbstractItemModel* model = details->model();
        const QModelIndex root = details->rootIndex();
        if (model->rowCount(root) == 0 || model->index(0, 1, root).data().toString().isEmpty())
            return;
        if (!seen)
            shown.start();
        seen = true;
        const QFontMetrics metrics(details->font());
        clipped.clear();
        for (int column = 1; column < 4; ++column) {
            const QString text = model->index(0, column, root).data().toString();
            if (details->header()->sectionSize(column) < metrics.horizontalAdvance(text) + 6)
                clipped.push_back(text.toStdString());
        }
        if (clipped.empty() || shown.elapsed() > 3000)
            dialog->reject();
    });
    poll.start(20);
    Dialogs::FileDialogRequest request;
    request.title = "Open file";
    request.folder = folder.string();
    request.filter = "HP-GL files (*.plt)";
    EXPECT_FALSE(Dialogs::FileDialogQt().Choose(request));
    EXPECT_TRUE(seen);
    EXPECT_EQ(clipped, std::vector<std::string>{});
    std::filesystem::remove_all(folder);
}

} // namespace
