"""The FTP server of the loopback tests: pyftpdlib on 127.0.0.1, one account and the anonymous one,
debug log on stderr.

Usage: LoopbackFtpServer.py PORT ROOT ACCOUNT PASSWORD [CERTIFICATE_FOLDER]

With a certificate folder the server speaks explicit TLS (AUTH TLS) with a self-signed certificate
for 127.0.0.1 made at start, written there as server.pem (key and certificate) and ca.pem (the
certificate alone, for the client to trust).
"""

import datetime
import ipaddress
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class HandshakingDataHandler(TLS_DTPHandler):
    """A protected data connection that lets the client start its handshake before the transfer
    command arrives (libcurl does); pyftpdlib's own closes such a connection as disconnected."""

    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


def make_certificate(folder):
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.utcnow()
    certificate = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(minutes=5))
        .not_valid_after(now + datetime.timedelta(days=1))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
                       critical=False)
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .sign(key, hashes.SHA256())
    )
    pem = certificate.public_bytes(serialization.Encoding.PEM)
    secret = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.TraditionalOpenSSL,
                               serialization.NoEncryption())
    server_file = os.path.join(folder, "server.pem")
    with open(server_file, "wb") as out:
        out.write(secret + pem)
    with open(os.path.join(folder, "ca.pem"), "wb") as out:
        out.write(pem)
    return server_file


def main():
    port, root, account, password = sys.argv[1:5]
    logging.basicConfig(level=logging.DEBUG, stream=sys.stderr)
    authorizer = DummyAuthorizer()
    authorizer.add_user(account, password, root)
    authorizer.add_anonymous(root)
    if len(sys.argv) > 5:
        handler = TLS_FTPHandler
        handler.certfile = make_certificate(sys.argv[5])
        handler.dtp_handler = HandshakingDataHandler
    else:
        handler = FTPHandler
    handler.authorizer = authorizer
    FTPServer(("127.0.0.1", int(port)), handler).serve_forever()


if __name__ == "__main__":
    main()
