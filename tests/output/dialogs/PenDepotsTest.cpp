// The pen depots dialog, offscreen, on a user file made from the schema and its seed: the mask read
// back with sqlite3's own reader.

#include "output/dialogs/frmPenDepots.h"

#include "data/DataState.h"
#include "shell/ProgramGlobals.h"
#include "tests/model/DataFileMaker.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/WindowApplication.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

// Each test starts with a null mask in Option13, clicks depot labels in the dialog and then reads
// the column through a separate sqlite3 connection. What it sees has therefore really reached the
// file and not just the program's own connection. Depots count from 0 in the code and from 1 on
// screen, and depot n stands for bit n of the mask.
class PenDepotsTest : public ShellFixture {
protected:
    PenDepotsTest() {
        EnsureWindowApplication();
        for (const char* key : {"cmdOK", "cmdCancel", "lblPenInfo"})
            Captions.Add(key, key);
        Captions.Add("lblP", "P");
        folder = DataFileMaker::MakeTemporaryFolder();
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {},
                                                 {NORVANE_SOURCE_DIR "/resources/sql/user_seed.sql"});
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        // Both lists are indexed by depot, so depot 1 has the pen "0.35" in red, which the colour
        // check relies on.
        PenList = {"0.25", "0.35", "0.5", "0.7", "1.0", "1.4"};
        PenColorList = {"Black", "Red", "Blue", "Green", "Brown", "Violet"};
        Store("NULL");
    }
    ~PenDepotsTest() override {
        conUser.Close();
        std::filesystem::remove_all(folder);
    }

    // Writes or reads Option13 beside the program's own connection.
    void Store(const std::string& value) const { Sql("UPDATE Options SET Option13 = " + value); }
    // quote tells the types apart: a null gives NULL, the number 15 gives 15, and a text would
    // come back in quotation marks.
    std::string Stored() const { return Sql("SELECT quote(Option13) FROM Options"); }
    std::string Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        std::string value;
        sqlite3_open((folder / "User.mdb").c_str(), &db);
        // The callback runs once per row and returns 0 to go on, so the last row wins; a statement
        // without rows, such as the UPDATE, leaves the text empty.
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
                return 0;
            },
            &value, nullptr);
        sqlite3_close(db);
        return value;
    }

    // The return type must be void because ASSERT_NE leaves the function with a plain return.
    // sendEvent delivers the press at once, so the effect can be checked right after the call.
    static void Click(frmPenDepots& dialog, int depot) {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblPen_%1").arg(depot));
        ASSERT_NE(label, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
    }
    static QPushButton* Button(frmPenDepots& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(name);
    }
    static QString PenColour(frmPenDepots& dialog, int depot) {
        return dialog.findChild<QLabel*>(QStringLiteral("lblPen_%1").arg(depot))->styleSheet();
    }

    std::filesystem::path folder;
};

TEST_F(PenDepotsTest, NoMaskShowsDepotsOneToFourAndOkStoresFifteen) {
    frmPenDepots dialog;
    EXPECT_EQ(dialog.findChild<QLabel*>("lblP_5")->text(), "P6");
    EXPECT_EQ(PenColour(dialog, 1), "color: #ff0000;");
    EXPECT_EQ(PenColour(dialog, 4), "color: #a0a0a0;") << "an unused depot in grey";
    EXPECT_TRUE(Button(dialog, "cmdOK")->isEnabled());
    Button(dialog, "cmdOK")->click();
    // Depots 0 to 3 are bits 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(Stored(), "15");
}

TEST_F(PenDepotsTest, OkFollowsTheFourDepotRule) {
    frmPenDepots dialog;
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize())
        << "fixed: the window manager draws no resize border under it";
    QApplication::setActiveWindow(&dialog);
    // Four depots are in use at the start, so this adds a fifth and locks OK; the click on depot 0
    // takes one out and brings back the four.
    Click(dialog, 4);
    EXPECT_FALSE(Button(dialog, "cmdOK")->isEnabled()) << "five depots";
    Click(dialog, 0);
    EXPECT_TRUE(Button(dialog, "cmdOK")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Button(dialog, "cmdOK"));
}

TEST_F(PenDepotsTest, DepotsTwoThreeFiveSixAreFiftyFourBothWays) {
    {
        frmPenDepots dialog;
        // From 0, 1, 2, 3 the clicks drop 0 and 3 and add 4 and 5. What remains is 1, 2, 4, 5, or
        // 2 + 4 + 16 + 32 = 54.
        Click(dialog, 0);
        Click(dialog, 3);
        Click(dialog, 4);
        Click(dialog, 5);
        Button(dialog, "cmdOK")->click();
    }
    EXPECT_EQ(Stored(), "54");
    // A second dialog, built after the first is gone, must get its depots from the stored mask.
    frmPenDepots again;
    for (int depot = 0; depot < 6; ++depot)
        EXPECT_EQ(PenColour(again, depot) == "color: #a0a0a0;", depot == 0 || depot == 3) << depot;
}

TEST_F(PenDepotsTest, CancelStoresNothing) {
    Store("54");
    frmPenDepots dialog;
    // Depot 1 goes out and depot 0 comes in, which makes four again with a mask of 53. The
    // selection is thus one that OK would take, and an unchanged 54 is due to Cancel alone.
    Click(dialog, 1);
    Click(dialog, 0);
    Button(dialog, "cmdCancel")->click();
    EXPECT_EQ(Stored(), "54");
}

} // namespace
