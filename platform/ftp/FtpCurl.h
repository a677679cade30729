#pragma once
// The libcurl back-end of Ftp.h. Each session owns one easy handle, and its steps reuse the handle's
// connection; the destructor sends QUIT and frees it. Only the ftp scheme is allowed, proxies from
// the environment are ignored, and no signal is used for the time-outs. A session that RequiresTls
// sends AUTH TLS first and goes on only over TLS with a certificate that the trusted authorities
// sign and that names the host.

#include "platform/ftp/Ftp.h"

#include <string>

namespace Ftp {

class FtpCurl : public Client {
public:
    // trustedCertificates: a PEM file of the authorities to trust instead of the system's.
    explicit FtpCurl(std::string trustedCertificates = {});
    std::unique_ptr<Session> OpenSession(const Limits& limits) override;
    bool CheckConnection(const Endpoint& endpoint, std::chrono::milliseconds timeout) override;

private:
    std::string trustedCertificates_;
};

} // namespace Ftp
