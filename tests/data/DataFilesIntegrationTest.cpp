// The data files the build made: all five open through the start-up procedures, and the release 5.0
// user file comes up to the schema of the current template.

#include "data/DBUpdate.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseConnections.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "tests/platform/db/ScratchDb.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The folder is fixed when the tests are compiled. The files in it are shared by the tests, so
// nothing may write to them.
const fs::path BinDir = NORVANE_BIN_DIR;

// Table name -> its column names, of the file open on the connection.
std::map<std::string, std::set<std::string>> Columns(const Db::Connection& con) {
    // Sets drop the column order, so a column the update adds at the end of a table equals the
    // same column placed earlier in the template.
    std::map<std::string, std::set<std::string>> columns;
    // SQLite's internal tables, whose names start with sqlite, depend on how a file was used and
    // are left out of the comparison.
    const Db::Rowset tables =
        con.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    for (std::size_t t = 0; t < tables.RecordCount(); ++t) {
        const std::string table = tables[t][0].Text();
        const Db::Rowset info = con.Query("SELECT name FROM pragma_table_info(?)", {table});
        for (std::size_t c = 0; c < info.RecordCount(); ++c)
            columns[table].insert(info[c][0].Text());
    }
    return columns;
}

// Points the machine settings at the built files in place, except for the user file: that one is a
// copy of the 5.0 fixture in a scratch folder, because the update writes to it.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = std::make_unique<Registry::MachineSettingsMemory>();
        const char* key = "SOFTWARE\\norvane";
        settings->Set(key, "conDatabase", (BinDir / "Norvane.mdb").string());
        settings->Set(key, "conDevices", (BinDir / "Devices.mdb").string());
        settings->Set(key, "conLanguage", (BinDir / "Language.mdb").string());
        settings->Set(key, "conManufacturer", (BinDir / "Manufacturer.mdb").string());
        // A bare file name, unlike the full paths above; it is looked up in UserDataFolder, which
        // is set below.
        settings->Set(key, "conUser", "User.mdb");
        Registry::Install(std::move(settings));
        fs::copy_file(NORVANE_USER_FIXTURE_5_0_0000, scratch.Path() / "User.mdb");
        UserDataFolder = scratch.Path().string();
    }
    void TearDown() override {
        // The connections are globals, so they are closed before the scratch folder goes and
        // before the next test opens them on other files.
        for (Db::Connection* con : {&conDatabase, &conDevices, &conLanguage, &conManufacturer, &conUser})
            con->Close();
        Registry::Install(nullptr);
        UserDataFolder.clear();
    }

    TestDb::ScratchFolder scratch;
    Dialogs::ScriptedDialogs dialogs;
};

TEST_F(DataFilesTest, TheFiveFilesOpenAndAreSound) {
    DatabaseConnections::OpenConnectionLanguage();
    DatabaseConnections::OpenConnectionDevices();
    DatabaseConnections::OpenConnectionManufacturer();
    DatabaseConnections::OpenConnectionDatabase();
    DatabaseConnections::OpenConnectionUser();
    for (const Db::Connection* con : {&conDatabase, &conDevices, &conLanguage, &conManufacturer, &conUser}) {
        // SQLite answers this check with a single row "ok" when it finds no damage, and the
        // foreign key check below with one row for each violation.
        EXPECT_EQ(con->Query("PRAGMA integrity_check").At(0, 0).Text(), "ok") << con->File();
        EXPECT_TRUE(con->Query("PRAGMA foreign_key_check").Empty()) << con->File();
    }
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(DataFilesTest, TheOldUserFileComesUpToTheTemplatesSchema) {
    DatabaseConnections::OpenConnectionUser();
    // Read before the update, which replaces IsCircular by FrameType. Both queries sort by
    // LabelName, so row i here and row i afterwards are the same label.
    const Db::Rowset before = conUser.Query("SELECT LabelName, IsCircular FROM Labels ORDER BY LabelName");
    // The test proves nothing unless the fixture still starts at the old version, so it stops here
    // otherwise.
    ASSERT_EQ(Database::GetStringValue(conUser, "DBUpdate", "Version"), "5.0.0000");

    DBUpdate::UpdateDatabase();

    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
    EXPECT_EQ(Database::GetStringValue(conUser, "DBUpdate", "Version"), DBUpdate::CurrentVersion);
    EXPECT_TRUE(Database::GetBooleanValue(conUser, "Options", "Option06"));
    // The Boolean reader accepts the value as true; this line also fixes the stored form, which is
    // -1 and not 1.
    EXPECT_EQ(Database::GetLongValue(conUser, "Options", "Option06"), -1);
    const Db::Rowset after = conUser.Query("SELECT LabelName, FrameType FROM Labels ORDER BY LabelName");
    // Equal counts are required before the loop uses one index for both rowsets.
    ASSERT_EQ(after.RecordCount(), before.RecordCount());
    // Any IsCircular other than 0 counts as round: 1 and -1 both call for a FrameType of -1, and 0
    // stays 0.
    for (std::size_t i = 0; i < after.RecordCount(); ++i)
        EXPECT_EQ(after[i]["FrameType"].Integer(), before[i]["IsCircular"].Integer() != 0 ? -1 : 0)
            << after[i]["LabelName"].Text();
    EXPECT_TRUE(conUser.Query("PRAGMA foreign_key_check").Empty());

    Db::Connection templateFile;
    templateFile.Open(BinDir / "User.mdb", Db::OpenMode::ReadOnly);
    // Compares table and column names; types, defaults and constraints are not covered.
    EXPECT_EQ(Columns(conUser), Columns(templateFile));
}

} // namespace

namespace {

// A menu command's window is titled as the command names it, in every language of the built file:
// the menu text without its access key and its trailing dots.
TEST_F(DataFilesTest, TheHpglFileWindowIsTitledAsItsCommand) {
    DatabaseConnections::OpenConnectionLanguage();
    for (const char* table : {"English", "German"}) {
        // Gives an empty string when the table has no row for the key. The table name is joined
        // into the statement because SQL cannot bind it, and it comes from the fixed list above.
        const auto caption = [&](const char* key) {
            const Db::Rowset rows =
                conLanguage.Query("SELECT Caption FROM " + std::string(table) + " WHERE Control = ?", {key});
            return rows.Empty() ? std::string() : rows.At(0, 0).Text();
        };
        std::string command = caption("mnuHPGLFileAccess");
        std::erase(command, '&');
        // Takes off each trailing dot, so a caption like "&Open..." ends as "Open". An empty
        // string does not end with a dot, so pop_back is not reached on one.
        while (command.ends_with('.'))
            command.pop_back();
        // Without this check two absent captions would both be empty and pass as equal.
        EXPECT_FALSE(command.empty()) << table;
        EXPECT_EQ(caption("frmHPGLFileAccess"), command) << table;
    }
}

} // namespace
