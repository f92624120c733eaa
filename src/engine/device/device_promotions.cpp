/*
 * Answers questions about the promoted games by their place in the list, and records which games
 * had their install page asked for and which have had their reward paid. Place lookups go through
 * At, which gives null outside the list, and KeyOf turns the game found into the name used in both
 * records. The visited names live in memory only, while SaveRewards writes the paid ones.
 */
#include "engine/device/device_promotions.h"

#include <nlohmann/json.hpp>

namespace engine {

DevicePromotions::DevicePromotions(std::filesystem::path folder, platform::Log& log)
    : log_(log),
      paid_(folder, kFileName, log,
            std::string("promotions: ") + kFileName +
                " is unreadable; it is replaced at the next reward paid") {}

const PromotedGame* DevicePromotions::At(int place) const {
  if (place < 0 || place >= Count()) return nullptr;
  return &games_[static_cast<std::size_t>(place)];
}

// Games sharing an install address share one key, so paying or visiting one counts for the other.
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

// A place outside the list counts as paid, so that no reward is found owing there.
bool DevicePromotions::RewardPaid(int place) const {
  const PromotedGame* game = At(place);
  return game == nullptr || paid_.Contains(KeyOf(*game));
}

bool DevicePromotions::Installed(int place) const {
  const PromotedGame* game = At(place);
  return game != nullptr && visited_.count(KeyOf(*game)) > 0;
}

void DevicePromotions::OpenInstallPage(int place) {
  const PromotedGame* game = At(place);
  if (game == nullptr) return;
  visited_.insert(KeyOf(*game));
  // Dumping the address as a JSON string escapes quotes and line breaks, and the replace handler
  // keeps invalid UTF-8 from throwing.
  const std::string address = game->install.empty() ? "(no address given)" : game->install;
  log_.Print(
      "promotions: a phone would open the install page of " + game->name.In("en") + ": " +
      nlohmann::json(address).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DevicePromotions::MarkRewardPaid(int place) {
  if (const PromotedGame* game = At(place)) paid_.Add(KeyOf(*game));
}

bool DevicePromotions::SaveRewards() {
  const std::string error = paid_.Save();
  if (error.empty()) return true;
  log_.Print("promotions: the paid rewards were not written: " + error);
  return false;
}

}  // namespace engine
