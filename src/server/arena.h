#pragma once
// The arena: lobby rooms of tables, each table held by a champion (chair 1) against a challenger
// (chair 2). The first to sit at an empty table is its champion, the next its challenger; a
// player holds one seat at a time and acts only for the chair the server gave it. When both are
// ready the champion makes the table's match room, the challenger joins it, the champion starts
// and the relay pairs the two. The games play the match; the server counts its round when both
// sides report the same winner, or when one side has left. The winner keeps or takes chair 1 and
// the round counts up to the final, whose winner earns the table's trophies in the ranking
// period. At the end of a period each rewarded place's player is handed the reward, kept in the
// store until that player's game has acknowledged it.
//
// Coins are the game's: the server tells the seats, and the games take the fees and pay out.

#include <array>
#include <asio/steady_timer.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/arena_ranking.h"
#include "server/arena_settings.h"
#include "server/relay.h"
#include "server/server.h"

namespace server {

class Arena {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since 1970-01-01 UTC

  Arena(Server& server, Relay& relay, Clock now = {});
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Hands out the rewards of every ended period not yet rewarded, and delivers to the players
  // in the arena. Runs by itself at each period's end and whenever a game enters the arena.
  void SettlePeriods();
  // The trophies a player holds in the current period.
  double Trophies(PlayerId player);

 private:
  struct Chair {
    PlayerId player = 0;  // 0: empty
    int head = 0;
    std::string name;
    std::string country;
    double rank_score = 0;
    bool ready = false;
    bool in_room = false;     // in the table's match room
    std::optional<bool> won;  // the round as this side reported it
    bool left = false;        // gone during the match
  };
  enum class Phase { seating, room, playing };
  struct Table {
    int room = 0;
    int number = 0;
    ArenaTableRules rules;
    int round = 1;
    Phase phase = Phase::seating;
    std::array<Chair, 2> chairs;                // the champion first
    std::unique_ptr<asio::steady_timer> timer;  // the start, or the other side's report
  };
  struct Seat {
    int room = 0;
    int table = 0;
  };

  void Lobby(Session& session);
  void Enter(Session& session, const protocol::Message& message);
  void Exit(Session& session);
  void Sit(Session& session, const protocol::Message& message);
  void Stand(Session& session);
  void Ready(Session& session, const protocol::Message& message);
  void RoomMake(Session& session, const protocol::Message& message);
  void RoomJoin(Session& session);
  void Start(Session& session);
  void Round(Session& session, const protocol::Message& message);
  void Chat(Session& session, const protocol::Message& message);
  void Cue(Session& session, const protocol::Message& message);
  void RewardAck(Session& session, const protocol::Message& message);
  void Left(Session& session);
  void SignedIn(Session& session);

  // The table and chair index (0 champion, 1 challenger) of a seated player.
  Table* TableOf(PlayerId player, int* chair = nullptr);
  Table& At(int room, int table) { return rooms_[room - 1][table - 1]; }
  bool CanSit(const Table& table) const;
  void LeaveRoom(PlayerId player);
  // The player leaves its chair, whatever the table is doing.
  void Unseat(PlayerId player);
  // Empties a chair outside a match; a champion's challenger takes chair 1.
  void RemoveChair(Table& table, int chair);
  // Counts the round once both sides' word is in (a side that left has lost).
  void Settle(Table& table);
  // Clears a table whose two sides did not agree.
  void Void(Table& table);
  // The deadlines of the match's start and of the other side's report.
  void WaitForStart(Table& table);
  void WaitForReports(Table& table);
  void StopTimer(Table& table);

  void SendTables(Session& session, int room);
  void SendSeats(Session& to, const Table& table);
  void BroadcastSeats(const Table& table);
  void TellRoom(int room, const protocol::Message& message);
  void TellArena(const protocol::Message& message, PlayerId except = 0);
  void Tell(PlayerId player, std::string_view kind,
            nlohmann::json fields = nlohmann::json::object());
  void PeriodTimer();

  Server& server_;
  Relay& relay_;
  ArenaSettings settings_;
  ArenaRanking ranking_;
  std::vector<std::vector<Table>> rooms_;
  std::map<PlayerId, int> room_of_;          // the lobby room each player is in
  std::vector<std::set<PlayerId>> members_;  // each lobby room's players
  std::map<PlayerId, Seat> seat_of_;
  std::map<PlayerId, std::unique_ptr<asio::steady_timer>> away_;  // seated players away in a match
  std::map<PlayerId, std::chrono::steady_clock::time_point> cue_noticed_;  // the last cue notice
  asio::steady_timer period_timer_;
};

}  // namespace server
