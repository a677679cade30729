#pragma once
// The FTP back-end of a test: one server held in memory, with an account, a password, directories
// and their file names. Replies follow the usual codes (230, 530, 257, 250, 550, 226). It counts the
// sessions it opened and those still open, and records every endpoint it was asked to reach.

#include "platform/ftp/Ftp.h"

#include <map>

namespace Ftp {

class ScriptedFtp : public Client {
public:
    struct Server {
        bool reachable = true;
        bool canOpenSession = true;
        std::string account;
        std::string password;
        std::string rootDirectory = "/";
        // Absolute directory → names in the server's order.
        std::map<std::string, std::vector<std::string>> directories;
    };

    explicit ScriptedFtp(Server server) : server_(std::move(server)) {}

    std::unique_ptr<Session> OpenSession(const Limits& limits) override;
    bool CheckConnection(const Endpoint& endpoint, std::chrono::milliseconds timeout) override;

    int SessionsOpened() const { return opened_; }
    int SessionsOpen() const { return open_; }
    const std::vector<Endpoint>& Reached() const { return reached_; }

private:
    friend class ScriptedSession;
    Server server_;
    int opened_ = 0;
    int open_ = 0;
    std::vector<Endpoint> reached_;
};

} // namespace Ftp
