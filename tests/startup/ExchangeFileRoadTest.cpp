// An element exchange file on the operator's road, with the texts the build ships: the export keeps
// the element's bare name, as proposed, and the import's file dialog shows that file as it opens,
// while it still offers the exchange files' own type.

#include "projectfiles/FileAccessExchange.h"
#include "tests/model/DataFileMaker.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/TestApplication.h"
#include "tests/startup/ShippedDataFiles.h"

#include <QFileDialog>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The patterns of one entry of a file dialog's filter: "Name (*.a *.b)" gives *.a and *.b.
QStringList Patterns(const QString& entry) {
    const qsizetype open = entry.lastIndexOf('(');
    const qsizetype close = entry.lastIndexOf(')');
    if (open < 0 || close < open)
        return {entry};
    return entry.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
}

bool Matches(const QStringList& patterns, const QString& fileName) {
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
        return QRegularExpression::fromWildcard(pattern).match(fileName).hasMatch();
    });
}

class ExchangeFileRoadTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureApplication();
        files = OpenShippedDataFiles();
        folder = DataFileMaker::MakeTemporaryFolder();
    }
    void TearDown() override {
        files.reset();
        LanguageTable.clear();
        std::filesystem::remove_all(folder);
        ModelTest::TearDown();
    }
    std::unique_ptr<TemporaryDataFiles> files;
    std::filesystem::path folder;
};

TEST_F(ExchangeFileRoadTest, AnExportedElementsBareNameIsShownByTheImportDialogAsItOpens) {
    const std::string element = "OM drilled plate 50x20";
    const std::filesystem::path file = folder / element;
    dialogs->fileDialog->Then(file.string());
    FileAccess::ExportByDialog(element, false);
    ASSERT_FALSE(dialogs->fileDialog->Asked().empty());
    EXPECT_EQ(dialogs->fileDialog->Asked().back().fileName, element) << "no extension proposed";
    ASSERT_TRUE(std::filesystem::exists(file)) << testing::PrintToString(BoxTexts());

    dialogs->fileDialog->Then(file.string());
    EXPECT_EQ(FileAccess::ImportByDialog(), element);
    const Dialogs::FileDialogRequest& import = dialogs->fileDialog->Asked().back();
    // The open dialog with that filter, as the operator first sees it.
    QFileDialog dialog;
    dialog.setNameFilter(QString::fromStdString(import.filter));
    EXPECT_TRUE(Matches(Patterns(dialog.selectedNameFilter()), QString::fromStdString(element)))
        << import.filter;
    const QStringList offered = dialog.nameFilters();
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const QString& entry) {
        return Patterns(entry) == QStringList{"*.exp"};
    })) << "the exchange files' own type";
}

} // namespace
