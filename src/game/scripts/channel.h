#pragma once
// The build's distribution channel and the feature flags it implies. Everything else asks these
// flags rather than the channel text.

#include <string>
#include <string_view>

namespace platform {
class Log;
}

namespace game {

class Channel {
 public:
  explicit Channel(platform::Log& log) : log_(log) {}

  // Stores the channel text and sets the flags for it; an unknown text keeps the defaults.
  void InitChannel(std::string_view channel);
  const std::string& GetChannel() const { return m_channel; }

  std::string m_channel;
  int m_iap_index = 2;       // the product row of the build
  bool m_bTolvaskAd = true;  // promoted games and the free-coins button
  bool m_bVideo = true;      // rewarded videos pay for the normal wheel
  bool m_bExitPage = true;   // the main menu's back key asks before leaving
  bool m_bRate = true;       // rating buttons
  bool m_bExchange = true;   // the gift-code button
  bool m_iCloud = false;     // the cloud-save button
  bool m_bcheck = false;     // review build: VIP, rankings, network play and chat hidden
  bool m_bTest = false;      // test build: the test keys work

 private:
  platform::Log& log_;
};

}  // namespace game
