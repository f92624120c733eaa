/*
 * Holds one JSON object in memory, keyed by server address, whose entries may carry a token, a pin
 * or both, and mirrors it to a file. The constructor loads the file once; from then on lookups are
 * answered from memory, and a newly drawn token or a pin set rewrites the whole file. A save that
 * fails is logged and the values in memory stay in use.
 */
#include "engine/net/credentials.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>
#include <random>

#include "engine/storage/durable_files.h"

namespace online {
namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kMostFileBytes = 1 << 20;

bool IsToken(const nlohmann::json& value) {
  if (!value.is_string() || value.get_ref<const std::string&>().size() != 2 * kTokenBytes)
    return false;
  for (char c : value.get_ref<const std::string&>()) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Writes a file that only its owner may read, synced, in place of `file`; "" or why.
std::string ReplacePrivate(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path aside = file.string() + ".tmp";
  // A leftover from an interrupted write would make the O_EXCL open below fail.
  engine::files::Remove(aside);
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return "cannot write " + aside.string() + ": " + std::strerror(errno);
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    // write may take fewer bytes than offered, so the loop goes on from `done`; zero or an error
    // ends it as a failure.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The calls stand left of `&& ok` so that they run even after a failed write; otherwise the
  // descriptor would stay open.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    engine::files::Remove(aside);
    return "cannot write " + aside.string();
  }
  // Renamed only once the bytes are synced, so an interruption before this leaves the former file
  // whole.
  if (std::string error = engine::files::Rename(aside, file); !error.empty()) {
    engine::files::Remove(aside);
    return error;
  }
  return engine::files::SyncFolder(file.parent_path());
}

}  // namespace

std::string DrawToken() {
  std::array<unsigned char, kTokenBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;  // the system's source all the same, read another way
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    // High half first: the byte 0x3F becomes "3f", and 32 bytes become the 64 characters that
    // IsToken expects.
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

Credentials::Credentials(std::filesystem::path folder, platform::Log& log)
    : file_(folder.empty() ? std::filesystem::path() : folder / kFileName), log_(log) {
  Load();
}

void Credentials::Load() {
  if (file_.empty()) return;
  const engine::files::ReadResult read = engine::files::ReadWhole(file_, kMostFileBytes);
  if (read.status == engine::files::ReadResult::kMissing) return;
  // With exceptions off, unparsable text gives a discarded value, which is no object and so takes
  // the branch below.
  nlohmann::json stored = nlohmann::json::parse(read.bytes, nullptr, false);
  if (read.status != engine::files::ReadResult::kRead || !stored.is_object()) {
    log_.Print("server accounts: " + file_.string() + " cannot be read; new accounts are drawn");
    return;
  }
  for (auto& [address, entry] : stored.items()) {
    if (!entry.is_object()) continue;
    nlohmann::json kept = nlohmann::json::object();
    // An entry with a malformed token keeps its pin, and TokenFor draws a new token for it later.
    if (IsToken(entry.value("token", nlohmann::json()))) kept["token"] = entry["token"];
    if (entry.contains("pin") && entry["pin"].is_string()) kept["pin"] = entry["pin"];
    servers_[address] = std::move(kept);
  }
  // A file that others could read is made private again.
  ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
}

void Credentials::Save() {
  if (file_.empty()) return;
  if (const std::string error = ReplacePrivate(file_, servers_.dump(1)); !error.empty())
    log_.Print("server accounts: " + error);
}

std::string Credentials::TokenFor(const std::string& address) {
  // An unknown address gets a null entry here, turned into an object before its keys are used.
  nlohmann::json& entry = servers_[address];
  if (!entry.is_object()) entry = nlohmann::json::object();
  if (!entry.contains("token")) {
    entry["token"] = DrawToken();
    Save();
  }
  return entry["token"].get<std::string>();
}

std::string Credentials::Pinned(const std::string& address) const {
  const auto entry = servers_.find(address);
  if (entry == servers_.end() || !entry->contains("pin")) return {};
  return (*entry)["pin"].get<std::string>();
}

void Credentials::Pin(const std::string& address, const std::string& fingerprint) {
  nlohmann::json& entry = servers_[address];
  if (!entry.is_object()) entry = nlohmann::json::object();
  entry["pin"] = fingerprint;
  Save();
}

}  // namespace online
