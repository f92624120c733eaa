// A room's row in the LAN browser, and the join from it.

#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/lan_pages.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/lan_rooms.h"

namespace game {
namespace {

constexpr std::string_view kJoinButton = "btn_enter_room";
constexpr std::string_view kCityPicture = "pool_lv";

}  // namespace

// The row's clones are made while the browser is open, after its controls were activated, so the
// row takes its button at its start as well as at each activation.
int LanRoomRow::EventInit(platform::Control& control) {
  row_ = &control;
  OwnJoinButton();
  return 1;
}

int LanRoomRow::EventActive(platform::Control& control) {
  row_ = &control;
  OwnJoinButton();
  return 1;
}

void LanRoomRow::OwnJoinButton() {
  if (platform::Control* button = row_->FindChild(kJoinButton)) button->SetOwner(row_);
}

void LanRoomRow::SetRoomInfo(int position, const LevelData& level, std::string_view title,
                             int count, int total) {
  m_index = position;
  m_level = &level;
  if (row_ == nullptr) return;
  if (platform::Control* name = row_->FindChild("text_player_name")) name->SetText(title);
  ShowTextId(row_->FindChild("text_level_name"), level.name);
  ShowSymbol(row_->FindChild("pic_room_city"),
             std::string(kCityPicture) + std::to_string(level.index));
  if (platform::Control* seats = row_->FindChild("text_player_count"))
    seats->SetText(std::to_string(count) + "/" + std::to_string(total));
  if (platform::Control* prize = row_->FindChild("text_room_prize"))
    prize->SetText(CoinText(level.prize));
}

int LanRoomRow::ControlEvent(std::string_view control, std::string_view message,
                             const platform::Value&, const platform::Value&) {
  if (control != kJoinButton) return 0;
  if (IsClick(message)) JoinRoom();
  return 1;
}

// Half the prize lets a player in; the fee is charged when the match starts, as far as the coins
// reach.
void LanRoomRow::JoinRoom() {
  if (m_level == nullptr || m_index < 0) return;
  const LevelData level = *m_level;
  UserInfo& own = game_.record_userdata.data.userinfo;
  const auto coins = static_cast<double>(game_.currency.GetCash());
  own.name = game_.host.identity.DisplayName();
  own.cash = coins;
  own.crystal = static_cast<double>(game_.currency.GetCrystal());
  if (coins < level.prize / 2) {
    ShortOfCoins(game_);
    return;
  }
  GameMgr& mgr = game_.game_mgr;
  mgr.SetLevelData(level);
  mgr.SetLevel(MODE_WIFI, level.index, level.call_mode);
  if (platform::LanRooms* rooms = LanRoomsOf(game_, "roominfo"))
    rooms->JoinLanRoom(m_index, RoomProfileOf(own));
}

}  // namespace game
