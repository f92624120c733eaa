#pragma once
// TLS for the server link. The server has one identity, a key and a self-signed certificate that
// it makes in its data folder at its first start; a game knows a server by the SHA-256 of that
// certificate, which it pins at its first contact with the server's address. No certificate
// authority takes part: the pin is the whole of the trust.

#include <asio/ssl/context.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using X509 = struct x509_st;

namespace protocol {

using TlsContext = std::shared_ptr<asio::ssl::context>;

// The files of a server's identity in its data folder. The key is readable by its owner only.
struct TlsIdentityFiles {
  std::filesystem::path key;
  std::filesystem::path certificate;
};
TlsIdentityFiles IdentityFilesIn(const std::filesystem::path& folder);

// Makes the key and the certificate in `folder` when either is missing (both anew, so that they
// match); the reason when it cannot.
std::optional<std::string> EnsureServerIdentity(const std::filesystem::path& folder);

// The server's side, on the identity in `folder` (made when missing); nothing, with the reason in
// `problem`, when it cannot be read.
TlsContext ServerTlsContext(const std::filesystem::path& folder, std::string* problem = nullptr);
// The game's side: it checks the server by its pin, never by a certificate authority.
TlsContext ClientTlsContext();

// The SHA-256 of a certificate's DER form, in lower-case hexadecimal; empty for none.
std::string CertificateFingerprint(X509* certificate);
// The same of a certificate in a PEM file; empty when it cannot be read.
std::string CertificateFileFingerprint(const std::filesystem::path& file);

}  // namespace protocol
