/*
 * Opens the program's five databases through the start-up procedures and checks which are writable
 * and how start-up ends when a setting or a file is of no use. SetUp prepares the files in a
 * scratch folder and a settings object in memory. A test adjusts those settings first and then
 * hands them over with Install, or installs others of its own, before it calls a procedure. A
 * procedure that cannot open its file shows one box and throws ProgramEnd, which the tests catch
 * in place of the program's end.
 */
#include "data/DatabaseConnections.h"

#include "data/DataState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/support/RandomBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

constexpr const char* Key = "SOFTWARE\\norvane";

class DatabaseConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The box titles checked below start with this text.
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        // Copies of the built shared files, which hold every table and column of their schemas.
        for (const char* name : {"Norvane.mdb", "Devices.mdb", "Language.mdb", "Manufacturer.mdb"})
            std::filesystem::copy_file(std::filesystem::path(NORVANE_BIN_DIR) / name, folder.Path() / name);
        // In the user file the tables need just to exist: with a lone Id column in each, it still
        // opens without a box.
        std::string userTables;
        for (const char* table :
             {"Elements", "Labels", "ElementLabels", "Markings", "Drillings", "Shapes", "Separators",
              "FixtureIDs", "DBUpdate", "Options", "MarkingDefaults", "DeviceSettings", "PrintSettings"})
            userTables += "CREATE TABLE " + std::string(table) + " (Id INTEGER);";
        TestDb::RunSql(folder.Path() / "User.mdb", userTables);
        // The text matches the start of an SQLite file up to its 16th byte, where the real header
        // has a zero byte and this one a question mark. The temporary stream closes the file at
        // the end of the statement.
        std::ofstream(folder.Path() / "Text.mdb")
            << "SQLite format 3? No, only a text file that looks like one.";
        settings = std::make_unique<Registry::MachineSettingsMemory>();
        Set("conDatabase", "Norvane.mdb");
        Set("conDevices", "Devices.mdb");
        Set("conLanguage", "Language.mdb");
        Set("conManufacturer", "Manufacturer.mdb");
        // Stored as a bare name, not through Set, since the user file is looked up in
        // UserDataFolder.
        settings->Set(Key, "conUser", "User.mdb");
        UserDataFolder = folder.Path().string();
    }
    void TearDown() override {
        // The global connections must release their files before the scratch folder is removed.
        for (Db::Connection* con : {&conDatabase, &conDevices, &conLanguage, &conManufacturer, &conUser})
            con->Close();
        // Takes the test's settings away again, so the next test cannot read them by accident.
        Registry::Install(nullptr);
        Others.Clear();
        UserDataFolder.clear();
    }
    // Stores the full path of a file in the scratch folder. It works on the settings member, so it
    // must be called before Install.
    void Set(const char* name, const std::string& file) {
        settings->Set(Key, name, (folder.Path() / file).string());
    }
    // Passes ownership to the registry. The settings member is null from then on, so a test makes
    // its changes first.
    void Install() { Registry::Install(std::move(settings)); }

    TestDb::ScratchFolder folder;
    // Owned here until Install hands it over; a test may replace it before that.
    std::unique_ptr<Registry::MachineSettingsMemory> settings;
    Dialogs::ScriptedDialogs dialogs;
};

TEST_F(DatabaseConnectionsTest, StartUpOpensAllFiveTheCatalogueReadOnlyWithoutTransfer) {
    Install();
    DatabaseConnections::OpenConnectionLanguage();
    DatabaseConnections::OpenConnectionDevices();
    DatabaseConnections::OpenConnectionManufacturer();
    DatabaseConnections::OpenConnectionDatabase();
    DatabaseConnections::OpenConnectionUser();
    for (const Db::Connection* con : {&conDatabase, &conDevices, &conLanguage, &conManufacturer})
        EXPECT_TRUE(con->IsReadOnly()) << con->File();
    // The user file is the one that must accept changes; the four shared files above stay
    // read-only.
    EXPECT_FALSE(conUser.IsReadOnly());
    // Shows that the bare name in the setting was joined to UserDataFolder.
    EXPECT_EQ(conUser.File(), folder.Path() / "User.mdb");
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());

    DatabaseConnections::CloseConnectionLanguage();
    // Closing a second time must do no harm, and the connection can be opened again afterwards.
    DatabaseConnections::CloseConnectionLanguage();
    EXPECT_FALSE(conLanguage.IsOpen());
    DatabaseConnections::OpenConnectionLanguage();
    EXPECT_TRUE(conLanguage.IsOpen());
}

TEST_F(DatabaseConnectionsTest, TransferOpensTheCatalogueForWriting) {
    settings->Set(Key, "Transfer", "1");
    Install();
    DatabaseConnections::OpenConnectionDatabase();
    EXPECT_FALSE(conDatabase.IsReadOnly());
    // Sets the column to its own value: this needs write access, yet leaves the data as it was.
    conDatabase.Execute("UPDATE Elements SET Use = Use");
}

// A value that is not a Boolean counts as not set: the catalogue opens read-only, and start-up goes on.
TEST_F(DatabaseConnectionsTest, AnUnreadableTransferValueOpensTheCatalogueReadOnly) {
    settings->Set(Key, "Transfer", "maybe");
    Install();
    DatabaseConnections::OpenConnectionDatabase();
    EXPECT_TRUE(conDatabase.IsOpen());
    EXPECT_TRUE(conDatabase.IsReadOnly());
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(DatabaseConnectionsTest, AMissingSettingIsNamedInABoxAndEndsStartUp) {
    // Replaces the filled settings by an object without values, so each of the five procedures
    // misses its own entry.
    settings = std::make_unique<Registry::MachineSettingsMemory>();
    Install();
    // Pairs each procedure with the setting it reads, so that the box and the reason can be
    // checked for the right name.
    const struct {
        void (*open)();
        const char* setting;
    } connections[] = {
        {DatabaseConnections::OpenConnectionDatabase, "conDatabase"},
        {DatabaseConnections::OpenConnectionDevices, "conDevices"},
        {DatabaseConnections::OpenConnectionLanguage, "conLanguage"},
        {DatabaseConnections::OpenConnectionManufacturer, "conManufacturer"},
        {DatabaseConnections::OpenConnectionUser, "conUser"},
    };
    for (const auto& connection : connections) {
        SCOPED_TRACE(connection.setting);
        const std::size_t before = dialogs.messageBox->Asked().size();
        // The exception is caught by hand because its exit code and reason are checked, not just
        // its type.
        try {
            connection.open();
            ADD_FAILURE() << "start-up goes on";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1);
            EXPECT_EQ(end.reason,
                      "the machine setting \"" + std::string(connection.setting) + "\" is missing");
        }
        const auto& asked = dialogs.messageBox->Asked();
        // Exactly one new box per procedure; stopping here also keeps back() from reading a box of
        // an earlier pass.
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_NE(asked.back().text.find("\"" + std::string(connection.setting) + "\""), std::string::npos)
            << asked.back().text;
        // The box also says where the settings come from, which for this object is the memory.
        EXPECT_NE(asked.back().text.find("the machine settings set up in memory"), std::string::npos)
            << asked.back().text;
    }
}

// A machine.ini that holds nothing of use (empty, or bytes of no settings file) is named in the box
// with the setting start-up needs from it.
TEST_F(DatabaseConnectionsTest, AnEmptyOrRandomMachineIniIsNamedWithTheMissingSetting) {
    const std::string random = TestSupport::RandomBytes(4096, 9);
    for (const std::string& bytes : {std::string(), random}) {
        const std::filesystem::path ini = folder.Path() / "machine.ini";
        // Binary mode keeps the bytes as they are, and truncation leaves nothing of the previous
        // pass. The temporary stream is closed before the settings object gets the path.
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << bytes;
        // A new object for each pass, so nothing taken from the earlier content can answer for
        // this one.
        Registry::Install(std::make_unique<Registry::MachineSettingsFile>(ini));
        const std::size_t before = dialogs.messageBox->Asked().size();
        EXPECT_THROW(DatabaseConnections::OpenConnectionLanguage(), ProgramEnd);
        const auto& asked = dialogs.messageBox->Asked();
        ASSERT_EQ(asked.size(), before + 1) << bytes.size();
        EXPECT_EQ(asked.back().title, "Error in DatabaseConnections.OpenConnectionLanguage");
        // The full path of the file must appear, so that the user can tell which file to mend.
        EXPECT_NE(asked.back().text.find(ini.string()), std::string::npos) << asked.back().text;
        EXPECT_NE(asked.back().text.find("\"conLanguage\""), std::string::npos) << asked.back().text;
    }
}

// One that cannot be read is named with its reason, once, and not as a file without the setting;
// the end of start-up names the setting.
TEST_F(DatabaseConnectionsTest, AMachineIniBeyondItsBoundIsNamedWithItsReason) {
    const std::filesystem::path ini = folder.Path() / "machine.ini";
    // One byte more than the limit, so the size alone is enough to have the file refused.
    std::ofstream(ini, std::ios::binary) << std::string(Registry::MaxMachineConfigBytes + 1, ';');
    Registry::Install(std::make_unique<Registry::MachineSettingsFile>(ini));
    try {
        DatabaseConnections::OpenConnectionLanguage();
        ADD_FAILURE() << "start-up goes on";
    } catch (const ProgramEnd& end) {
        // The reason differs from that of an absent setting, which reads "is missing": here nobody
        // can tell whether the file holds it.
        EXPECT_EQ(end.reason, "the machine setting \"conLanguage\" cannot be read");
    }
    const auto& asked = dialogs.messageBox->Asked();
    // The unreadable file is reported once; the missing value that follows from it must not bring
    // a second box.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(ini.string()), std::string::npos) << asked[0].text;
    EXPECT_NE(asked[0].text.find("more than the program reads"), std::string::npos) << asked[0].text;
    EXPECT_EQ(asked[0].text.find("holds no value"), std::string::npos) << asked[0].text;
}

TEST_F(DatabaseConnectionsTest, AFileThatCannotBeOpenedShowsTheErrorBoxAndEndsStartUp) {
    // One file does not exist, the other is the text file from SetUp. Both settings are valid, so
    // the failure comes from opening.
    Set("conDevices", "Missing.mdb");
    Set("conDatabase", "Text.mdb");
    Install();
    EXPECT_THROW(DatabaseConnections::OpenConnectionDevices(), ProgramEnd);
    EXPECT_THROW(DatabaseConnections::OpenConnectionDatabase(), ProgramEnd);
    // SQLite can create a file that it is asked to open, so this checks that a wrong path leaves
    // no empty database behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Missing.mdb"));
    const auto& asked = dialogs.messageBox->Asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Error in DatabaseConnections.OpenConnectionDevices");
    EXPECT_EQ(asked[1].title, "Error in DatabaseConnections.OpenConnectionDatabase");
    // These words come from SQLite's own message and show that the box passes the cause on.
    EXPECT_NE(asked[1].text.find("not a database"), std::string::npos) << asked[1].text;
}

} // namespace
