/*
 * Exercises the curl-based FTP client against live sockets on the loopback address. Most tests use
 * a LoopbackFtpServer, log in through a session, then change directory and list files, checking
 * the last reply or the server's command log. Others stop the server first, offer only plain FTP,
 * or connect to a port that stays silent, to pin down the refusals and time limits.
 */
#include "platform/ftp/FtpCurl.h"

#include "tests/platform/ftp/LoopbackFtpServer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class FtpCurlTest : public testing::Test {
protected:
    Ftp::Endpoint Endpoint() const { return *Ftp::ParseHost(server.Host()); }
    // A failed login is recorded with EXPECT_TRUE, which does not end the test, so the session
    // comes back either way.
    std::unique_ptr<Ftp::Session> Connected() {
        auto session = client.OpenSession({});
        EXPECT_TRUE(
            session->Connect(Endpoint(), {LoopbackFtpServer::kAccount, LoopbackFtpServer::kPassword}));
        return session;
    }

    // The server has to be declared before the client: members are initialised in this order, and
    // the client is built from the server's certificate file.
    LoopbackFtpServer server;
    Ftp::FtpCurl client{server.CertificateFile()};
};

TEST_F(FtpCurlTest, ListsMatchingNamesOfTheChangedDirectory) {
    server.AddFiles("updates/norvane", {"b setup.exe", "a setup.EXE", "notes.txt", "c.exe"});
    auto session = Connected();

    std::string directory;
    ASSERT_TRUE(session->GetCurrentDirectory(directory));
    EXPECT_EQ(directory, "/");
    ASSERT_TRUE(session->SetCurrentDirectory("/updates/norvane"));
    // The pattern ignores letter case, so .EXE matches too, and the names are expected sorted
    // although b was added before a. 226 is the reply that closes a completed transfer.
    EXPECT_EQ(session->FindFiles("*.exe"), (std::vector<std::string>{"a setup.EXE", "b setup.exe", "c.exe"}));
    EXPECT_EQ(session->LastResponse().code, 226);
}

TEST_F(FtpCurlTest, RefusedStepsKeepTheServersReply) {
    auto session = client.OpenSession({});
    EXPECT_FALSE(session->Connect(Endpoint(), {LoopbackFtpServer::kAccount, "wrong"}));
    EXPECT_EQ(session->LastResponse().code, 530);
    EXPECT_EQ(session->LastResponse().text, "Authentication failed.");

    session = Connected();
    EXPECT_FALSE(session->SetCurrentDirectory("/missing"));
    EXPECT_EQ(session->LastResponse().code, 550);
    // FTP commands end at a line break, so this path sent as it stands would carry a second
    // command, DELE. The call has to fail.
    EXPECT_FALSE(session->SetCurrentDirectory("/a\r\nDELE x"));
}

TEST_F(FtpCurlTest, ProbeAnswersWithinItsTimeOut) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(client.CheckConnection(Endpoint(), 2s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Stop ends the process but leaves the port number, so Endpoint() still names the same, now
    // closed, port.
    server.Stop();
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.CheckConnection(Endpoint(), 2s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(FtpCurlTest, UnreachableServerGivesNoReply) {
    server.Stop();
    auto session = client.OpenSession({1s, 2s});
    EXPECT_FALSE(session->Connect(Endpoint(), {LoopbackFtpServer::kAccount, LoopbackFtpServer::kPassword}));
    // Code 0 means that no reply arrived, as opposed to a refusal such as 530.
    EXPECT_EQ(session->LastResponse().code, 0);
}

// A password goes over TLS or not at all; an anonymous login may use plain FTP.
TEST(FtpCurlPlainServer, PasswordLoginNeedsTlsAnonymousGoesPlain) {
    LoopbackFtpServer server(LoopbackFtpServer::Security::Plain);
    server.AddFiles("updates", {"a.exe"});
    Ftp::FtpCurl client;
    const Ftp::Endpoint endpoint = *Ftp::ParseHost(server.Host());

    auto session = client.OpenSession({});
    EXPECT_FALSE(session->Connect(endpoint, {LoopbackFtpServer::kAccount, LoopbackFtpServer::kPassword}));
    // Any 5xx reply will do; the division keeps the first digit, so 530 gives 5.
    EXPECT_EQ(session->LastResponse().code / 100, 5);
    std::string log = server.Log();
    EXPECT_NE(log.find("<- AUTH TLS"), std::string::npos) << log;
    // Connect has to give up after the refused AUTH TLS: neither the account name nor the password
    // may reach the server.
    EXPECT_EQ(log.find("<- USER"), std::string::npos) << log;
    EXPECT_EQ(log.find("<- PASS"), std::string::npos) << log;

    session = client.OpenSession({});
    ASSERT_TRUE(session->Connect(endpoint, {"anonymous", "guest@example.org"}));
    ASSERT_TRUE(session->SetCurrentDirectory("/updates"));
    EXPECT_EQ(session->FindFiles("*.exe"), std::vector<std::string>{"a.exe"});

    session = client.OpenSession({});
    EXPECT_FALSE(session->Connect(*Ftp::ParseHost("ftps://" + server.Host()), {"anonymous", "guest"}));
}

TEST_F(FtpCurlTest, TlsServerNeedsATrustedCertificate) {
    auto session = Connected();
    EXPECT_NE(server.Log().find("<- AUTH TLS"), std::string::npos);
    // AUTH TLS encrypts the control connection; PROT P asks for the same on the data connections
    // that carry listings.
    EXPECT_NE(server.Log().find("<- PROT P"), std::string::npos);

    // Built without the certificate file, this client has no reason to trust the certificate the
    // test server made, so the same login must fail.
    Ftp::FtpCurl untrusting;
    session = untrusting.OpenSession({});
    EXPECT_FALSE(session->Connect(Endpoint(), {LoopbackFtpServer::kAccount, LoopbackFtpServer::kPassword}));
}

// A port that accepts connections but never says a word.
class SilentListener {
public:
    // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
    // tells which. No accept is needed: the kernel completes connections for a listening socket by
    // itself, so a client connects and then waits in vain for the greeting.
    SilentListener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(fd_, 4);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    Ftp::Endpoint Endpoint() const { return {"127.0.0.1", port_}; }

private:
    int fd_;
    uint16_t port_ = 0;
};

TEST(FtpCurlSilentServer, EveryStepEndsWithinItsLimits) {
    SilentListener silent;
    Ftp::FtpCurl client;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.CheckConnection(silent.Endpoint(), 500ms));
    // One second of slack over the 500 ms limit, so that a busy machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);

    auto session = client.OpenSession({500ms, 1s});
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->Connect(silent.Endpoint(), {"a", "b"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(session->LastResponse().code, 0);
}

} // namespace
