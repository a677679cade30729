/*
 * Runs the update search and the probe through the curl client against a server on the loopback
 * interface, and compares the found files and the log with the expected text. The server address
 * and login reach the search through the values that ConfigureServer stores, and the client
 * through Ftp::Install, so both must be in place before a search starts. The log texts shared by
 * several tests are built up in steps, and a test adds only its own ending.
 */
#include "runtime/RuntimeState.h"
#include "runtime/WinInet.h"

#include "platform/ftp/FtpCurl.h"

#include "tests/platform/ftp/LoopbackFtpServer.h"
#include "tests/runtime/WinInetTestFixture.h"

namespace {

using namespace std::chrono_literals;

class WinInetLoopbackTest : public WinInetTestFixture {
protected:
    // The member server is constructed before this body runs, so its host and certificate file can
    // be used here. The client gets that certificate file to check the server's TLS certificate
    // against.
    WinInetLoopbackTest() {
        ConfigureServer(server.Host(), LoopbackFtpServer::kAccount, LoopbackFtpServer::kPassword);
        Ftp::Install(std::make_unique<Ftp::FtpCurl>(server.CertificateFile()));
    }
    // A destructor's body runs before its members are destroyed, so the client is withdrawn while
    // the server still exists.
    ~WinInetLoopbackTest() override { Ftp::Install(nullptr); }

    // The part of the log that is the same whether or not the login then succeeds.
    std::string Opening() const {
        return "Update directory for norvane: /updates/norvane\n"
               "\n"
               "Initializing internet access ...\n"
               "Connecting with FTP server " +
               server.Host() + "...\n";
    }
    // The log line about the root directory shows *** where the account would stand, so the
    // expected text holds no account name.
    std::string UpToTheSearch() const {
        return Opening() + "Connected with FTP server " + server.Host() + "\n" +
               "Reading root directory for user ***...\n"
               "Changing directory to /updates/norvane...\n"
               "Directory changed to /updates/norvane\n"
               "Searching *.exe in directory /updates/norvane...\n";
    }

    LoopbackFtpServer server;
};

TEST_F(WinInetLoopbackTest, ThreeSetupFiles) {
    // The search filters by the .exe ending alone: notes.txt is dropped, but the setup file of
    // another program stays in the list.
    server.AddFiles("updates/norvane", {"norvane setup 5.2.0056 2026-12-01.exe", "notes.txt",
                                        "norvane setup 5.2.0057 2027-01-15.exe", "other setup 1.0.exe"});
    ASSERT_TRUE(WinInet::SearchSetupFiles("norvane"));
    EXPECT_EQ(UpdateState.SetupFiles,
              (std::vector<std::string>{"norvane setup 5.2.0056 2026-12-01.exe",
                                        "norvane setup 5.2.0057 2027-01-15.exe", "other setup 1.0.exe"}));
    EXPECT_EQ(Log(), UpToTheSearch() + "Found file: norvane setup 5.2.0056 2026-12-01.exe\n"
                                       "Found file: norvane setup 5.2.0057 2027-01-15.exe\n"
                                       "Found file: other setup 1.0.exe\n"
                                       "Internet connection closed\n");
}

TEST_F(WinInetLoopbackTest, NoSetupFile) {
    server.AddFiles("updates/norvane", {"readme.txt"});
    ASSERT_TRUE(WinInet::SearchSetupFiles("norvane"));
    EXPECT_TRUE(UpdateState.SetupFiles.empty());
    // The server's closing reply is logged only when no file was found; the log with three files
    // has no such line.
    EXPECT_EQ(Log(), UpToTheSearch() + "226: Transfer complete.\n"
                                       "No setup files found in directory /updates/norvane\n"
                                       "Internet connection closed\n");
}

TEST_F(WinInetLoopbackTest, WrongPassword) {
    server.AddFiles("updates/norvane", {"norvane setup 5.2.0056.exe"});
    // Replaces the values set by the constructor. Host and account stay the same, so the password
    // is the only reason for the refusal.
    ConfigureServer(server.Host(), LoopbackFtpServer::kAccount, "Wrong123");
    EXPECT_FALSE(WinInet::SearchSetupFiles("norvane"));
    const std::string log = Log();
    // The closing line about the internet connection is absent here, as the connection was never
    // reported as established.
    EXPECT_EQ(log, Opening() +
                       "530: Authentication failed.\n"
                       "Connection with FTP server " +
                       server.Host() + " failed\n");
    // These two checks state the rule apart from the exact wording above: neither password nor
    // account may appear in the log.
    EXPECT_EQ(log.find("Wrong123"), std::string::npos);
    EXPECT_EQ(log.find(LoopbackFtpServer::kAccount), std::string::npos);
}

// A server without TLS never gets the password: the check fails as any refused login does.
class WinInetPlainServerTest : public WinInetTestFixture {
protected:
    // Unlike the fixture above, this class installs no client of its own.
    LoopbackFtpServer server{LoopbackFtpServer::Security::Plain};
};

TEST_F(WinInetPlainServerTest, PasswordIsNotSentWithoutTls) {
    server.AddFiles("updates/norvane", {"norvane setup 5.2.0056.exe"});
    ConfigureServer(server.Host(), LoopbackFtpServer::kAccount, LoopbackFtpServer::kPassword);
    EXPECT_FALSE(WinInet::SearchSetupFiles("norvane"));
    EXPECT_TRUE(UpdateState.SetupFiles.empty());
    const std::string log = Log();
    EXPECT_NE(log.find("Connection with FTP server " + server.Host() + " failed\n"), std::string::npos)
        << log;
    // The search is for the success message. Connecting and Connection, which the log may contain,
    // do not match this spelling.
    EXPECT_EQ(log.find("Connected"), std::string::npos) << log;
    // Looks at the commands the server received. The client's log could not show whether a
    // password had gone out.
    EXPECT_EQ(server.Log().find("<- PASS"), std::string::npos);
}

TEST_F(WinInetLoopbackTest, ProbeFollowsTheServer) {
    auto start = std::chrono::steady_clock::now();
    // The first probe proves that the server can be reached, so the failure after Stop comes from
    // the server being gone.
    EXPECT_TRUE(WinInet::ProbeUpdateServer());
    EXPECT_LT(std::chrono::steady_clock::now() - start, WinInet::kProbeTimeout);
    server.Stop();
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WinInet::ProbeUpdateServer());
    // The timeout bounds the probe itself. The extra 500 ms allow for scheduling delays on a busy
    // machine.
    EXPECT_LE(std::chrono::steady_clock::now() - start, WinInet::kProbeTimeout + 500ms);
}

} // namespace
