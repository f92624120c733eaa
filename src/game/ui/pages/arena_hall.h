#pragma once
// The arena between the server link and a table: the room list "arena_room_list", the hall
// "arena" with the tables of the room entered, their seats, fees, rounds, prizes and trophies,
// the rules dialog "arena_ruler", and the busy cover "black_window" that stands over a page while
// the server is asked for a room or a seat.

#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "game/ui/pages/shop_kit.h"
#include "game/ui/pages/system_dialogs.h"
#include "platform/ui.h"

namespace game {

class Game;
struct TableInfo;

// The lobby rooms with the players in each. A room is entered under the busy cover; back leaves
// the arena through the leaving wait.
class ArenaRoomList final : public ScriptedPage<ArenaRoomList>, public Redrawable {
 public:
  static constexpr int kTypeConnected = 1, kTypeBack = 2;

  explicit ArenaRoomList(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void UpdateInfo() override;

  int m_type = kTypeConnected;

 private:
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_JoinRoom(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OnDesktop(std::string_view, const platform::Value&, const platform::Value&);
  void Back();

  Game& game_;
  platform::Page* page_ = nullptr;
  RowCache rows_;
  platform::Control* m_list = nullptr;
  platform::Control* m_scrollbar = nullptr;
  platform::Control* m_empty = nullptr;
};

// The tables of the lobby room entered. A seat is asked for under the busy cover once the coins
// cover the table's fee; the server's answer opens the table room or says why not.
class ArenaHallPage final : public ScriptedPage<ArenaHallPage>,
                            public Redrawable,
                            public ArenaHall {
 public:
  // From the fourth press after an activation on, each press of this key sends the server the
  // maintenance command; the server obeys only the operators it names.
  static constexpr int kMaintenanceKey = 123;
  static constexpr int kMaintenancePresses = 4;

  explicit ArenaHallPage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(); }
  int EventKeyUp(int key) override;

  void UpdateInfo() override;
  void UpdateInfoSingle(int table) override;

  bool m_bsitdown = false;       // a seat request is pending
  bool m_bTurnChampion = false;  // the server made the player champion since the activation
  bool m_bopen = true;           // the ranking panel is still to slide in by itself
  int m_key_count = 0;           // presses of the maintenance key since the activation

 private:
  int Event_Ruler(std::string_view, const platform::Value&, const platform::Value&);
  int Event_Close(std::string_view, const platform::Value&, const platform::Value&);
  int Event_SitDown(std::string_view, const platform::Value&, const platform::Value&);
  int Event_OnDesktop(std::string_view, const platform::Value&, const platform::Value&);

  void TakeRankingPanel();
  void Back();
  void SitDown(int table);
  // The answers to a seat request.
  void Seated(int chair, bool pay);
  void SeatRefused();
  void PeerLinkFailed();
  void Inform(std::string_view text_id);
  // A row shows its table, or waits in the template's look until the table's seats have come.
  void DrawRow(platform::Control& row, int table);
  void DrawChair(platform::Control& row, int chair, const TableInfo& info);
  int CurrentRound() const;

  Game& game_;
  platform::Page* page_ = nullptr;
  RowCache rows_;
  std::vector<int> shown_;  // the table of each shown row, by place
  platform::Control* m_list = nullptr;
  platform::Control* m_empty = nullptr;
  std::string row_symbol_;  // the row template's picture, for a row that waits
};

// The arena's rules: the layout's texts and a close button.
class ArenaRulerPage final : public SmallDialog<ArenaRulerPage> {
 public:
  explicit ArenaRulerPage(Game& game);
  int EventKeyUp(int key) override;
};

// A modal cover over the page that asked the server something. It lifts when the page has its
// answer; one that has not come in kAnswerSeconds lifts it with a message.
class BusyCover final : public ScriptedPage<BusyCover> {
 public:
  static constexpr double kAnswerSeconds = 15;

  explicit BusyCover(Game& game) : game_(game) {}

  void Init(platform::Page& page) override { page_ = &page; }
  int EventActive(platform::Page& page) override;
  void Update(double dt) override;
  int EventKeyUp(int) override { return 1; }

  double m_wait = 0;  // seconds left for the answer

 private:
  Game& game_;
  platform::Page* page_ = nullptr;
  bool waiting_ = false;
};

// The info dialog with one of the arena's messages and the usual OK.
void ArenaMessage(Game& game, std::string_view text_id);

// The shared top bar taken into the page's slot "bar_slot", under the page's own controls.
void EmbedTopBar(Game& game, platform::Page& page);

}  // namespace game
