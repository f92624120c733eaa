/*
 * Creates, stores and loads a server's key and certificate, builds the TLS contexts of both ends,
 * and computes the digest by which a certificate is pinned. ServerTlsContext runs
 * EnsureServerIdentity first, so the two PEM files exist before it loads them; ClientTlsContext
 * needs no files. Both contexts pass through Harden, which gives the two ends the same protocol
 * limits. Nothing is kept in memory between calls. OpenSSL objects and open files sit in owning
 * pointers, so an early return releases them.
 */
#include "protocol/tls.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <system_error>

namespace protocol {
namespace {

// 20 * 365 * 24 * 3600 is 630,720,000, which still fits where long has 32 bits.
constexpr long kCertificateLifetime = 20L * 365 * 24 * 3600;  // seconds: the pin outlives it
constexpr char kCommonName[] = "baize-server";

template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Freer<X509, X509_free>>;

// fclose must not be given a null pointer; unique_ptr calls its deleter only when it holds
// something, so a failed open needs no check here.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A new file that only its owner may read or write; a file there before is replaced.
FilePtr OpenPrivate(const std::filesystem::path& file) {
  std::error_code ignored;
  // O_EXCL refuses a name that exists, so the old file has to go first. A removal that fails needs
  // no report of its own, because the open below then fails too.
  std::filesystem::remove(file, ignored);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "w");
  // fdopen takes over the descriptor only when it succeeds; after a failure it would leak unless
  // closed here.
  if (f == nullptr) ::close(fd);
  return FilePtr(f);
}

// The caller keeps its key: the certificate takes its own reference to it. Signing comes last
// because the signature covers the fields set before it.
CertPtr SelfSigned(EVP_PKEY* key) {
  CertPtr cert(X509_new());
  if (!cert) return nullptr;
  std::array<unsigned char, 8> serial{};
  RAND_bytes(serial.data(), static_cast<int>(serial.size()));
  serial[0] &= 0x7f;  // a positive serial number
  BIGNUM* number = BN_bin2bn(serial.data(), static_cast<int>(serial.size()), nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
  BN_free(number);
  // The field counts from zero, so 2 means X.509 version 3.
  X509_set_version(cert.get(), 2);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kCertificateLifetime);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(kCommonName), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  if (X509_sign(cert.get(), key, EVP_sha256()) == 0) return nullptr;
  return cert;
}

// With the older versions switched off, TLS 1.2 is the least that either end accepts.
void Harden(asio::ssl::context& context) {
  context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                      asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
  // A quiet link gives its record buffers back (about 34 KiB): a server holds thousands of links.
  SSL_CTX_set_mode(context.native_handle(), SSL_MODE_RELEASE_BUFFERS);
}

}  // namespace

TlsIdentityFiles IdentityFilesIn(const std::filesystem::path& folder) {
  return {folder / "server-key.pem", folder / "server-certificate.pem"};
}

std::optional<std::string> EnsureServerIdentity(const std::filesystem::path& folder) {
  const TlsIdentityFiles files = IdentityFilesIn(folder);
  // Only presence is tested. A file that is there but cannot be read is reported later, when
  // ServerTlsContext loads it.
  if (std::filesystem::exists(files.key) && std::filesystem::exists(files.certificate))
    return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return "cannot make " + folder.string() + ": " + error.message();
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) return "cannot make a key";
  CertPtr cert = SelfSigned(key.get());
  if (!cert) return "cannot sign a certificate";
  {
    FilePtr out = OpenPrivate(files.key);
    if (!out ||
        PEM_write_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 0)
      return "cannot write " + files.key.string();
  }
  // The certificate is written last: a start that was killed half-way makes both again.
  const std::filesystem::path aside = files.certificate.string() + ".new";
  {
    // The block closes the stream, and so flushes its buffer, before the rename gives the file its
    // final name.
    FilePtr out(std::fopen(aside.c_str(), "w"));
    if (!out || PEM_write_X509(out.get(), cert.get()) == 0) return "cannot write " + aside.string();
  }
  std::filesystem::rename(aside, files.certificate, error);
  if (error) return "cannot write " + files.certificate.string() + ": " + error.message();
  return std::nullopt;
}

TlsContext ServerTlsContext(const std::filesystem::path& folder, std::string* problem) {
  const auto fail = [&](const std::string& why) -> TlsContext {
    if (problem != nullptr) *problem = why;
    return nullptr;
  };
  if (auto error = EnsureServerIdentity(folder)) return fail(*error);
  const TlsIdentityFiles files = IdentityFilesIn(folder);
  auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
  Harden(*context);
  asio::error_code error;
  context->use_certificate_chain_file(files.certificate.string(), error);
  if (error) return fail("cannot read " + files.certificate.string() + ": " + error.message());
  // The certificate goes in first: OpenSSL compares a new key with the certificate already loaded,
  // so a pair that does not match fails here and not in a handshake.
  context->use_private_key_file(files.key.string(), asio::ssl::context::pem, error);
  if (error) return fail("cannot read " + files.key.string() + ": " + error.message());
  return context;
}

TlsContext ClientTlsContext() {
  auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
  Harden(*context);
  // The certificate is self-signed: the link checks it against the pin once the handshake is done.
  context->set_verify_mode(asio::ssl::verify_none);
  return context;
}

std::string CertificateFingerprint(X509* certificate) {
  if (certificate == nullptr) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (X509_digest(certificate, EVP_sha256(), digest.data(), &size) == 0) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Each byte gives two digits, the high half first: 0xa7 becomes "a7". The 32 bytes of a SHA-256
  // make 64 digits.
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string CertificateFileFingerprint(const std::filesystem::path& file) {
  FilePtr in(std::fopen(file.c_str(), "r"));
  if (!in) return {};
  // A file without a readable certificate yields null here, which CertificateFingerprint turns
  // into the empty string.
  CertPtr cert(PEM_read_X509(in.get(), nullptr, nullptr, nullptr));
  return CertificateFingerprint(cert.get());
}

}  // namespace protocol
