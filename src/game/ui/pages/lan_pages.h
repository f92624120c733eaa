#pragma once
// Play over the local network: the room browser "wifibox3" lists the rooms that the network match
// service hears of and joins one through its row; the waiting room "wifibox1" shows the room's two
// seats until its host starts the match. A room is made from the city page, which opens the
// waiting room as its host.

#include <string_view>

#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "platform/control_script.h"
#include "platform/lan_rooms.h"
#include "platform/ui.h"

namespace game {

class Game;
struct LevelData;

// The rooms on the local network, when the network match service offers them.
platform::LanRooms* LanRoomsOf(Game& game, std::string_view asker);

// The room browser (script `lobby`). It asks for a discovery every kInterval seconds while
// discovery runs; a join in progress pauses it for kJoinPause seconds.
class LanLobby final : public ScriptedPage<LanLobby> {
 public:
  static constexpr double kInterval = 1.2;
  static constexpr double kJoinPause = 30;

  explicit LanLobby(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  void Update(double dt) override;
  void EventSizeChanged() override { LayOut(); }
  int EventKeyUp(int key) override;

  // The list drawn afresh from the service's rooms, in its order; one row by its room position.
  void UpdateRooms();
  void UpdateRoom(int position);

  bool Detecting() const { return m_bDetect; }

 private:
  int Event_CreateRoom(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OnDesktop(std::string_view, const platform::Value&, const platform::Value&);

  void Discover();
  void Close();
  void TakeTopBar();
  void LayOut();
  // Whether the room record at the position is one the list can show; it is then in m_room_info.
  bool ReadRoom(int position);
  void ShowRoom(int position);
  void ShowEmptyState();
  // Whether the browser looks for rooms or waits for the answer to a join.
  void ShowDiscovery();

  Game& game_;
  platform::Page* page_ = nullptr;
  platform::Control* m_list = nullptr;
  platform::Control* m_scrollbar = nullptr;
  platform::Control* own_back_ = nullptr;  // the page's own back button, for a run without the bar
  double m_time = 0;
  bool m_bDetect = true;
  bool m_joining = false;  // a join asked for and not yet answered
  platform::LanRoomRecord m_room_info;
  RowCache m_room_items;  // a row for each room position, kept for the run
};

// A row of the browser (control script `roominfo`): one room, and the button that joins it.
class LanRoomRow final : public platform::ControlScript {
 public:
  explicit LanRoomRow(Game& game) : game_(game) {}

  void Init(platform::Control& control) override { row_ = &control; }
  int EventInit(platform::Control& control) override;
  int EventActive(platform::Control& control) override;
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override;

  // The room at a position of the service's list, in the city of `level`.
  void SetRoomInfo(int position, const LevelData& level, std::string_view title, int count,
                   int total);
  // The join, as its button asks for it.
  void JoinRoom();

  int Position() const { return m_index; }

 private:
  void OwnJoinButton();

  Game& game_;
  platform::Control* row_ = nullptr;
  int m_index = -1;
  const LevelData* m_level = nullptr;
};

// The waiting room (script `room`): two seats, the prize of the room's city and the start,
// which only the host may give once both seats are taken.
class LanRoom final : public ScriptedPage<LanRoom> {
 public:
  static constexpr int kSeats = 2;

  explicit LanRoom(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventKeyUp(int key) override;

  void UpdateUsers();

 private:
  int Event_StartRoom(std::string_view, const platform::Value&, const platform::Value&);
  int Event_LeaveRoom(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OnDesktop(std::string_view, const platform::Value&, const platform::Value&);

  struct Seat {
    platform::Control* name = nullptr;
    platform::Control* head = nullptr;
    platform::Control* empty = nullptr;  // shown while nobody sits there
  };

  void TakeTopBar();
  void ShowRoom();
  void StartMatch();
  void LeaveRoom();
  void BackToBrowser();
  bool IsHost() const;

  Game& game_;
  platform::Page* page_ = nullptr;
  Seat seats_[kSeats];
  platform::Control* text_race_reward = nullptr;
  platform::Control* btn_start_room = nullptr;
  platform::Control* own_back_ = nullptr;
  platform::Page* m_public_bar = nullptr;
  platform::LanRoomRecord m_room_info;
  platform::LanUserRecord m_player_info;
};

}  // namespace game
