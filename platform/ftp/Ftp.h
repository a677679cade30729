#pragma once
// FTP access to an update server: log in, read and change the current directory, list the file
// names that match a pattern, and probe whether a server can be reached. Nothing is ever downloaded
// or uploaded. Every exchange runs in passive mode, directly (no proxy), and ends within the limits
// of its session: Limits::connect for the connection, Limits::total for each step as a whole.
//
// Back-ends: FtpCurl (libcurl) and ScriptedFtp (tests: a server held in memory). Current() is the one
// place that chooses.
//
// Account and password are passed in and never written anywhere by this layer. A password goes over
// TLS only (RequiresTls): a server that offers no TLS fails the login before the account is sent.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ftp {

inline constexpr uint16_t kDefaultPort = 21;

struct Endpoint {
    std::string host;
    uint16_t port = kDefaultPort;
    // The server is to be spoken to over TLS whatever the account.
    bool tls = false;
};

// "host" or "host:port" (a port of 1 to 65535), optionally after "ftps://" (letter case ignored),
// which asks for TLS. nullopt for an empty host, a bad port, or a host that holds a blank, a control
// character or one of "/@?#[]\".
std::optional<Endpoint> ParseHost(std::string_view text);

struct Credentials {
    std::string account;
    std::string password;
};

// True for the anonymous accounts ("", "anonymous", "ftp", letter case ignored), whose password is no
// secret.
bool IsAnonymous(const Credentials& credentials);
// A login goes over TLS (explicit, AUTH TLS, control and data protected, the server's certificate
// checked) when the endpoint asks for it or a password of a named account would be sent.
bool RequiresTls(const Endpoint& endpoint, const Credentials& credentials);

// The server's last complete reply: its three-digit code and the text after the code and its
// separator, without the line end. Code 0 when no reply has come.
struct Response {
    int code = 0;
    std::string text;
};

struct Limits {
    std::chrono::milliseconds connect{4000};
    std::chrono::milliseconds total{8000};
};

// One control connection. Each call is one step; a failed step leaves the session usable for
// LastResponse(). The destructor ends the connection.
class Session {
public:
    virtual ~Session() = default;
    // Connects and logs in. False when the server cannot be reached or refuses the account.
    virtual bool Connect(const Endpoint& endpoint, const Credentials& credentials) = 0;
    // The server's current directory (PWD). False when there is no connection or the server refuses.
    virtual bool GetCurrentDirectory(std::string& directory) = 0;
    // Changes the current directory (CWD) to directory as given: absolute, or relative to the current
    // one. False when the server refuses, or for a name that holds a control character.
    virtual bool SetCurrentDirectory(const std::string& directory) = 0;
    // The names in the current directory that match the pattern ("*" and "?" wildcards, letter case
    // ignored), in the server's order. Empty when none matches and when the listing fails.
    virtual std::vector<std::string> FindFiles(std::string_view pattern) = 0;
    virtual Response LastResponse() const = 0;
};

class Client {
public:
    virtual ~Client() = default;
    // A new session with the limits, or nullptr when the back-end cannot set one up.
    virtual std::unique_ptr<Session> OpenSession(const Limits& limits) = 0;
    // True when a connection to the endpoint can be made within the time-out; nothing is sent.
    virtual bool CheckConnection(const Endpoint& endpoint, std::chrono::milliseconds timeout) = 0;
};

// True when the name matches the pattern of FindFiles.
bool MatchesPattern(std::string_view name, std::string_view pattern);

Client& Current();
// Replaces the client in use; nullptr goes back to FtpCurl.
void Install(std::unique_ptr<Client> client);

} // namespace Ftp
