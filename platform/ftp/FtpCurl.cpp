/*
 * Runs FTP steps through libcurl, with one blocking curl_easy_perform for each step. Connect
 * stores the address, credentials and TLS decision, and Perform applies them afresh to the handle
 * for the later steps. The callbacks collect the server's replies and the listing in an Exchange,
 * from which the session's methods read their answers. Until Connect has succeeded, the other
 * steps fail without touching the network. CheckConnection works apart from sessions, on a
 * short-lived handle of its own.
 */
#include "platform/ftp/FtpCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

namespace Ftp {

namespace {

// The replies of one step, in the order the server sent them.
struct Exchange {
    std::vector<Response> replies;
    // The listing as raw bytes; FindFiles splits it into names.
    std::string body;
};

// A final reply line is "ddd text"; lines of a multi-line reply ("ddd-") and continuation lines are
// passed over.
size_t OnReplyLine(char* data, size_t size, size_t count, void* userData) {
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    // "230 Welcome" gives code 230 and the text "Welcome", while "230-Welcome" is skipped. A bare
    // "230" counts as a reply with empty text.
    const bool isFinal =
        line.size() >= 3 &&
        std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }) &&
        (line.size() == 3 || line[3] == ' ');
    if (isFinal) {
        Response reply;
        reply.code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
        // substr throws when its start lies past the end, so a line of three characters starts at
        // 3 instead of 4.
        reply.text = std::string(line.substr(std::min<size_t>(4, line.size())));
        static_cast<Exchange*>(userData)->replies.push_back(std::move(reply));
    }
    // libcurl takes a count other than the one it passed in as a failure and aborts, so skipped
    // lines are reported as consumed too.
    return length;
}

// The probe ends at the server's first line, before any login.
size_t OnGreeting(char*, size_t, size_t, void* userData) {
    *static_cast<bool*>(userData) = true;
    // Zero differs from the length passed in, which makes libcurl abort the transfer. The flag,
    // not the result of the perform, therefore carries the answer.
    return 0;
}

// libcurl may deliver the listing in pieces cut at arbitrary points, so they are joined before
// being split into lines.
size_t OnBody(char* data, size_t size, size_t count, void* userData) {
    static_cast<Exchange*>(userData)->body.append(data, size * count);
    return size * count;
}

// A line break inside a directory name would end the CWD command and start another. The unsigned
// cast keeps UTF-8 bytes from 0x80 up from being taken for control characters.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// "ftp://host:port"
std::string BaseUrl(const Endpoint& endpoint) {
    return "ftp://" + endpoint.host + ":" + std::to_string(endpoint.port);
}

// The directory as a URL path ending in "/", each part between slashes escaped. With the single-CWD
// method the server is sent the directory exactly as given.
std::string DirectoryPath(CURL* handle, const std::string& directory) {
    // This first slash only separates host and path. The directory's own slash follows it, so
    // "/pub/a b" becomes "//pub/a%20b/".
    std::string path = "/";
    size_t start = 0;
    while (start <= directory.size()) {
        // Without a further slash, find returns npos; the minimum turns that into the end of the
        // text, so the last part is handled like the others.
        const size_t slash = std::min(directory.find('/', start), directory.size());
        const std::string part = directory.substr(start, slash - start);
        // Escaping goes part by part because curl_easy_escape would turn the slashes into %2F as
        // well.
        char* escaped = curl_easy_escape(handle, part.c_str(), static_cast<int>(part.size()));
        path += escaped != nullptr ? escaped : "";
        curl_free(escaped);
        if (slash < directory.size()) {
            path += '/';
        }
        start = slash + 1;
    }
    // Without the closing slash libcurl would take the last part for a file to fetch, not a
    // directory to enter.
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

// The quoted path of a PWD reply: `"/a ""b""" is the current directory` gives `/a "b"`.
bool QuotedPath(std::string_view text, std::string& path) {
    const auto open = text.find('"');
    if (open == std::string_view::npos) {
        return false;
    }
    path.clear();
    for (size_t i = open + 1; i < text.size(); ++i) {
        // A quote followed by another stands for one literal quote, and both are consumed; a
        // single one ends the path. If the text runs out first, the result is false and path holds
        // what was read so far.
        if (text[i] != '"') {
            path += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            path += '"';
            ++i;
        } else {
            return true;
        }
    }
    return false;
}

// One login kept across steps: libcurl holds the control connection open in the handle between
// performs. The session owns the handle, and copying is disabled because two owners would clean it
// up twice.
class CurlSession : public Session {
public:
    CurlSession(CURL* handle, const Limits& limits, std::string trustedCertificates)
        : handle_(handle), limits_(limits), trustedCertificates_(std::move(trustedCertificates)) {}
    ~CurlSession() override { curl_easy_cleanup(handle_); }
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    bool Connect(const Endpoint& endpoint, const Credentials& credentials) override {
        base_ = BaseUrl(endpoint);
        credentials_ = credentials;
        tls_ = RequiresTls(endpoint, credentials);
        directoryPath_ = "/";
        // The fields above must be set first, since Perform reads them. A failed login leaves
        // connected_ false, which blocks the other steps.
        connected_ = Perform(directoryPath_, Step::NoTransfer).ok;
        return connected_;
    }

    bool GetCurrentDirectory(std::string& directory) override {
        if (!connected_) {
            return false;
        }
        // PWD is sent as a quoted command, which libcurl issues ahead of the step's own directory
        // change.
        const Result result = Perform("/", Step::NoTransfer, "PWD");
        if (!result.ok) {
            return false;
        }
        // The exchange can also hold replies to other commands of the step, so the one with code
        // 257 is looked for.
        const auto reply = std::find_if(result.exchange.replies.begin(), result.exchange.replies.end(),
                                        [](const Response& r) { return r.code == 257; });
        return reply != result.exchange.replies.end() && QuotedPath(reply->text, directory);
    }

    bool SetCurrentDirectory(const std::string& directory) override {
        if (!connected_ || HasControlCharacter(directory)) {
            return false;
        }
        const std::string path = DirectoryPath(handle_, directory);
        if (!Perform(path, Step::NoTransfer).ok) {
            return false;
        }
        // Stored only after the server has accepted it, so a refused change leaves FindFiles
        // listing the previous directory.
        directoryPath_ = path;
        return true;
    }

    std::vector<std::string> FindFiles(std::string_view pattern) override {
        std::vector<std::string> names;
        if (!connected_) {
            return names;
        }
        // Each step names its directory in the URL, so the stored path is passed again here.
        const Result result = Perform(directoryPath_, Step::ListNames);
        if (!result.ok) {
            return names;
        }
        std::string_view body = result.exchange.body;
        while (!body.empty()) {
            // With "a.zip\r\nb.zip" the first line ends at 6 and loses its "\r"; the second has no
            // line end and runs to the end of the text.
            const size_t end = std::min(body.find('\n'), body.size());
            std::string_view name = body.substr(0, end);
            if (!name.empty() && name.back() == '\r') {
                name.remove_suffix(1);
            }
            if (!name.empty() && MatchesPattern(name, pattern)) {
                names.emplace_back(name);
            }
            // The minimum covers a last line without "\n", where end + 1 would lie past the end of
            // the text.
            body.remove_prefix(std::min(end + 1, body.size()));
        }
        return names;
    }

    Response LastResponse() const override { return last_; }

private:
    enum class Step { NoTransfer, ListNames };
    struct Result {
        bool ok = false;
        Exchange exchange;
    };

    Result Perform(const std::string& path, Step step, const char* command = nullptr) {
        Result result;
        // Clears the options of the previous step, such as NOBODY or QUOTE, which would otherwise
        // act on this one. The live connection survives a reset.
        curl_easy_reset(handle_);
        const std::string url = base_ + path;
        curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(handle_, CURLOPT_PROXY, "");
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        // curl_easy_setopt is variadic and reads a long here, so the count must be cast to exactly
        // that type.
        curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.total.count()));
        if (tls_) {
            // CURLUSESSL_ALL makes the step fail when TLS cannot be had, rather than carry on in
            // plain text. Explicit TLS starts on an ordinary ftp connection, so the scheme stays
            // "ftp".
            curl_easy_setopt(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
            curl_easy_setopt(handle_, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
            curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!trustedCertificates_.empty()) {
                curl_easy_setopt(handle_, CURLOPT_CAINFO, trustedCertificates_.c_str());
            }
        }
        // Given on each step, because the reset cleared them and libcurl must log in again if it
        // has to reopen the connection.
        curl_easy_setopt(handle_, CURLOPT_USERNAME, credentials_.account.c_str());
        curl_easy_setopt(handle_, CURLOPT_PASSWORD, credentials_.password.c_str());
        curl_easy_setopt(handle_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, OnReplyLine);
        curl_easy_setopt(handle_, CURLOPT_HEADERDATA, &result.exchange);
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &result.exchange);
        if (step == Step::ListNames) {
            // Asks for bare names (NLST) instead of a detailed listing whose format varies between
            // servers.
            curl_easy_setopt(handle_, CURLOPT_DIRLISTONLY, 1L);
        } else {
            curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
        }
        // libcurl does not copy this list, so it must live until the perform has returned.
        curl_slist* commands = command != nullptr ? curl_slist_append(nullptr, command) : nullptr;
        if (commands != nullptr) {
            curl_easy_setopt(handle_, CURLOPT_QUOTE, commands);
        }
        result.ok = curl_easy_perform(handle_) == CURLE_OK;
        curl_slist_free_all(commands);
        // When no reply came, as after a time-out, the reply of the earlier step is kept.
        if (!result.exchange.replies.empty()) {
            last_ = result.exchange.replies.back();
        }
        return result;
    }

    CURL* handle_;
    Limits limits_;
    std::string base_;
    std::string trustedCertificates_;
    Credentials credentials_;
    // Decided in Connect and applied on each step, so a reopened connection uses TLS as well.
    bool tls_ = false;
    // Already escaped for the URL, and ending in "/".
    std::string directoryPath_ = "/";
    bool connected_ = false;
    Response last_;
};

} // namespace

FtpCurl::FtpCurl(std::string trustedCertificates) : trustedCertificates_(std::move(trustedCertificates)) {
    // A static local runs libcurl's global set-up once, however many clients are created.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static_cast<void>(initialised);
}

std::unique_ptr<Session> FtpCurl::OpenSession(const Limits& limits) {
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        return nullptr;
    }
    return std::make_unique<CurlSession>(handle, limits, trustedCertificates_);
}

bool FtpCurl::CheckConnection(const Endpoint& endpoint, std::chrono::milliseconds timeout) {
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        return false;
    }
    bool greeted = false;
    const std::string url = BaseUrl(endpoint) + "/";
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnGreeting);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &greeted);
    // The result is ignored because OnGreeting ends a successful probe with an error. A server
    // that accepts the connection but sends no line within the time-out counts as not reached.
    curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    return greeted;
}

} // namespace Ftp
