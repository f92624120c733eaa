#pragma once
// The arena as the game asks for it: the lobby rooms, a room's tables and their seats, a seat and
// the table's match room, the round's result, the chat at the table and the ranking with its
// rewards. Every answer of the server reaches the game between frames, through its
// platform::ArenaReplies and as desktop events to the open pages.
//
// What the server sends is checked again here: a table the current room does not have, or a seat
// update of a table not described, is dropped with a log line. A reward is shown once and
// acknowledged once its dialog has closed, so that the server hands over the next one only then.

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/net/online_context.h"
#include "platform/arena_lobby.h"
#include "protocol/message.h"

namespace online {

class ArenaClient : public platform::ArenaLobby {
 public:
  // Timers run on `io`, the service's io_context, polled with the frames.
  ArenaClient(OnlineContext& context, asio::io_context& io);
  ~ArenaClient() override;
  ArenaClient(const ArenaClient&) = delete;
  ArenaClient& operator=(const ArenaClient&) = delete;

  // The lobby request of the arena's entry (platform::MatchLobby::RequestLobbyRoomCount): the
  // game's server answers with the rooms, or refuses an old version or under maintenance. The
  // address is the service's; the channel is told to the server.
  void RequestLobbyRooms(std::string_view server, std::string_view channel);

  // platform::ArenaLobby
  void CloseArena() override;
  int LobbyRoomNumber() const override { return room_; }
  void EnterLobbyRoom(int room) override;
  void LeaveLobbyRoom() override;
  void SitDown(int table, int head, double rank_score) override;
  void LeaveTable() override;
  void ReportReady(int chair) override;
  void SendMaintenance() override;

  // The table's match room, asked through platform::DuelSearch while the game is in the arena:
  // CreateRoom (the champion) in the table's city, JoinRoom with room 0 (the challenger),
  // RoomUserCount, StartRace.
  void CreateTableRoom(int city);
  void JoinTableRoom();
  int TableRoomUserCount() const { return room_users_; }
  void StartTableRace();
  // The round as this side ended it (platform::MatchLink::ReportArenaRound).
  void ReportRound(bool won, int round, bool quit);
  // A chat line to the other chair (platform::NetMatch::SendTableChat).
  void SendTableLine(std::string_view text);
  // This player got a cue (platform::NetMatch::ReportCueObtained): a notice for the arena.
  void ReportCue(std::string_view cue);

  // The table's match is on: from "StartLoading" until the server counts its round.
  bool InArenaMatch() const { return in_match_; }
  // This side is the champion and hosts the match: it draws the rack.
  bool ArenaHost() const { return host_; }

 protected:
  // The table's match starts; the server's relay now carries it between the two sides.
  virtual void ArenaMatchStarts(bool host);

 private:
  void Hear(std::string_view kind, void (ArenaClient::*handler)(const protocol::Message&));
  bool SendArena(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
  void ArenaEvent(std::string_view name, double value = 0);
  void ArenaLog(const std::string& line) const;
  void ArenaSignedIn();
  void ArenaRefused(const std::string& reason);
  void ArenaLost();

  void OnRoom(const protocol::Message& m);
  void OnRoomsEnd(const protocol::Message& m);
  void OnLobbyRefused(const protocol::Message& m);
  void OnEntered(const protocol::Message& m);
  void OnTableRules(const protocol::Message& m);
  void OnSeats(const protocol::Message& m);
  void OnSeat(const protocol::Message& m);
  void OnOpponent(const protocol::Message& m);
  void OnChair(const protocol::Message& m);
  void OnOtherReady(const protocol::Message& m);
  void OnOtherLeft(const protocol::Message& m);
  void OnMakeRoom(const protocol::Message& m);
  void OnJoinRoom(const protocol::Message& m);
  void OnRoomUsers(const protocol::Message& m);
  void OnLoading(const protocol::Message& m);
  void OnNoMatch(const protocol::Message& m);
  void OnRoundOver(const protocol::Message& m);
  void OnVoided(const protocol::Message& m);
  void OnChatLine(const protocol::Message& m);
  void OnNoticeRound(const protocol::Message& m);
  void OnNoticeCue(const protocol::Message& m);
  void OnNoticeRank(const protocol::Message& m);
  void OnMaintenance(const protocol::Message& m);
  void OnRanking(const protocol::Message& m);
  void OnRank(const protocol::Message& m);
  void OnReward(const protocol::Message& m);
  void WatchReward();
  // The table is one of the current room's.
  bool KnownTable(int table) const;

  OnlineContext& context_;
  asio::steady_timer reward_watch_;
  bool in_arena_ = false;       // from the lobby request to CloseArena
  bool lobby_pending_ = false;  // the room list is asked for and has not come
  std::string channel_;
  std::map<int, double> room_tables_;  // the tables of each lobby room, as the list told them
  std::set<int> described_;            // the tables whose rules the game has been told
  int room_ = 0;
  int room_users_ = 0;
  bool in_match_ = false;
  bool host_ = false;
  std::optional<std::int64_t> reward_shown_;  // the reward whose dialog is open
  std::set<std::int64_t> rewards_taken_;      // acknowledged in this run
};

}  // namespace online
