/*
 * Maps the channel text to one row of a constant table and copies that row into the public members
 * of Channel. Until InitChannel runs, those members hold the header's defaults, which equal the
 * first row; a change to one needs the same change to the other.
 */
#include "game/scripts/channel.h"

#include <algorithm>
#include <array>

#include "platform/log.h"

namespace game {
namespace {

// Rows are filled by position, so the member order must match the table's columns; two swapped
// flags would still compile.
struct ChannelFlags {
  std::string_view channel;
  int iap_index;
  bool tolvask_ad, video, exit_page, rate, exchange, cloud, check, test;
};

// clang-format off
// Any text not listed takes the flags of the first row.
constexpr std::array<ChannelFlags, 8> kChannels{{
  //  channel          row  promo  video  exit   rate   exch   cloud  review test
    {"",                2, true,  true,  true,  true,  true,  false, false, false},
    {"ios",             3, true,  true,  false, false, false, true,  false, false},
    {"wp8",             2, true,  false, true,  true,  true,  false, false, false},
    {"android_gp",      2, false, true,  false, true,  false, false, false, false},
    {"android_my",      3, false, false, false, false, true,  false, false, false},
    {"android_ck",      1, false, false, false, false, false, false, false, false},
    {"android_check",   1, false, false, false, false, false, false, true,  false},
    {"test",            3, true,  false, false, false, false, true,  false, true},
}};
// clang-format on

}  // namespace

void Channel::InitChannel(std::string_view channel) {
  m_channel = std::string(channel);
  log_.Print("InitChannel: " + m_channel);
  const auto* found = std::find_if(kChannels.begin(), kChannels.end(),
                                   [&](const ChannelFlags& row) { return row.channel == channel; });
  // An unknown text falls back to the first row, yet m_channel keeps it as given. Every flag is
  // then written, so a second call leaves nothing from the first.
  const ChannelFlags& row = found == kChannels.end() ? kChannels.front() : *found;
  m_iap_index = row.iap_index;
  m_bTolvaskAd = row.tolvask_ad;
  m_bVideo = row.video;
  m_bExitPage = row.exit_page;
  m_bRate = row.rate;
  m_bExchange = row.exchange;
  m_iCloud = row.cloud;
  m_bcheck = row.check;
  m_bTest = row.test;
}

}  // namespace game
