// The LAN room browser "wifibox3".

#include <algorithm>
#include <string>
#include <variant>

#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/lan_pages.h"
#include "game/ui/pages/profile_parts.h"
#include "platform/lan_rooms.h"

namespace game {
namespace {

constexpr std::string_view kRoomPage = "wifibox1";
constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";
constexpr std::string_view kLowerStrip = "down_bar";
constexpr std::string_view kContent = "win_lan_rooms";
constexpr std::string_view kOpenAnimation = "ani_newbox";
constexpr std::string_view kScanAnimation = "ani_lan_scan";
constexpr std::string_view kLiveAnimation = "ani_flash";
constexpr std::string_view kJoinFailedText = "pro_text3";

// A looping animation started once and left to run through the redrawings.
void KeepPlaying(platform::Control* control, std::string_view animation) {
  if (control != nullptr && control->Animation() != animation)
    control->PlayAnimation(animation, true);
}

}  // namespace

// Null is an ordinary result that callers must test; the log line names who asked.
platform::LanRooms* LanRoomsOf(Game& game, std::string_view asker) {
  auto* rooms = dynamic_cast<platform::LanRooms*>(&game.host.net);
  if (rooms == nullptr)
    game.host.log.Print(std::string(asker) + ": the network match service has no LAN rooms");
  return rooms;
}

LanLobby::LanLobby(Game& game) : game_(game) {
  Bind("btn_create_room", &LanLobby::Event_CreateRoom);
  Bind("btn_return", &LanLobby::Event_Close);
  Bind(std::string(kDesktopSender), &LanLobby::Event_OnDesktop);
}

int LanLobby::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_list = root.FindChild("list_room");
  m_scrollbar = root.FindChild("scroll_room");
  // Taken as a direct child, so a button of the same name deeper in the page is not picked up by
  // mistake.
  own_back_ = root.DirectChild("btn_return");
  // Without a list the rows stay unbound, which UpdateRooms and UpdateRoom test before they touch
  // them.
  if (m_list != nullptr) m_room_items.Bind(m_list, m_list->FindChild("room_item"), true);
  return 1;
}

int LanLobby::EventActive(platform::Page& page) {
  // The profile a join hands over is the saved one itself, holding the money of this moment.
  UserInfo& own = game_.record_userdata.data.userinfo;
  own.cash = static_cast<double>(game_.currency.GetCash());
  own.crystal = static_cast<double>(game_.currency.GetCrystal());
  TakeTopBar();
  if (platform::Control* content = page.Root().FindChild(kContent))
    content->PlayAnimation(kOpenAnimation, false);
  // Shows the rooms the service already knows before a new search is sent out.
  UpdateRooms();
  // The result is dropped on purpose: the call is made for its log line when the service has no
  // LAN rooms.
  LanRoomsOf(game_, "lobby");
  Discover();
  m_time = 0;
  m_bDetect = true;
  m_joining = false;
  ShowDiscovery();
  return 1;
}

// Borrows the shared top bar for this page. The own return button is hidden only once the bar is
// in place, so a failed borrowing leaves the player a way back.
void LanLobby::TakeTopBar() {
  platform::Page* bar = game_.ui.GetPage(kTopBar);
  if (bar == nullptr || page_ == nullptr) return;
  platform::Control* slot = page_->Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page_->Root()).EmbedPage(*bar);
  if (platform::Control* strip = bar->Root().FindChild(kLowerStrip)) strip->SetVisible(false);
  if (own_back_ != nullptr) own_back_->SetVisible(false);
}

// One timer serves two phases: while m_bDetect is set it spaces the searches by kInterval, and
// during a join it measures kJoinPause.
void LanLobby::Update(double dt) {
  m_time += dt;
  if (m_bDetect) {
    if (m_time < kInterval) return;
    Discover();
    m_time = 0;
    return;
  }
  // A join that never answered: the browser looks again, at once on the next frame.
  if (m_time <= kJoinPause) return;
  // m_time is deliberately not reset: it is already past kJoinPause, so the next frame searches at
  // once provided kInterval is no longer than that pause.
  m_bDetect = true;
  m_joining = false;
  ShowDiscovery();
}

void LanLobby::ShowDiscovery() {
  if (page_ == nullptr) return;
  platform::Control& root = page_->Root();
  ShowTextId(root.FindChild("txt_lan_searching"), m_joining ? "lan_joining" : "lan_searching");
  KeepPlaying(root.FindChild("ic_lan_live"), kLiveAnimation);
}

// A service without LAN rooms is reported once, at the opening, not at every period.
void LanLobby::Discover() {
  if (auto* rooms = dynamic_cast<platform::LanRooms*>(&game_.host.net)) rooms->DiscoverRooms();
}

int LanLobby::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Close();
  return 1;
}

void LanLobby::Close() {
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  game_.ui.OpenWindow("gamemodel");
}

// A room whose city the game does not know is left out: nobody could play it here. So is one
// whose users do not fit its seats, which no host of ours announces.
bool LanLobby::ReadRoom(int position) {
  // Fills the member m_room_info, which ShowRoom reads right afterwards. It holds one room at a
  // time, and after a false result its content must not be shown.
  const platform::LanRooms* rooms = dynamic_cast<platform::LanRooms*>(&game_.host.net);
  if (rooms == nullptr || !rooms->FillRoom(position, m_room_info)) return false;
  const std::string room = "lobby: room " + std::to_string(position);
  if (FindLevel(m_room_info.level) == nullptr) {
    game_.host.log.Print(room + " is in no known city (" + std::to_string(m_room_info.level) + ")");
    return false;
  }
  const platform::LanRoomRecord& r = m_room_info;
  // A room with 0 of 2 seats taken passes, while 3 of 2 or a total of 0 is refused.
  if (r.playertotal < 1 || r.playercount < 0 || r.playercount > r.playertotal) {
    game_.host.log.Print(room + " has " + std::to_string(r.playercount) + " users in " +
                         std::to_string(r.playertotal) + " seats");
    return false;
  }
  return true;
}

void LanLobby::ShowRoom(int position) {
  // The row index equals the room's position, so a refused room keeps its hidden row and the rooms
  // after it do not shift.
  platform::Control& row = m_room_items.Row(static_cast<std::size_t>(position));
  if (!ReadRoom(position)) {
    row.SetVisible(false);
    return;
  }
  if (auto* script = dynamic_cast<LanRoomRow*>(row.Script())) {
    // FindLevel can be dereferenced here because ReadRoom has already refused a room with an
    // unknown level.
    script->SetRoomInfo(position, *FindLevel(m_room_info.level), m_room_info.title,
                        m_room_info.playercount, m_room_info.playertotal);
  }
  // The button carries the room's position, so a click on it can be traced to the room.
  SetButtonId(row.FindChild("btn_enter_room"), position, m_list);
}

void LanLobby::UpdateRooms() {
  if (!m_room_items.Bound()) return;
  const platform::LanRooms* rooms = dynamic_cast<platform::LanRooms*>(&game_.host.net);
  // A negative count is raised to 0, since its cast to size_t below would become a huge number of
  // rows. A service without LAN rooms also counts as 0, so the list is emptied.
  const int count = rooms != nullptr ? std::max(rooms->RoomCount(), 0) : 0;
  for (int position = 0; position < count; ++position) ShowRoom(position);
  m_room_items.ShowFirst(static_cast<std::size_t>(count));
  LayOut();
}

// Refreshes a single row. The negative test must stay ahead of the cast to size_t, where -1 would
// turn into the largest index.
void LanLobby::UpdateRoom(int position) {
  const platform::LanRooms* rooms = dynamic_cast<platform::LanRooms*>(&game_.host.net);
  if (!m_room_items.Bound() || rooms == nullptr) return;
  // Only a row the list already holds: a room beyond it comes with the next "RefreshRoom".
  if (position < 0 || position >= rooms->RoomCount() ||
      static_cast<std::size_t>(position) >= m_room_items.Size()) {
    game_.host.log.Print("lobby: no row for room " + std::to_string(position));
    return;
  }
  ShowRoom(position);
  LayOut();
}

void LanLobby::LayOut() {
  // The list is laid out first because ShowEmptyState reads its scroll limit to decide on the
  // scrollbar.
  LayOutList(m_list, m_scrollbar);
  ShowEmptyState();
}

void LanLobby::ShowEmptyState() {
  if (page_ == nullptr) return;
  // Looks at visible rows, not at the number of rooms, because ShowRoom may have hidden some of
  // them.
  bool any = false;
  for (std::size_t place = 0; place < m_room_items.Size(); ++place) {
    if (const platform::Control* row = m_room_items.At(place); row != nullptr && row->IsVisible())
      any = true;
  }
  platform::Control& root = page_->Root();
  Show(root.FindChild("st_lan_empty"), !any);
  // The scrollbar needs both a visible row and something to scroll: a list that fits has a limit
  // of zero.
  if (m_list != nullptr) Show(m_scrollbar, any && m_list->ScrollLimit() != platform::Vec2{});
  KeepPlaying(root.FindChild("ic_lan_scan"), kScanAnimation);
}

int LanLobby::Event_CreateRoom(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (!IsClick(message)) return 1;
  if (page_ != nullptr) game_.host.ui.Close(*page_);
  game_.ui.OpenWindow("level");
  return 1;
}

int LanLobby::Event_Close(std::string_view message, const platform::Value&,
                          const platform::Value&) {
  if (IsClick(message)) Close();
  return 1;
}

int LanLobby::Event_OnDesktop(std::string_view event, const platform::Value& p0,
                              const platform::Value&) {
  if (event == "RefreshRoom") {
    UpdateRooms();
    return 1;
  }
  if (event == "RefreshRoomInfo") {
    // The event value is a variant, so one without a number is logged rather than read as a
    // position.
    if (const double* position = std::get_if<double>(&p0)) {
      UpdateRoom(IdOf(*position));
    } else {
      game_.host.log.Print("lobby: a room refreshed without its position");
    }
    return 1;
  }
  if (event == "PreJoinRoom") {
    // Stops the searches and restarts the timer, so Update counts the join pause from this moment.
    m_bDetect = false;
    m_time = 0;
    m_joining = true;
    ShowDiscovery();
    return 0;
  }
  if (event == "JoinRoomFailed") {
    // Only the text changes back here; m_bDetect stays false, so searching resumes when the join
    // pause in Update has run out.
    m_joining = false;
    ShowDiscovery();
    game_.ui.OpenDialog("prompt_box", std::string(kJoinFailedText));
    return 1;
  }
  // Leaves the browser for the room page.
  if (event == "UserUpdate") {
    if (page_ != nullptr) game_.host.ui.Close(*page_);
    game_.ui.OpenWindow(kRoomPage);
    return 1;
  }
  return 0;
}

}  // namespace game
