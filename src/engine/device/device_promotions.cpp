#include "engine/device/device_promotions.h"

#include <nlohmann/json.hpp>

#include "engine/storage/durable_files.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

}  // namespace

DevicePromotions::DevicePromotions(std::filesystem::path folder, platform::Log& log)
    : folder_(std::move(folder)), log_(log) {
  if (folder_.empty()) return;
  const files::ReadResult read = files::ReadWhole(folder_ / kFileName, kMaxFileBytes);
  if (read.status == files::ReadResult::kMissing) return;
  const nlohmann::json stored = read.status == files::ReadResult::kRead
                                    ? nlohmann::json::parse(read.bytes, nullptr, false)
                                    : nlohmann::json();
  if (!stored.is_array()) {
    log_.Print(std::string("promotions: ") + kFileName +
               " is unreadable; it is replaced at the next reward paid");
    return;
  }
  for (const nlohmann::json& key : stored) {
    if (key.is_string()) paid_.insert(key.get<std::string>());
  }
}

const PromotedGame* DevicePromotions::At(int place) const {
  if (place < 0 || place >= Count()) return nullptr;
  return &games_[static_cast<std::size_t>(place)];
}

std::string DevicePromotions::KeyOf(const PromotedGame& game) {
  return game.install.empty() ? game.name.In("en") : game.install;
}

std::string_view DevicePromotions::RewardKind(int place) const {
  const PromotedGame* game = At(place);
  return game == nullptr ? std::string_view{} : std::string_view(game->reward_kind);
}

double DevicePromotions::RewardValue(int place) const {
  const PromotedGame* game = At(place);
  return game == nullptr ? 0 : game->reward_amount;
}

bool DevicePromotions::RewardPaid(int place) const {
  const PromotedGame* game = At(place);
  return game == nullptr || paid_.count(KeyOf(*game)) > 0;
}

bool DevicePromotions::Installed(int place) const {
  const PromotedGame* game = At(place);
  return game != nullptr && visited_.count(KeyOf(*game)) > 0;
}

void DevicePromotions::OpenInstallPage(int place) {
  const PromotedGame* game = At(place);
  if (game == nullptr) return;
  visited_.insert(KeyOf(*game));
  const std::string address = game->install.empty() ? "(no address given)" : game->install;
  log_.Print(
      "promotions: a phone would open the install page of " + game->name.In("en") + ": " +
      nlohmann::json(address).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DevicePromotions::MarkRewardPaid(int place) {
  if (const PromotedGame* game = At(place)) paid_.insert(KeyOf(*game));
}

bool DevicePromotions::SaveRewards() {
  if (folder_.empty()) return true;
  const std::filesystem::path file = folder_ / kFileName;
  const std::filesystem::path temp = folder_ / (std::string(kFileName) + ".tmp");
  const std::string text =
      nlohmann::json(paid_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error = files::WriteSynced(temp, text);
  if (error.empty()) error = files::Rename(temp, file);
  if (error.empty()) error = files::SyncFolder(folder_);
  if (error.empty()) return true;
  files::Remove(temp);
  log_.Print("promotions: the paid rewards were not written: " + error);
  return false;
}

}  // namespace engine
