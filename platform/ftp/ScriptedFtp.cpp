/*
 * Plays an FTP server from data in memory, so that code using Ftp.h can be tested without a
 * network. Sessions read the server description through a reference to their ScriptedFtp and
 * update its counters and its list of endpoints, so it must outlive them. As with the real
 * back-end, Connect has to succeed before the other steps do anything. Steps that the server
 * answers store a reply for LastResponse.
 */
#include "platform/ftp/ScriptedFtp.h"

namespace Ftp {

class ScriptedSession : public Session {
public:
    // Counting here and in the destructor lets a test see a session that was not released. A copy
    // would be counted down without having been counted up, so copying is disabled.
    explicit ScriptedSession(ScriptedFtp& owner) : owner_(owner) { ++owner_.open_; }
    ~ScriptedSession() override { --owner_.open_; }
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    bool Connect(const Endpoint& endpoint, const Credentials& credentials) override {
        // Recorded before the checks, so failed attempts show up in Reached as well.
        owner_.reached_.push_back(endpoint);
        const auto& server = owner_.server_;
        // An unreachable server sends nothing, so the last reply stays as it was.
        if (!server.reachable) {
            return false;
        }
        if (credentials.account != server.account || credentials.password != server.password) {
            return Reply(530, "Authentication failed.", false);
        }
        current_ = server.rootDirectory;
        connected_ = true;
        return Reply(230, "Login successful.", true);
    }

    bool GetCurrentDirectory(std::string& directory) override {
        if (!connected_) {
            return false;
        }
        directory = current_;
        return Reply(257, "\"" + current_ + "\" is the current directory.", true);
    }

    bool SetCurrentDirectory(const std::string& directory) override {
        if (!connected_) {
            return false;
        }
        // From "/" the name "pub" gives "/pub", and from "/pub" the name "a" gives "/pub/a". The
        // result is looked up as plain text: ".." is not resolved.
        const std::string target = directory.starts_with('/')
                                       ? directory
                                       : (current_.ends_with('/') ? current_ : current_ + "/") + directory;
        if (!owner_.server_.directories.contains(target)) {
            return Reply(550, "No such file or directory.", false);
        }
        current_ = target;
        return Reply(250, "\"" + target + "\" is the current directory.", true);
    }

    std::vector<std::string> FindFiles(std::string_view pattern) override {
        std::vector<std::string> names;
        if (!connected_) {
            return names;
        }
        // at() throws for an unknown key. SetCurrentDirectory accepts only listed directories, but
        // the root directory must be listed by the test itself.
        for (const auto& name : owner_.server_.directories.at(current_)) {
            if (MatchesPattern(name, pattern)) {
                names.push_back(name);
            }
        }
        Reply(226, "Transfer complete.", true);
        return names;
    }

    Response LastResponse() const override { return last_; }

private:
    // Hands ok back, so a step can store its reply and return its outcome in one statement.
    bool Reply(int code, std::string text, bool ok) {
        last_ = {code, std::move(text)};
        return ok;
    }

    ScriptedFtp& owner_;
    bool connected_ = false;
    std::string current_;
    Response last_;
};

std::unique_ptr<Session> ScriptedFtp::OpenSession(const Limits&) {
    if (!server_.canOpenSession) {
        return nullptr;
    }
    // Counts sessions actually made; a refused one returns earlier.
    ++opened_;
    return std::make_unique<ScriptedSession>(*this);
}

bool ScriptedFtp::CheckConnection(const Endpoint& endpoint, std::chrono::milliseconds) {
    reached_.push_back(endpoint);
    return server_.reachable;
}

} // namespace Ftp
