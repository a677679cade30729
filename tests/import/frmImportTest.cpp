// The import dialog offscreen: a CSV file read with its starting separators, read again when one is
// changed, Done and Cancel, and the kinds of file it cannot read.

#include "import/frmImport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/Texts.h"
#include "tests/shell/TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kFixture = (std::filesystem::path(NORVANE_FIXTURES) / "import" / "tags.csv").string();

class frmImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        Others.Add("txtImportRows", "* rows");
    }
    MarkingEditorRules::EditGrid grid;
    Dialogs::ScriptedDialogs dialogs;
};

TEST_F(frmImportTest, DoneWritesTheRowsReadWithTheTickedSeparators) {
    frmImport dialog(grid);
    dialog.ImportFile(kFixture);
    auto* table = dialog.findChild<QTableWidget*>("fgdSelectedData");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("chkSemicolon")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("chkComma")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkTab")->isChecked());
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->item(1, 0)->text(), QString::fromUtf8("Gr\u00fc\u00dfe \"X\""));
    EXPECT_EQ(dialog.findChild<QLabel*>("sbrMessage")->text(), "3 rows");

    dialog.findChild<QCheckBox*>("chkSemicolon")->setChecked(false);
    EXPECT_EQ(table->item(0, 0)->text(), "A1;\"B;1\";C1") << "read again at the comma alone";
    dialog.findChild<QCheckBox*>("chkSemicolon")->setChecked(true);

    dialog.findChild<QPushButton*>("cmdDone")->click();
    EXPECT_FALSE(dialog.CancelImport());
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cell(1, 2), "B;1");
    EXPECT_EQ(grid.Cell(2, 1), "Gr\xFC\xDF"
                               "e \"X\"");
    EXPECT_EQ(grid.Cell(3, 1), "A3");
}

TEST_F(frmImportTest, CancelAndUnreadableFilesLeaveTheGrid) {
    {
        frmImport dialog(grid);
        dialog.ImportFile(kFixture);
        dialog.findChild<QPushButton*>("cmdCancel")->click();
        EXPECT_TRUE(dialog.CancelImport());
    }
    {
        frmImport dialog(grid);
        dialog.ImportFile("/nonexistent/tags.csv");
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdDone")->isEnabled());
    }
    EXPECT_TRUE(frmImport::Run("/data/tags.xlsx", grid));
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1u);
    EXPECT_EQ(grid.Rows(), 2);
}

} // namespace
