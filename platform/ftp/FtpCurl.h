#pragma once
// The libcurl back-end of Ftp.h. Each session owns one easy handle, and its steps reuse the handle's
// connection; the destructor sends QUIT and frees it. Only the ftp scheme is allowed, proxies from
// the environment are ignored, and no signal is used for the time-outs.

#include "platform/ftp/Ftp.h"

namespace Ftp {

class FtpCurl : public Client {
public:
    FtpCurl();
    std::unique_ptr<Session> OpenSession(const Limits& limits) override;
    bool CheckConnection(const Endpoint& endpoint, std::chrono::milliseconds timeout) override;
};

} // namespace Ftp
