/*
 * Checks the parts of the FTP code that need no connection: parsing a host text into an endpoint,
 * deciding whether a login requires TLS, and matching file names against a wildcard pattern.
 */
#include "platform/ftp/Ftp.h"

#include <gtest/gtest.h>

namespace {

// One text and the endpoint expected from it. For a text that must be refused, host and port are
// not compared.
struct HostCase {
    const char* text;
    bool valid;
    const char* host;
    uint16_t port;
    bool tls = false;
};

TEST(FtpParseHost, AcceptsHostAndOptionalPort) {
    const HostCase cases[] = {
        {"updates.example.org", true, "updates.example.org", 21},
        {"127.0.0.1:2121", true, "127.0.0.1", 2121},
        {"host:65535", true, "host", 65535},
        {"", false, "", 0},
        {":21", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:21x", false, "", 0},
        {"user@host", false, "", 0},
        {"host/path", false, "", 0},
        {"host name", false, "", 0},
        {"a:b:21", false, "", 0},
        {"host\r\n", false, "", 0},
        {"ftps://updates.example.org:990", true, "updates.example.org", 990, true},
        {"FTPS://host", true, "host", 21, true},
        {"ftp://host", false, "", 0},
        {"ftps://", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto endpoint = Ftp::ParseHost(c.text);
        // This must be an ASSERT: the checks below dereference the endpoint.
        ASSERT_EQ(endpoint.has_value(), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(endpoint->host, c.host);
            EXPECT_EQ(endpoint->port, c.port);
            EXPECT_EQ(endpoint->tls, c.tls) << c.text;
        }
    }
}

TEST(FtpRequiresTls, ForAPasswordOfANamedAccountOrWhenAsked) {
    const Ftp::Endpoint plain{"host"};
    const Ftp::Endpoint asked{"host", 21, true};
    EXPECT_TRUE(Ftp::RequiresTls(plain, {"updater", "secret"}));
    // Without a password there is no secret to protect. The names anonymous, in any letter case,
    // and ftp count as anonymous logins, whose password is none either.
    EXPECT_FALSE(Ftp::RequiresTls(plain, {"updater", ""}));
    EXPECT_FALSE(Ftp::RequiresTls(plain, {"Anonymous", "guest@example.org"}));
    EXPECT_FALSE(Ftp::RequiresTls(plain, {"ftp", "guest"}));
    EXPECT_FALSE(Ftp::RequiresTls(plain, {"", ""}));
    EXPECT_TRUE(Ftp::RequiresTls(asked, {"anonymous", ""}));
}

TEST(FtpPattern, WildcardsIgnoreLetterCase) {
    EXPECT_TRUE(Ftp::MatchesPattern("norvane setup 5.2.0056.exe", "*.exe"));
    EXPECT_TRUE(Ftp::MatchesPattern("SETUP.EXE", "*.exe"));
    // The pattern has to cover the whole name, not just a part of it.
    EXPECT_FALSE(Ftp::MatchesPattern("setup.exe.txt", "*.exe"));
    EXPECT_FALSE(Ftp::MatchesPattern("readme.txt", "*.exe"));
    EXPECT_TRUE(Ftp::MatchesPattern("a1.exe", "a?.exe"));
}

} // namespace
