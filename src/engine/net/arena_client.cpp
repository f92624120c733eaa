/*
 * Turns the game's arena requests into server messages, and the server's answers into calls on the
 * game's arena object or named desktop events. Answers come in through Hear, which drops them
 * until a game is bound, so the handlers use context_.game without testing it. A lobby request may
 * be made before sign-in: it is remembered and sent once the link is up. The room list, the
 * entered room and a table's rules must arrive in that order before the table's seats are passed
 * on. The lobby, room and match state also decides what a refusal or a lost link means to the
 * game.
 */
#include "engine/net/arena_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "protocol/catalogue.h"

namespace online {
namespace {

using nlohmann::json;

constexpr auto kRewardLook = std::chrono::milliseconds(250);  // how often the dialog is looked at
constexpr int kLargestHead = 999;
constexpr double kLargestScore = 1e9;
// Bounds table numbers in SitDown as well as room numbers.
constexpr int kMostRooms = 99;

// At most `bytes` bytes of a text, cut before a code point that would not fit.
std::string Clipped(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return std::string(text);
  // The text is longer than the limit here, so text[end] is in range. In UTF-8 a byte of the form
  // 10xxxxxx continues a code point, and the cut moves back past such bytes: "aé" is three bytes,
  // and at a limit of 2 the cut falls inside "é", moves to 1 and leaves "a".
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

// The field must exist and hold a string: a const json does not insert a missing key, and get_ref
// throws on another type. The reference points into the message, so it must not be kept beyond it.
const std::string& Text(const protocol::Message& m, const char* key) {
  return m.fields[key].get_ref<const std::string&>();
}

}  // namespace

ArenaClient::ArenaClient(OnlineContext& context, asio::io_context& io)
    : context_(context), reward_watch_(io) {
  // The handlers capture this object and the destructor does not take them back, so it has to live
  // as long as the link can call them.
  ServerLink& server = context_.server;
  server.OnSignedIn([this](bool) { ArenaSignedIn(); });
  server.OnRefused([this](const std::string& reason) { ArenaRefused(reason); });
  server.OnLost([this](const std::string&) { ArenaLost(); });
  Hear("arena_room", &ArenaClient::OnRoom);
  Hear("arena_rooms_end", &ArenaClient::OnRoomsEnd);
  Hear("arena_refused", &ArenaClient::OnLobbyRefused);
  Hear("arena_entered", &ArenaClient::OnEntered);
  Hear("arena_table", &ArenaClient::OnTableRules);
  Hear("arena_seats", &ArenaClient::OnSeats);
  Hear("arena_seat", &ArenaClient::OnSeat);
  Hear("arena_opponent", &ArenaClient::OnOpponent);
  Hear("arena_chair", &ArenaClient::OnChair);
  Hear("arena_other_ready", &ArenaClient::OnOtherReady);
  Hear("arena_other_left", &ArenaClient::OnOtherLeft);
  Hear("arena_make_room", &ArenaClient::OnMakeRoom);
  Hear("arena_join_room", &ArenaClient::OnJoinRoom);
  Hear("arena_room_users", &ArenaClient::OnRoomUsers);
  Hear("arena_loading", &ArenaClient::OnLoading);
  Hear("arena_no_match", &ArenaClient::OnNoMatch);
  Hear("arena_round_over", &ArenaClient::OnRoundOver);
  Hear("arena_void", &ArenaClient::OnVoided);
  Hear("arena_chat_line", &ArenaClient::OnChatLine);
  Hear("arena_notice_round", &ArenaClient::OnNoticeRound);
  Hear("arena_notice_cue", &ArenaClient::OnNoticeCue);
  Hear("arena_notice_rank", &ArenaClient::OnNoticeRank);
  Hear("maintenance_notice", &ArenaClient::OnMaintenance);
  Hear("arena_ranking", &ArenaClient::OnRanking);
  Hear("arena_rank", &ArenaClient::OnRank);
  Hear("arena_reward", &ArenaClient::OnReward);
}

ArenaClient::~ArenaClient() {
  reward_watch_.cancel();
}

void ArenaClient::Hear(std::string_view kind,
                       void (ArenaClient::*handler)(const protocol::Message&)) {
  // Tested when the message arrives rather than at registration, so the game may be bound after
  // this client is built.
  context_.server.On(kind, [this, handler](const protocol::Message& m) {
    // An answer that arrives before the game is bound has nobody to go to.
    if (context_.game != nullptr) (this->*handler)(m);
  });
}

bool ArenaClient::SendArena(std::string_view kind, json fields) {
  // The result says whether the link took the message. Most callers ignore it, and for them a
  // failed send leaves just the log line; SitDown turns it into an event.
  if (context_.server.Send(kind, std::move(fields))) return true;
  ArenaLog(std::string(kind) + " not sent: the server is not reached");
  return false;
}

void ArenaClient::ArenaEvent(std::string_view name, double value) {
  // Needed although Hear tests the same, because SitDown gets here without passing through Hear.
  if (context_.game == nullptr) return;
  context_.game->ui.SendDesktopEvent(name, value, 0.0);
}

void ArenaClient::ArenaLog(const std::string& line) const {
  context_.log.Print("arena: " + line);
}

void ArenaClient::ArenaMatchStarts(bool host) {
  ArenaLog(std::string("the table's match starts, ") + (host ? "hosted here" : "hosted there"));
}

// The link.

void ArenaClient::ArenaSignedIn() {
  // The flag stays set until the room list ends, the request is refused or the arena is closed, so
  // a link that breaks in between repeats the request at the next sign-in.
  if (lobby_pending_) SendArena("arena_lobby", {{"channel", channel_}});
}

void ArenaClient::ArenaRefused(const std::string& reason) {
  // Serves both a refused sign-in and a refused lobby request; without an open lobby request there
  // is no page waiting for the answer.
  if (!lobby_pending_ || context_.game == nullptr) return;
  // Cleared before the game is told, so that a new request made from within that call would not be
  // wiped out afterwards.
  lobby_pending_ = false;
  in_arena_ = false;
  // "version" alone has an answer of its own; any other reason is shown as maintenance.
  if (reason == "version") {
    context_.game->arena.VerMismatching();
  } else {
    context_.game->arena.ServerMaintain();
  }
}

void ArenaClient::ArenaLost() {
  // A lobby request still waiting for its answer is not reported as lost, since ArenaSignedIn
  // sends it again.
  const bool was_in = in_arena_ && !lobby_pending_;
  // Forgotten even during a match: 0 means no room, and CloseArena then has nothing to leave.
  room_ = 0;
  room_users_ = 0;
  if (in_match_) {
    // The match goes on between the two games while the link comes back; the server keeps the
    // seat as long as the relay waits.
    ArenaLog("the server link broke during the table's match");
    return;
  }
  if (!was_in || context_.game == nullptr) return;
  // The pages offer a retry, which asks for the room list again.
  in_arena_ = false;
  context_.game->arena.LostServer();
}

// The game's requests.

void ArenaClient::RequestLobbyRooms(std::string_view server, std::string_view channel) {
  in_arena_ = true;
  // Set before reach_server, so that the sign-in it leads to finds the request waiting.
  lobby_pending_ = true;
  // Counts and rules from an earlier list would otherwise let messages about old tables pass
  // KnownTable and OnSeats.
  room_tables_.clear();
  described_.clear();
  channel_ = Clipped(channel, protocol::kNameBytes);
  // The server name goes into the log and nowhere else; reach_server is called without it.
  ArenaLog("the lobby of " + std::string(server.empty() ? "the game's server" : server));
  context_.reach_server();
  // With the link already signed in no sign-in call is due to send the request, so it goes out
  // here.
  if (context_.server.SignedIn()) SendArena("arena_lobby", {{"channel", channel_}});
}

void ArenaClient::CloseArena() {
  if (room_ != 0) SendArena("arena_exit");
  in_arena_ = false;
  lobby_pending_ = false;
  room_ = 0;
  room_users_ = 0;
}

void ArenaClient::EnterLobbyRoom(int room) {
  if (room < 1 || room > kMostRooms) return ArenaLog("no lobby room " + std::to_string(room));
  // room_ is left as it is until the server answers and OnEntered sets it.
  SendArena("arena_enter", {{"room", room}});
}

void ArenaClient::LeaveLobbyRoom() {
  SendArena("arena_exit");
  room_ = 0;
}

void ArenaClient::SitDown(int table, int head, double rank_score) {
  // The table test comes first and short-circuits, so a number outside 1 to 99 is not sent and
  // ends in the same event as a failed send. The other values are corrected instead of refused:
  // head 1200 goes out as 999, head -5 as 0, and a NaN or infinite score as 0.
  const bool sent =
      table >= 1 && table <= kMostRooms &&
      SendArena("arena_sit",
                {{"table", table},
                 {"head", std::clamp(head, 0, kLargestHead)},
                 {"rank_score",
                  std::isfinite(rank_score) ? std::clamp(rank_score, 0.0, kLargestScore) : 0.0}});
  // A request that cannot go is refused at once, so the hall's cover lifts.
  if (!sent) ArenaEvent("SitDownFaild");
}

void ArenaClient::LeaveTable() {
  SendArena("arena_stand");
  room_users_ = 0;
}

void ArenaClient::ReportReady(int chair) {
  // Chair 1 is the champion's and chair 2 the challenger's, as OnSeat reads them.
  if (chair != 1 && chair != 2) return ArenaLog("no chair " + std::to_string(chair));
  SendArena("arena_ready", {{"chair", chair}});
}

void ArenaClient::SendMaintenance() {
  SendArena("maintenance");
}

void ArenaClient::CreateTableRoom(int city) {
  SendArena("arena_room_make", {{"sceneindex", city}});
}

void ArenaClient::JoinTableRoom() {
  SendArena("arena_room_join");
}

void ArenaClient::StartTableRace() {
  SendArena("arena_start");
}

void ArenaClient::ReportRound(bool won, int round, bool quit) {
  // Rounds count from 1. A bad number returns before the quit flag is looked at, so in_match_
  // stays as it was.
  if (round < 1) return ArenaLog("no round " + std::to_string(round));
  SendArena("arena_round", {{"won", won}, {"round", round}, {"quit", quit}});
  // A player who quits has left the table; the server tells the quitter nothing more of it.
  if (quit) in_match_ = false;
}

void ArenaClient::SendTableLine(std::string_view text) {
  // Cut to the protocol's limit in bytes, not characters, so a line of multi-byte letters holds
  // fewer of them.
  SendArena("arena_chat", {{"text", Clipped(text, protocol::kLineBytes)}});
}

void ArenaClient::ReportCue(std::string_view cue) {
  SendArena("arena_cue", {{"cue", Clipped(cue, protocol::kNameBytes)}});
}

// The server's answers.

bool ArenaClient::KnownTable(int table) const {
  // Judges by the table count OnRoom stored for the current room: with 12 tables, 1 to 12 pass
  // while 0 and 13 do not. A room without a stored count knows no table.
  const auto room = room_tables_.find(room_);
  return room != room_tables_.end() && table >= 1 && table <= room->second;
}

void ArenaClient::OnRoom(const protocol::Message& m) {
  const int room = m.fields["room"].get<int>();
  const double tables = m.fields["tables"].get<double>();
  // Kept because KnownTable checks later table messages against it.
  room_tables_[room] = tables;
  context_.game->arena.GetLobblyRoomCount(room, m.fields["users"].get<double>(), tables);
}

void ArenaClient::OnRoomsEnd(const protocol::Message&) {
  // An end that arrives after CloseArena is ignored, so a player who has left is not shown the
  // list.
  if (!in_arena_) return;
  lobby_pending_ = false;
  context_.game->arena.GetLobblyRoomCountOver();
}

void ArenaClient::OnLobbyRefused(const protocol::Message& m) {
  ArenaRefused(Text(m, "reason"));
}

void ArenaClient::OnEntered(const protocol::Message& m) {
  // Set before the game hears of it, because the rules and seats that follow are judged by this
  // room.
  room_ = m.fields["room"].get<int>();
  context_.game->arena.LobbyRoomEntered(room_);
  ArenaEvent("JoinRoomSuccese");
}

void ArenaClient::OnTableRules(const protocol::Message& m) {
  const int table = m.fields["table"].get<int>();
  if (!KnownTable(table)) return ArenaLog("dropped the rules of table " + std::to_string(table));
  platform::TableDescription d;
  d.maxround = m.fields["maxround"].get<int>();
  d.trophy = m.fields["trophy"].get<double>();
  d.sceneindex = m.fields["sceneindex"].get<int>();
  d.initprize = m.fields["initprize"].get<double>();
  d.mutipower = m.fields["mutipower"].get<double>();
  // Opens the way for OnSeats, which drops the seats of a table whose rules have not come yet.
  described_.insert(table);
  context_.game->arena.GetTableInfo(table, d);
}

void ArenaClient::OnSeats(const protocol::Message& m) {
  const int table = m.fields["table"].get<int>();
  // Both tests are needed: the number must fit the current room, and the game must already have
  // been given the table's rules.
  if (!KnownTable(table) || !described_.contains(table))
    return ArenaLog("dropped the seats of table " + std::to_string(table));
  platform::TableSeats s;
  s.round = m.fields["round"].get<int>();
  s.cansit = m.fields["cansit"].get<bool>();
  s.head1 = m.fields["head1"].get<int>();
  s.head2 = m.fields["head2"].get<int>();
  s.name1 = Text(m, "name1");
  s.name2 = Text(m, "name2");
  s.country1 = Text(m, "country1");
  s.country2 = Text(m, "country2");
  s.rank_score1 = m.fields["rank_score1"].get<double>();
  s.rank_score2 = m.fields["rank_score2"].get<double>();
  context_.game->arena.UpdateTableInfo(table, s);
}

void ArenaClient::OnSeat(const protocol::Message& m) {
  const std::string& result = Text(m, "result");
  const int chair = m.fields["chair"].get<int>();
  // The champion pays at once on "SitDownSuccese"; a challenger, seated with "NatSuccese", pays
  // on Ready: nobody pays twice.
  if (result == "champion" && chair == 1) return ArenaEvent("SitDownSuccese", chair);
  if (result == "challenger" && chair == 2) return ArenaEvent("NatSuccese");
  if (result == "unreachable") return ArenaEvent("NatFaild");
  // Any other answer counts as a failure, including a pair that does not match, such as "champion"
  // with chair 2.
  ArenaEvent("SitDownFaild");
}

void ArenaClient::OnOpponent(const protocol::Message&) {
  ArenaEvent("NatSuccese");
}

void ArenaClient::OnChair(const protocol::Message& m) {
  const int chair = m.fields["chair"].get<int>();
  // Any number other than 1 is taken as the challenger's chair.
  ArenaEvent(chair == 1 ? "TurnChampion" : "TurnChallenger", chair);
}

void ArenaClient::OnOtherReady(const protocol::Message&) {
  ArenaEvent("OtherReady");
}

void ArenaClient::OnOtherLeft(const protocol::Message&) {
  context_.game->arena.OtherLeave();
}

void ArenaClient::OnMakeRoom(const protocol::Message&) {
  // Starts again from zero; the next arena_room_users message brings the real count.
  room_users_ = 0;
  ArenaEvent("CreateRoom");
}

void ArenaClient::OnJoinRoom(const protocol::Message&) {
  room_users_ = 0;
  ArenaEvent("RefreshRoom");
}

void ArenaClient::OnRoomUsers(const protocol::Message& m) {
  // Stored before the event, which does not carry the count itself.
  room_users_ = m.fields["count"].get<int>();
  ArenaEvent("UserUpdate");
}

void ArenaClient::OnLoading(const protocol::Message& m) {
  // From now until the round is over, voided or quit, ArenaLost just logs a broken link instead of
  // sending the player out of the arena.
  in_match_ = true;
  host_ = m.fields["host"].get<bool>();
  ArenaMatchStarts(host_);
  ArenaEvent("StartLoading");
}

void ArenaClient::OnNoMatch(const protocol::Message&) {
  room_users_ = 0;
  ArenaEvent("ConnectGameServerFailed");
}

void ArenaClient::OnRoundOver(const protocol::Message& m) {
  // Cleared after an earlier round too; the next arena_loading sets it again. In between, a lost
  // link is reported to the game as usual.
  in_match_ = false;
  room_users_ = 0;
  // After the final the game goes to the hall by itself; an earlier round goes on at the table.
  if (!m.fields["final"].get<bool>()) ArenaEvent("GameOver");
}

void ArenaClient::OnVoided(const protocol::Message&) {
  // Ends the match state like a finished round, but the game is told through LostNatServer instead
  // of "GameOver".
  in_match_ = false;
  room_users_ = 0;
  ArenaLog("the sides did not agree on the round; the table is cleared");
  context_.game->arena.LostNatServer();
}

void ArenaClient::OnChatLine(const protocol::Message& m) {
  context_.game->arena.Talk(Text(m, "text"));
}

void ArenaClient::OnNoticeRound(const protocol::Message& m) {
  context_.game->arena.MsgArenaRoundOver(Text(m, "winner"), Text(m, "loser"),
                                         m.fields["final"].get<bool>());
}

void ArenaClient::OnNoticeCue(const protocol::Message& m) {
  context_.game->arena.MsgBuyCue(Text(m, "player"), Text(m, "cue"));
}

void ArenaClient::OnNoticeRank(const protocol::Message& m) {
  context_.game->arena.MsgRankChange(Text(m, "player"), m.fields["rank"].get<int>());
}

void ArenaClient::OnMaintenance(const protocol::Message&) {
  context_.game->arena.MsgMaintenance();
}

void ArenaClient::OnRanking(const protocol::Message& m) {
  context_.game->arena.ArenaRankReward(Text(m, "kinds"), Text(m, "amounts"),
                                       m.fields["seconds"].get<double>());
}

void ArenaClient::OnRank(const protocol::Message& m) {
  context_.game->arena.ArenaRank(m.fields["place"].get<int>(), Text(m, "name"), Text(m, "country"),
                                 m.fields["trophy"].get<double>(),
                                 m.fields["player"].get<double>());
}

// A reward is shown once; it is acknowledged when its dialog has closed, which is when the
// player has collected it. A reward the server sends again after a broken link is acknowledged
// without being shown a second time.
void ArenaClient::OnReward(const protocol::Message& m) {
  const std::int64_t reward = m.fields["reward"].get<std::int64_t>();
  // Already collected, so the server cannot have had the first acknowledgement; sending it again
  // settles the reward without a second dialog.
  if (rewards_taken_.count(reward) != 0) {
    SendArena("arena_reward_ack", {{"reward", reward}});
    return;
  }
  // One dialog at a time: while one is open, a repeat of its reward or a different reward is
  // neither shown, stored nor acknowledged.
  if (reward_shown_) return;
  // Must be set before WatchReward, whose timer handler gives up when no reward is shown.
  reward_shown_ = reward;
  context_.game->arena.GetAreanaReward(m.fields["place"].get<int>(), Text(m, "prize"),
                                       Text(m, "amount"));
  WatchReward();
}

// Polls the dialog by arming the timer again from its own handler. A dialog closed 600 ms after it
// opened is still found open at about 250 and 500 ms, and the reward is acknowledged at about 750
// ms.
void ArenaClient::WatchReward() {
  reward_watch_.expires_after(kRewardLook);
  reward_watch_.async_wait([this](const asio::error_code& error) {
    // A cancelled wait ends with an error. That is tested first, so reward_shown_ is not read for
    // it, which matters when the destructor did the cancelling.
    if (error || !reward_shown_) return;
    // With no game bound there is no dialog to wait for, and the reward is treated as collected.
    if (context_.game != nullptr && context_.game->arena.RewardOpen()) return WatchReward();
    // Copied out before the reset, which empties the optional and lets OnReward show the next
    // reward.
    const std::int64_t reward = *reward_shown_;
    reward_shown_.reset();
    // Remembered whether or not the message below gets through: if it does not, OnReward
    // acknowledges the reward when the server sends it again.
    rewards_taken_.insert(reward);
    SendArena("arena_reward_ack", {{"reward", reward}});
  });
}

}  // namespace online
