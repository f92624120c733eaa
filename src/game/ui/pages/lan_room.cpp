// The LAN waiting room "wifibox1".

#include <algorithm>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/lan_pages.h"
#include "game/ui/pages/page_links.h"
#include "game/ui/pages/profile_parts.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/lan_rooms.h"

namespace game {
namespace {

constexpr std::string_view kBrowserPage = "wifibox3";
constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kLowerStrip = "down_bar";
constexpr std::string_view kContent = "win_lan_room";
constexpr std::string_view kOpenAnimation = "ani_newbox";
constexpr std::string_view kSeatAnimation = "ani_flash";
constexpr std::string_view kWaitAnimation = "ani_link";
constexpr std::string_view kCityPicture = "pool_lv";

}  // namespace

// The room's leave button and the return button share one handler, so both leave the room in the
// same way. Events that come from the desktop sender rather than a control go to Event_OnDesktop.
LanRoom::LanRoom(Game& game) : game_(game) {
  Bind("btn_start_room", &LanRoom::Event_StartRoom);
  Bind("btn_leave_room", &LanRoom::Event_LeaveRoom);
  Bind("btn_return", &LanRoom::Event_LeaveRoom);
  Bind(std::string(kDesktopSender), &LanRoom::Event_OnDesktop);
}

// Looks the controls up once and keeps the pointers; a control the layout lacks stays null, which
// is why the later methods test each one before use. The seat number, counted from 0, ends the
// control names: seat 1 takes text_player_name1, icon_player1 and st_seat_empty1.
int LanRoom::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  for (int seat = 0; seat < kSeats; ++seat) {
    const std::string n = std::to_string(seat);
    seats_[seat].name = root.FindChild("text_player_name" + n);
    seats_[seat].head = root.FindChild("icon_player" + n);
    seats_[seat].empty = root.FindChild("st_seat_empty" + n);
  }
  text_race_reward = root.FindChild("text_race_reward");
  btn_start_room = root.FindChild("btn_start_room");
  own_back_ = root.DirectChild("btn_return");
  m_public_bar = game_.ui.GetPage(kTopBar);
  return 1;
}

int LanRoom::EventActive(platform::Page& page) {
  TakeTopBar();
  if (platform::Control* content = page.Root().FindChild(kContent))
    content->PlayAnimation(kOpenAnimation, false);
  ShowRoom();
  UpdateUsers();
  game_.EventNotice("lan_enter");
  return 1;
}

void LanRoom::TakeTopBar() {
  if (m_public_bar == nullptr || page_ == nullptr) return;
  // Without a slot of its own the page takes the bar straight into its root.
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*m_public_bar);
  if (platform::Control* strip = m_public_bar->Root().FindChild(kLowerStrip))
    strip->SetVisible(false);
  // The page's own back button goes only once the bar is in place. When there is no bar the early
  // return above leaves it visible, so the player still has a button to leave by.
  if (own_back_ != nullptr) own_back_->SetVisible(false);
}

// The room's city and what its winner takes; a room in a city the game does not know shows none.
void LanRoom::ShowRoom() {
  // The record is emptied first, so that a failed CurrentRoom leaves nothing of an earlier room to
  // be shown.
  m_room_info = platform::LanRoomRecord{};
  // The network service need not offer rooms; the cast then gives null, in_room is false and the
  // page shows an empty title and no city.
  const platform::LanRooms* rooms = dynamic_cast<platform::LanRooms*>(&game_.host.net);
  const bool in_room = rooms != nullptr && rooms->CurrentRoom(m_room_info);
  const LevelData* city = in_room ? FindLevel(m_room_info.level) : nullptr;
  if (in_room && city == nullptr) {
    game_.host.log.Print("room: the room is in no known city (" +
                         std::to_string(m_room_info.level) + ")");
  }
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  if (platform::Control* title = root.FindChild("text_room_title"))
    title->SetText(in_room ? m_room_info.title : std::string());
  Show(root.FindChild("win_room_city"), city != nullptr);
  if (city == nullptr) return;
  ShowSymbol(root.FindChild("pic_room_city"),
             std::string(kCityPicture) + std::to_string(city->index));
  ShowTextId(root.FindChild("text_room_city"), city->name);
  if (text_race_reward != nullptr) text_race_reward->SetText(CoinText(city->prize));
}

bool LanRoom::IsHost() const {
  return game_.host.net.IsHost();
}

void LanRoom::UpdateUsers() {
  const platform::LanRooms* rooms = dynamic_cast<platform::LanRooms*>(&game_.host.net);
  // A missing service or a negative count becomes 0 users. The loop below relies on this: with a
  // null service no seat is below users, so FillUser is never called through the null pointer.
  const int users = rooms != nullptr ? std::max(rooms->UserCount(), 0) : 0;
  for (int seat = 0; seat < kSeats; ++seat) {
    Seat& place = seats_[seat];
    // Each seat is cleared before it is filled, since a player who left would otherwise keep a
    // name and head on the page.
    if (place.name != nullptr) place.name->SetText("");
    if (place.head != nullptr) place.head->SetSymbol("");
    m_player_info = platform::LanUserRecord{};
    // A seat counts as taken only when its number is below the count and its record can be read.
    // With one user, seat 0 is asked for and seat 1 is shown empty without a call.
    const bool taken = seat < users && rooms->FillUser(seat, m_player_info);
    if (taken) {
      if (place.name != nullptr) place.name->SetText(m_player_info.name);
      if (place.head != nullptr)
        place.head->SetSymbol(RecordUserdata::GetHeadIconByIndex(m_player_info.head));
    }
    Show(place.head, taken);
    Show(place.empty, !taken);
    if (place.empty != nullptr && !taken) place.empty->PlayAnimation(kSeatAnimation, true);
  }
  if (page_ == nullptr) return;
  // Taken from the user count, not from the seats filled above: 1 user leaves the waiting part
  // shown and the start disabled, 2 users switch to the ready part.
  const bool full = users >= kSeats;
  platform::Control& root = page_->Root();
  Show(root.FindChild("win_waiting"), !full);
  Show(root.FindChild("win_ready"), full);
  if (platform::Control* dot = root.FindChild("ic_waiting_1"); dot != nullptr && !full)
    dot->PlayAnimation(kWaitAnimation, true);
  ShowTextId(root.FindChild("txt_room_ready"), IsHost() ? "lan_ready_host" : "lan_ready_guest");
  // Both conditions are worked out afresh at every update, so the button is disabled again when a
  // player leaves.
  if (btn_start_room != nullptr) EnableLink(game_, *btn_start_room, IsHost() && full);
}

// The host is tested here again, apart from the button's state, so a click from a guest starts
// nothing. This only asks the service for the match; the page pays and moves on when StartLoading
// arrives.
void LanRoom::StartMatch() {
  if (!IsHost()) return;
  if (platform::LanRooms* rooms = LanRoomsOf(game_, "room")) rooms->StartMatch();
}

// A host closes the room, while a guest only gives up the seat. The browser opens in either case,
// also when there is no room service to tell.
void LanRoom::LeaveRoom() {
  if (platform::LanRooms* rooms = LanRoomsOf(game_, "room")) {
    if (IsHost()) {
      rooms->CloseRoom();
    } else {
      rooms->LeaveRoom();
    }
  }
  BackToBrowser();
}

void LanRoom::BackToBrowser() {
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  game_.ui.OpenWindow(kBrowserPage);
}

int LanRoom::EventKeyUp(int key) {
  if (key == platform::kKeyBack) LeaveRoom();
  return 1;
}

int LanRoom::Event_StartRoom(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) StartMatch();
  return 1;
}

int LanRoom::Event_LeaveRoom(std::string_view message, const platform::Value&,
                             const platform::Value&) {
  if (IsClick(message)) LeaveRoom();
  return 1;
}

// Answers 1 for the events it handles and 0 for the rest.
int LanRoom::Event_OnDesktop(std::string_view event, const platform::Value&,
                             const platform::Value&) {
  if (event == "StartLoading") {
    // The fee as far as the coins reach: a guest let in with half the prize plays all the same.
    const int fee = game_.game_mgr.m_level_data.fee;
    if (!game_.currency.PayCash(fee))
      game_.host.log.Print("room: the fee " + std::to_string(fee) + " is more than the coins");
    // Saved after the payment and before the level starts, so the save already holds the coins
    // left.
    game_.Save();
    if (page_ != nullptr) game_.host.ui.Close(*page_);
    game_.game_mgr.StartLevel();
    return 1;
  }
  if (event == "UserUpdate") {
    UpdateUsers();
    return 1;
  }
  // Here the room is already gone or left, so the page goes straight to the browser without
  // calling CloseRoom or LeaveRoom.
  if (event == "OnConnectionLost" || event == "QuitRoom") {
    BackToBrowser();
    return 1;
  }
  return 0;
}

}  // namespace game
