#include "engine/device/gift_codes.h"

#include <nlohmann/json.hpp>

#include "engine/storage/durable_files.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

}  // namespace

std::string GiftCodeBook::Canonical(std::string_view code) {
  const auto first = code.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = code.find_last_not_of(" \t\r\n");
  std::string out(code.substr(first, last - first + 1));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

GiftCodeBook::GiftCodeBook(std::filesystem::path folder, platform::Log& log)
    : folder_(std::move(folder)), log_(log) {
  if (folder_.empty()) return;
  const files::ReadResult read = files::ReadWhole(folder_ / kFileName, kMaxFileBytes);
  if (read.status == files::ReadResult::kMissing) return;
  const nlohmann::json stored = read.status == files::ReadResult::kRead
                                    ? nlohmann::json::parse(read.bytes, nullptr, false)
                                    : nlohmann::json();
  if (!stored.is_array()) {
    log_.Print(std::string("gift codes: ") + kFileName +
               " is unreadable; it is replaced at the next code redeemed");
    return;
  }
  for (const nlohmann::json& code : stored) {
    if (code.is_string()) used_.insert(Canonical(code.get<std::string>()));
  }
}

GiftCodeBook::Redeemed GiftCodeBook::Redeem(std::string_view typed) {
  const std::string code = Canonical(typed);
  const GiftCode* grant = nullptr;
  for (const auto& [name, entry] : codes_) {
    if (Canonical(name) == code) grant = &entry;
  }
  if (code.empty() || grant == nullptr) return {Outcome::kUnknown, {}};
  if (used_.count(code) > 0) return {Outcome::kUsed, {}};
  used_.insert(code);
  if (const std::string error = Write(); !error.empty()) {
    used_.erase(code);
    log_.Print("gift codes: cannot keep the code as used (" + error + "); nothing is granted");
    return {Outcome::kNotSaved, {}};
  }
  return {Outcome::kGranted, *grant};
}

std::string GiftCodeBook::Write() const {
  if (folder_.empty()) return {};
  const std::filesystem::path file = folder_ / kFileName;
  const std::filesystem::path temp = folder_ / (std::string(kFileName) + ".tmp");
  const nlohmann::json list(used_);
  if (std::string error = files::WriteSynced(temp, list.dump(2) + "\n"); !error.empty())
    return error;
  if (std::string error = files::Rename(temp, file); !error.empty()) {
    files::Remove(temp);
    return error;
  }
  return files::SyncFolder(folder_);
}

}  // namespace engine
