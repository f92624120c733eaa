/*
 * Lists the arena's lobby rooms from GameMgr and enters the one the player picks. A click on a
 * join button stores the room, raises the busy cover and sends the request; the "JoinRoomSuccese"
 * event then replaces all open pages with the hall. The page type decides whether an activation
 * asks the server for the rooms again, so SetType has to come before EventActive. The top bar
 * helper here serves the hall as well.
 */
#include <string>

#include "game/scripts/game.h"
#include "game/ui/pages/arena_hall.h"
#include "game/ui/pages/arena_lobby.h"
#include "game/ui/pages/profile_parts.h"
#include "platform/arena_lobby.h"

namespace game {
namespace {

constexpr std::string_view kPageName = "arena_room_list";
constexpr std::string_view kJoinButton = "btn_join_room";
constexpr std::string_view kTopBar = "public_bar";
constexpr std::string_view kBarSlot = "bar_slot";

}  // namespace

ArenaRoomList::ArenaRoomList(Game& game) : game_(game) {
  Bind("btn_return", &ArenaRoomList::Event_Close);
  Bind(std::string(kJoinButton), &ArenaRoomList::Event_JoinRoom);
  Bind(std::string(kDesktopSender), &ArenaRoomList::Event_OnDesktop);
}

int ArenaRoomList::EventInit(platform::Page& page) {
  platform::Control& root = page.Root();
  m_list = root.FindChild("list_rooms");
  m_scrollbar = root.FindChild("scroll_rooms");
  m_empty = root.FindChild("txt_rooms_empty");
  // The rows are bound only when the list exists; otherwise UpdateInfo finds them unbound and
  // draws nothing.
  if (m_list != nullptr) rows_.Bind(m_list, m_list->FindChild("win_clone_lobbyroom"), true);
  return 1;
}

// Only the value 2 means a return from the hall; any other value, a missing one included, is read
// as a fresh connection.
void ArenaRoomList::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first) == kTypeBack ? kTypeBack : kTypeConnected;
}

void EmbedTopBar(Game& game, platform::Page& page) {
  platform::Page* bar = game.ui.GetPage(kTopBar);
  if (bar == nullptr) return;
  // A page without a slot of its own gets the bar on its root.
  platform::Control* slot = page.Root().DirectChild(kBarSlot);
  (slot != nullptr ? *slot : page.Root()).EmbedPage(*bar);
}

int ArenaRoomList::EventActive(platform::Page& page) {
  EmbedTopBar(game_, page);
  // Coming back from a room, the stored rooms and player counts may be old, so they are requested
  // again. The list below is drawn at once from what is stored.
  if (m_type == kTypeBack) RequestArenaRooms(game_, kPageName);
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int ArenaRoomList::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int ArenaRoomList::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Back();
  return 1;
}

// Draws one row per room in the map's order. place ends as the number of rooms, so it also tells
// ShowFirst how many rows to show and whether the empty text appears.
void ArenaRoomList::UpdateInfo() {
  if (!rows_.Bound()) return;
  std::size_t place = 0;
  for (const auto& [room, info] : game_.game_mgr.m_lobby_room) {
    platform::Control& row = rows_.Row(place++);
    // The button carries the room number, which Event_JoinRoom reads back from the click.
    SetButtonId(row.FindChild(kJoinButton), room, m_list);
    ShowFigure(row.FindChild("room_num"), room);
    ShowFigure(row.FindChild("usercount"), info.usercount);
  }
  rows_.ShowFirst(place);
  Show(m_empty, place == 0);
  LayOutList(m_list, m_scrollbar);
}

int ArenaRoomList::Event_Close(std::string_view message, const platform::Value&,
                               const platform::Value&) {
  if (IsClick(message)) Back();
  return 1;
}

int ArenaRoomList::Event_JoinRoom(std::string_view message, const platform::Value& p0,
                                  const platform::Value&) {
  if (!IsClick(message)) return 1;
  const int room = IdOf(p0);
  // The room and the cover are set before the request goes out, so an answer given at once finds
  // both.
  game_.game_mgr.m_lobby_roomid = room;
  game_.ui.OpenDialog("black_window");
  if (platform::ArenaLobby* arena = ArenaOf(game_, kPageName)) arena->EnterLobbyRoom(room);
  return 1;
}

int ArenaRoomList::Event_OnDesktop(std::string_view event, const platform::Value&,
                                   const platform::Value&) {
  if (event != "JoinRoomSuccese") return 0;
  // Takes down the busy cover together with the room list before the hall opens.
  game_.ui.CloseAll();
  game_.ui.OpenWindow("arena");
  return 1;
}

// Closes the link to the arena and opens the leaving wait, which goes on to the mode hub by itself
// when its time is up.
void ArenaRoomList::Back() {
  game_.ui.Close(kPageName);
  if (platform::ArenaLobby* arena = ArenaOf(game_, kPageName)) arena->CloseArena();
  game_.ui.OpenWindow("in_out_room", static_cast<double>(InOutRoomPage::kLeaving));
}

}  // namespace game
