#pragma once
// The remote settings and the promotions as the game asks for them, from the desktop's settings
// file: the numbers by section and key, the promoted games and the announcement. The pages find
// the promotions by asking the remote settings for them.

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device_promotions.h"
#include "engine/device/device_settings.h"
#include "game/scripts/page_services.h"
#include "platform/remote_settings.h"

namespace apps {

class HostRemote final : public platform::RemoteSettings,
                         public game::PromotedGames,
                         public game::Announcements {
 public:
  HostRemote(const engine::DeviceSettings& settings, engine::DevicePromotions& promotions)
      : settings_(settings), promotions_(promotions) {}

  std::optional<double> Number(std::string_view section, std::string_view key) const override {
    return settings_.Number(section, key);
  }

  int MoreGameCount() const override { return promotions_.Count(); }
  std::string_view RewardKind(int place) const override { return promotions_.RewardKind(place); }
  double RewardValue(int place) const override { return promotions_.RewardValue(place); }
  bool RewardPaid(int place) const override { return promotions_.RewardPaid(place); }
  bool Installed(int place) const override { return promotions_.Installed(place); }
  void OpenInstallPage(int place) override { promotions_.OpenInstallPage(place); }
  void MarkRewardPaid(int place) override { promotions_.MarkRewardPaid(place); }
  void SaveRewards() override { promotions_.SaveRewards(); }

  bool HasAnnouncement() const override { return promotions_.HasAnnouncement(); }

 private:
  const engine::DeviceSettings& settings_;
  engine::DevicePromotions& promotions_;
};

}  // namespace apps
