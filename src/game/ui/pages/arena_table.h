#pragma once
// The arena table room "arena_inside": the player's seat at an arena table between matches. Chair
// 1 is the champion, who holds the table; chair 2 the challenger, who must get ready within 31 s
// and pays the round's fee when he does. The champion pays only in round 1; from round 2 on he
// waits 91 s for a challenger and, if none sits down in time, leaves with four fifths of the pool
// so far. Once both are ready the service makes the match room, both sides join it, and after a
// 4 s countdown the champion starts the match. The room shows both seats, the round, the pool as
// a number and a bar, the fee, the wait and the chat bubbles.

#include <string_view>

#include "game/scripts/match/peer_commands.h"
#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/arena_lobby.h"
#include "platform/duel_search.h"

namespace game {

class Game;
struct LevelData;
struct TableInfo;

class ArenaTablePage final : public ScriptedPage<ArenaTablePage>,
                             public ArenaTableRoom,
                             public ArenaTableExit,
                             public ArenaTable,
                             public ArenaSeats {
 public:
  // Open parameters, and the state of a running start countdown.
  static constexpr int kTypeFromHall = 1;
  static constexpr int kTypeAfterMatch = 2;
  static constexpr int kTypeStarting = 4;
  static constexpr int kChampion = 1, kChallenger = 2;
  static constexpr double kChallengerWait = 31;  // seconds to get ready
  static constexpr double kChampionWait = 91;    // seconds for a challenger, from round 2 on
  static constexpr double kStartCountdown = 4;   // seconds from the full match room to the start

  explicit ArenaTablePage(Game& game);

  void Init(platform::Page& page) override { page_ = &page; }
  void SetType(const platform::Value& first, const platform::Value& second) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override { UpdateInfo(false); }
  void Update(double dt) override;
  // Every key is taken and none does anything: the table is left only through the return button.
  int EventKeyUp(int) override { return 1; }

  void UpdateUser() override;
  // The round and the pool, then the seats; `landing` while a fee has just reached the pool.
  void UpdateInfo(bool landing);
  // Takes the fee of the player's round, once a round; a player who cannot pay leaves the table.
  void PayFee() override;
  void FlyMoneyToPool(int side) override;
  void Quitarena_inside() override;
  void Talk(std::string_view payload, int chair) override;
  int SeatHead(int chair) const override;

  int m_type = kTypeFromHall;
  double m_time = 0;              // seconds left of the seat wait
  bool m_bdone = true;            // the seat wait has ended or does not apply
  double m_start_time = 0;        // seconds left of the start countdown
  bool m_bstart = true;           // the countdown's end has been handled
  bool m_client_ready = false;    // the challenger (the player, or the other chair) is ready
  bool m_server_aniover = false;  // the champion's fee is counted in the pool
  bool m_baddcash = false;        // the champion's wait ran out: he leaves with the cash-out

 private:
  using Value = platform::Value;
  int Event_Ready(std::string_view message, const Value&, const Value&);
  int Event_Close(std::string_view message, const Value&, const Value&);
  int Event_OpenChatBox(std::string_view message, const Value&, const Value&);
  int Event_OnDesktop(std::string_view event, const Value& p0, const Value& p1);

  void Ready();
  void TurnChampion(const Value& chair);
  void TurnChallenger(const Value& chair);
  void OtherReady();
  void OtherLeave();
  void MatchRoomFull();
  void ConnectGameServerFailed();
  void OfferGiftPack();
  // The level row of the table's city, set as the coming match's; nothing when the table has no
  // city the game knows.
  const LevelData* TableLevel();
  // Takes the round's fee unless it was taken; false when the coins fall short.
  bool TakeFee();
  bool FeePaid() const;
  void Aniover();
  void ShowClock();
  void ShowPoolBar(double dt);
  void ShowSeat(int chair, bool shown);
  void ShowMark(int chair, std::string_view text_id);
  void HideMark(int chair);
  void EnableReady(bool enabled);
  void EnableReturn(bool enabled);
  void EnableChat(bool enabled);
  void TakeTopBar();
  void TakeRanking();

  int OwnChair() const;
  bool IsChampion() const { return OwnChair() == kChampion; }
  int Round() const;
  bool BothSeated() const;
  bool WaitPaused() const;
  // The table the player sits at; nullptr (and a log line) while the server has not described it.
  const TableInfo* Table() const;
  platform::ArenaLobby* Lobby() const;
  platform::DuelSearch* Search() const;
  platform::Control* Find(std::string_view name) const;
  void Show(std::string_view name, bool shown) const;

  Game& game_;
  platform::Page* page_ = nullptr;
  // The round whose fee the player paid at this table; 0 while none. A new seat from the hall
  // starts again.
  int paid_round_ = 0;
  double bar_shown_ = 0;   // the pool bar's fill as drawn, easing toward its target
  double bar_target_ = 0;  // the pool's share of the final's pool
  platform::Control* landing_coin_ = nullptr;  // the coin whose landing counts a fee
};

}  // namespace game
