#pragma once
// The promotions on a desktop: the promoted games and the announcement of the settings, with the
// install rewards already paid kept in a file of the data folder, apart from the player record, as
// a phone keeps them in a file of its own. A desktop installs nothing: a game counts as installed
// once its install page was asked for in this run, so that coming back to its row pays it as it
// would on a phone.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/device_settings.h"
#include "engine/device/stored_names.h"
#include "platform/log.h"

namespace engine {

class DevicePromotions {
 public:
  static constexpr const char* kFileName = "promotions_paid.json";

  // An empty folder keeps the paid rewards for this run only.
  DevicePromotions(std::filesystem::path folder, platform::Log& log);

  void SetGames(std::vector<PromotedGame> games) { games_ = std::move(games); }
  void SetAnnouncement(Announcement announcement) { announcement_ = std::move(announcement); }
  const std::vector<PromotedGame>& Games() const { return games_; }
  const Announcement& TheAnnouncement() const { return announcement_; }

  // Places run from 0 to Count() - 1; a place outside gives nothing and does nothing.
  int Count() const { return static_cast<int>(games_.size()); }
  std::string_view RewardKind(int place) const;
  double RewardValue(int place) const;
  bool RewardPaid(int place) const;
  bool Installed(int place) const;
  // A phone would open the store's page; a desktop logs its address.
  void OpenInstallPage(int place);
  void MarkRewardPaid(int place);
  // Writes the file of paid rewards; false (logged) when it cannot.
  bool SaveRewards();
  bool HasAnnouncement() const { return !announcement_.Empty(); }

 private:
  const PromotedGame* At(int place) const;
  // What names a game in the file: its install address, else its English name.
  static std::string KeyOf(const PromotedGame& game);

  platform::Log& log_;
  std::vector<PromotedGame> games_;
  Announcement announcement_;
  StoredNames paid_;
  std::set<std::string, std::less<>> visited_;
};

}  // namespace engine
