/*
 * Holds the rules that do not depend on a back-end, and the slot for the client in use. ParseHost
 * turns user text into an Endpoint, RequiresTls decides from it and the credentials how to log in,
 * and MatchesPattern filters listed names for both back-ends. Install destroys the previous
 * client, so a reference obtained from Current must not be used after it.
 */
#include "platform/ftp/Ftp.h"

#include "platform/ftp/FtpCurl.h"
#include "platform/registry/FoldedName.h"

#include <charconv>
#include <fnmatch.h>

namespace Ftp {

namespace {

// The refused punctuation has a meaning in URLs, and the host is later pasted into one. The
// unsigned cast lets bytes above 0x7F pass instead of comparing as negative.
bool IsHostCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
        return false;
    }
    return std::string_view("/@?#[]\\").find(c) == std::string_view::npos;
}

std::unique_ptr<Client>& Installed() {
    static std::unique_ptr<Client> client;
    return client;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Registry::EqualsFolded(text.substr(0, prefix.size()), prefix);
}

constexpr std::string_view kTlsScheme = "ftps://";

} // namespace

std::optional<Endpoint> ParseHost(std::string_view text) {
    Endpoint endpoint;
    if (StartsWithNoCase(text, kTlsScheme)) {
        endpoint.tls = true;
        text.remove_prefix(kTlsScheme.size());
    }
    std::string_view host = text;
    const auto colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The number must fill the whole port text: "21x" stops early, "70000" is too large and
        // "host:" has no digits.
        if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535) {
            return std::nullopt;
        }
        endpoint.port = static_cast<uint16_t>(value);
    }
    // The split was at the last colon, so "1:2:21" leaves "1:2" here and is refused, as is a bare
    // IPv6 address.
    if (host.empty() || host.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    for (const char c : host) {
        if (!IsHostCharacter(c)) {
            return std::nullopt;
        }
    }
    endpoint.host = std::string(host);
    return endpoint;
}

// The length tests turn the prefix comparison into a whole match: "ftpuser" has 7 characters and
// counts as a named account.
bool IsAnonymous(const Credentials& credentials) {
    const std::string_view account = credentials.account;
    return account.empty() || (account.size() == 9 && StartsWithNoCase(account, "anonymous")) ||
           (account.size() == 3 && StartsWithNoCase(account, "ftp"));
}

bool RequiresTls(const Endpoint& endpoint, const Credentials& credentials) {
    return endpoint.tls || (!credentials.password.empty() && !IsAnonymous(credentials));
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // fnmatch needs terminated strings, which a string_view does not promise, hence the copies.
    return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
}

Client& Current() {
    auto& client = Installed();
    if (!client) {
        client = std::make_unique<FtpCurl>();
    }
    return *client;
}

void Install(std::unique_ptr<Client> client) {
    Installed() = std::move(client);
}

} // namespace Ftp
