/*
 * Tests how a program name loses its version, then runs the update search and the probe against a
 * scripted FTP client. The search trims the name, looks up its directory in the catalogue, writes
 * the log and only then connects. The tests make it fail at different steps and check what it
 * leaves behind in UpdateState, in the log and in the client's session counts.
 */
#include "runtime/WinInet.h"
#include "data/DataState.h"
#include "runtime/RuntimeState.h"

#include "platform/error/AppError.h"
#include "platform/ftp/ScriptedFtp.h"
#include "tests/runtime/WinInetTestFixture.h"

namespace {

TEST(WinInetExeName, TrimsTheVersionOffTheProgramName) {
    // The version is cut off together with all the spaces before it, as the entry with two spaces
    // shows. Text after the number, as in 5.2 beta, means that nothing is cut.
    const std::pair<const char*, const char*> cases[] = {
        {"Norvane 5.2.0055", "Norvane"},
        {"Norvane  5", "Norvane"},
        {"Norvane", "Norvane"},
        {"norvane-tool", "norvane-tool"},
        {"Norvane 5.2 beta", "Norvane 5.2 beta"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(WinInet::ExeNameOf(file), name) << file;
    }
    // A name that ends in a digit with no space before it can't be split and throws instead of
    // being returned unchanged.
    EXPECT_THROW(WinInet::ExeNameOf("norvane5"), AppError);
}

class WinInetScriptedTest : public WinInetTestFixture {
protected:
    // The account and password of the scripted server must equal those passed to ConfigureServer
    // at the end, or the logins in the tests would be refused.
    WinInetScriptedTest() {
        Ftp::ScriptedFtp::Server server;
        server.account = "updater";
        server.password = "Pw8chars";
        server.directories["/updates/norvane"] = {"norvane setup 5.2.0056.exe", "readme.txt",
                                                  "norvane setup 5.3.0001.exe"};
        auto client = std::make_unique<Ftp::ScriptedFtp>(server);
        // The plain pointer is taken before the move, because client is empty afterwards. It owns
        // nothing and must not be used once the destructor has called Install.
        ftp = client.get();
        Ftp::Install(std::move(client));
        ConfigureServer("updates.example.org", "updater", "Pw8chars");
    }
    ~WinInetScriptedTest() override { Ftp::Install(nullptr); }

    Ftp::ScriptedFtp* ftp = nullptr;
};

TEST_F(WinInetScriptedTest, ListsTheSetupFilesAndRecordsVersionAndRelease) {
    ASSERT_TRUE(WinInet::SearchSetupFiles("norvane"));
    EXPECT_EQ(UpdateState.ExeName, "norvane");
    EXPECT_EQ(UpdateState.DirectoryName, "/updates/norvane");
    // This is the version of the running program, not the highest one among the setup files, which
    // is 5.3.0001.
    EXPECT_EQ(UpdateState.Version, "5.2.0055");
    EXPECT_EQ(UpdateState.LastRelease, "2026-11-20");
    EXPECT_EQ(UpdateState.SetupFiles,
              (std::vector<std::string>{"norvane setup 5.2.0056.exe", "norvane setup 5.3.0001.exe"}));
    // The search must have closed its session by the time it returns.
    EXPECT_EQ(ftp->SessionsOpen(), 0);
    ASSERT_EQ(ftp->Reached().size(), 1U);
    // The configured host names no port, so the FTP default of 21 applies.
    EXPECT_EQ(ftp->Reached()[0].port, 21);
}

TEST_F(WinInetScriptedTest, NoUpdateDirectoryLeavesTheLogUntouched) {
    std::ofstream(LogFile()) << "previous check\n";
    // A leftover entry shows that the list is emptied even when the search ends early.
    UpdateState.SetupFiles = {"old.exe"};
    // UpdateInfo has no row for othertool, so the search stops before it opens the log or a
    // session, and the text of the previous check survives.
    EXPECT_FALSE(WinInet::SearchSetupFiles("othertool"));
    EXPECT_EQ(Log(), "previous check\n");
    EXPECT_TRUE(UpdateState.SetupFiles.empty());
    EXPECT_EQ(ftp->SessionsOpened(), 0);
}

TEST_F(WinInetScriptedTest, UntrimmableProgramNameFailsBeforeTheLog) {
    // ExeNameOf throws for this name. The search turns that into a plain false, with no log file,
    // no session and no message box.
    EXPECT_FALSE(WinInet::SearchSetupFiles("norvane5"));
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
    EXPECT_EQ(ftp->SessionsOpened(), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WinInetScriptedTest, MissingDirectoryOnTheServerIsLoggedAndFails) {
    // The fixture opened the catalogue read-only, so it is closed, changed through RunSql and
    // opened again.
    conDatabase.Close();
    TestDb::RunSql(folder.Path() / "Norvane.mdb", "UPDATE UpdateInfo SET DirectoryName = '/gone';");
    conDatabase.Open(folder.Path() / "Norvane.mdb", Db::OpenMode::ReadOnly);
    // The version is trimmed, which leaves Norvane in the log. The row is stored as norvane and is
    // still found, because its column compares without regard to case.
    EXPECT_FALSE(WinInet::SearchSetupFiles("Norvane 5.2.0055"));
    EXPECT_EQ(Log(), "Update directory for Norvane: /gone\n"
                     "\n"
                     "Initializing internet access ...\n"
                     "Connecting with FTP server updates.example.org...\n"
                     "Connected with FTP server updates.example.org\n"
                     "Reading root directory for user ***...\n"
                     "Changing directory to /gone...\n"
                     "550: No such file or directory.\n"
                     "Changing directory to /gone failed\n"
                     "Internet connection closed\n");
    // The failed change of directory comes after the login, so the session has to be closed on
    // this path too.
    EXPECT_EQ(ftp->SessionsOpen(), 0);
}

TEST_F(WinInetScriptedTest, HostWithoutAServerNameFailsTheConnection) {
    // With an empty host the log keeps the spaces on both sides of the name, hence the two spaces
    // before failed.
    ConfigureServer("", "updater", "Pw8chars");
    EXPECT_FALSE(WinInet::SearchSetupFiles("norvane"));
    EXPECT_EQ(Log(), "Update directory for norvane: /updates/norvane\n"
                     "\n"
                     "Initializing internet access ...\n"
                     "Connecting with FTP server ...\n"
                     "Connection with FTP server  failed\n");
    EXPECT_FALSE(WinInet::ProbeUpdateServer());
    // Neither the search nor the probe may get as far as contacting a server.
    EXPECT_TRUE(ftp->Reached().empty());
}

TEST_F(WinInetScriptedTest, ProbeUsesTheConfiguredPort) {
    // The part after the colon is the port, and the client must receive it apart from the host
    // name.
    ConfigureServer("127.0.0.1:2121", "updater", "Pw8chars");
    EXPECT_TRUE(WinInet::ProbeUpdateServer());
    ASSERT_EQ(ftp->Reached().size(), 1U);
    EXPECT_EQ(ftp->Reached()[0].host, "127.0.0.1");
    EXPECT_EQ(ftp->Reached()[0].port, 2121);
}

TEST(WinInetLastResponse, WritesCodeAndTextOrNothing) {
    // A scripted server without an account refuses the login below, which yields a known reply.
    Ftp::ScriptedFtp client({});
    auto session = client.OpenSession({});
    std::ostringstream log;
    // Before the first command there is no reply yet, so nothing may be written, not even an empty
    // line.
    WinInet::LogLastResponse(*session, log);
    EXPECT_EQ(log.str(), "");
    // The result of Connect is not needed; the call is there for the 530 reply it leaves in the
    // session.
    session->Connect({"host", 21}, {"someone", "wrong"});
    WinInet::LogLastResponse(*session, log);
    EXPECT_EQ(log.str(), "530: Authentication failed.\n");
}

} // namespace
