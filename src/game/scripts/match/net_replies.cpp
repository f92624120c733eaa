/*
 * Passes what the network services report on to the game manager and answers their questions from
 * the live game state. Most methods forward their arguments unchanged, so the checks on incoming
 * values belong to the manager. The exceptions convert a profile, add a fixed argument, or build a
 * snapshot such as MatchView or the seats of the own table. Apart from the reference to the game
 * and the binding, the object keeps no state, so each question is answered from the present
 * values.
 */
#include "game/scripts/match/net_replies.h"

#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/match_end.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

constexpr std::string_view kMatchPage = "game";
constexpr std::string_view kRewardDialog = "rewards";

}  // namespace

// The object goes into the binding three times, once for each reply interface it implements. The
// constructor already reads `game.host`, so the host must be in place in the game before this
// object is made.
NetReplies::NetReplies(Game& game)
    : game_(game), binding_{game.host.ui, game.host.table, game.host.identity,
                            *this,        *this,           *this} {}

// The profile server.

void NetReplies::GetUserInfoResult(const platform::NetProfile& profile, std::string_view id,
                                   bool own) {
  game_.game_mgr.GetUserInfoResult(ServerProfileOf(profile, id, own));
}

void NetReplies::GetUserInfo(const platform::NetProfile& profile, std::string_view id) {
  // A profile that arrives this way is marked as not the player's own, whatever its id; only
  // GetUserInfoResult lets the service say whose it is.
  game_.game_mgr.GetUserInfo(ServerProfileOf(profile, id, false));
}

void NetReplies::GetAllCueResult(std::string_view cues) {
  game_.game_mgr.GetAllCueResult(cues);
}

void NetReplies::GetLadderScoreResult(int place, double minscore, double maxscore) {
  game_.game_mgr.GetLadderScoreResult(place, minscore, maxscore);
}

void NetReplies::AddLadderRank(const platform::LadderRow& row) {
  game_.game_mgr.AddLadderRank(row);
}

void NetReplies::AddRankList(std::string_view name, double score, std::string_view country,
                             double id) {
  game_.game_mgr.AddRankList(name, score, country, id);
}

void NetReplies::AddWeekRankList(std::string_view row, double score) {
  game_.game_mgr.AddWeekRankList(row, score);
}

void NetReplies::RequestOver() {
  game_.game_mgr.RequestOver();
}

// The record's profile with the money the player has now and the achievements collected, as the
// match end stamps it before an upload.
platform::NetProfile NetReplies::DeviceProfile() const {
  // The stamp is applied to a copy, so the userinfo in the saved record is not the one written to.
  UserInfo user = game_.record_userdata.data.userinfo;
  StampProfile(game_, user);
  return NetProfileOf(user);
}

std::string NetReplies::OwnedCues() const {
  return OwnedCueList(game_);
}

std::string NetReplies::RecordedServer() const {
  return game_.record_userdata.data.serverip;
}

// The arena server.

void NetReplies::VerMismatching() {
  game_.game_mgr.VerMismatching();
}

void NetReplies::ServerMaintain() {
  game_.game_mgr.ServerMaintain();
}

void NetReplies::LostServer() {
  game_.game_mgr.LostServer();
}

void NetReplies::LostNatServer() {
  game_.game_mgr.LostNatServer();
}

void NetReplies::GetLobblyRoomCount(int room, double users, double tables) {
  game_.game_mgr.GetLobblyRoomCount(room, users, tables);
}

void NetReplies::GetLobblyRoomCountOver() {
  game_.game_mgr.GetLobblyRoomCountOver();
}

void NetReplies::LobbyRoomEntered(int room) {
  // Only the room number is stored here; no manager method runs on entering.
  game_.game_mgr.m_lobby_roomid = room;
}

void NetReplies::GetTableInfo(int table, const platform::TableDescription& description) {
  game_.game_mgr.GetTableInfo(table, description);
}

void NetReplies::UpdateTableInfo(int table, const platform::TableSeats& seats) {
  game_.game_mgr.UpdateTableInfo(table, seats);
}

void NetReplies::OtherLeave() {
  game_.game_mgr.OtherLeave();
}

void NetReplies::Talk(std::string_view text) {
  // `true` marks the line as coming from the other side: the manager shows it as received and
  // returns before the part that sends, so a line is not echoed back.
  game_.game_mgr.Talk(text, true);
}

void NetReplies::MsgArenaRoundOver(std::string_view winner, std::string_view loser,
                                   bool final_round) {
  game_.game_mgr.MsgArenaRoundOver(winner, loser, final_round);
}

void NetReplies::MsgBuyCue(std::string_view player, std::string_view cue) {
  game_.game_mgr.MsgBuyCue(player, cue);
}

void NetReplies::MsgRankChange(std::string_view player, int rank) {
  game_.game_mgr.MsgRankChange(player, rank);
}

void NetReplies::MsgMaintenance() {
  game_.game_mgr.MsgMaintenance();
}

void NetReplies::ArenaRankReward(std::string_view kinds, std::string_view amounts, double seconds) {
  game_.game_mgr.ArenaRankReward(kinds, amounts, seconds);
}

void NetReplies::ArenaRank(int place, std::string_view name, std::string_view country,
                           double trophy, double id) {
  game_.game_mgr.ArenaRank(place, name, country, trophy, id);
}

void NetReplies::GetAreanaReward(int place, std::string_view kind, std::string_view amount) {
  game_.game_mgr.GetAreanaReward(place, kind, amount);
}

bool NetReplies::RewardOpen() const {
  return game_.ui.IsOpen(kRewardDialog);
}

bool NetReplies::InArena() const {
  return game_.g_gamemodel == G_MODE_ARENA;
}

int NetReplies::OwnChair() const {
  return game_.game_mgr.m_chairid;
}

std::optional<platform::TableSeats> NetReplies::OwnTableSeats() const {
  const GameMgr& mgr = game_.game_mgr;
  // Looked up with find, so asking about a table that is not listed adds no entry. The result is
  // empty both for an unknown table and for one whose seats have not been reported.
  const auto table = mgr.m_tableinfo.find(mgr.m_tableid);
  if (table == mgr.m_tableinfo.end() || !table->second.seated) return std::nullopt;
  // Takes just the seats part of the table entry. The optional holds a copy, so later updates of
  // the table do not reach the caller.
  return static_cast<const platform::TableSeats&>(table->second);
}

// The peer.

platform::MatchView NetReplies::Match() const {
  // Every field is read at the moment of the call, so the view is a snapshot and must be fetched
  // again after anything changes the match. With no players set up, `table_up` and `own_turn` are
  // both false, and the emptiness test keeps slot 0 from being read.
  const GameMgr& mgr = game_.game_mgr;
  const std::vector<PlayerInfo>& players = mgr.m_playerInfoList;
  platform::MatchView view;
  view.table_up = game_.ui.IsOpen(kMatchPage) && players.size() == 2;
  // Slot 0 of the match is this side's player.
  view.own_turn = !players.empty() && mgr.m_curOrder == players[0].order;
  view.ball_in_hand = mgr.m_bMovable;
  view.struck = mgr.m_bHitWhiteBall;
  view.over = mgr.m_bGameOver;
  // Turns false once RetryConnectionFail has given the opponent's place to the computer, because
  // that changes the mode.
  view.peer_plays = mgr.m_mode == MODE_WIFI;
  return view;
}

void NetReplies::PeerCommand(int id, double number, std::string_view text) {
  // The id and the values go on as received; GameMgr::PeerCommand refuses an unknown id or an
  // impossible pocket.
  game_.game_mgr.PeerCommand(id, number, text);
}

bool NetReplies::TakeRack(const std::array<int, platform::kRackBalls>& balls) {
  GameMgr& mgr = game_.game_mgr;
  // Clearing first matters twice: balls left from an earlier rack would make the new ones count as
  // duplicates, and an old layout would pass for success below.
  mgr.ClearBallLayout();
  for (const int ball : balls) mgr.BallLayout(ball);
  // BallLayout sets the layout only once fifteen different balls form a legal rack, so its
  // presence is the verdict on the whole rack. In a rack of fifteen with the 8 twice, the second 8
  // is refused, only fourteen are gathered and the answer is false.
  return game_.g_ball_layout.has_value();
}

void NetReplies::OtherEnterBack() {
  game_.game_mgr.OtherEnterBack();
}

void NetReplies::OtherEnterFront() {
  game_.game_mgr.OtherEnterFront();
}

void NetReplies::Pause() {
  game_.game_mgr.Pause();
}

void NetReplies::RetryConnectionSuccess() {
  game_.game_mgr.RetryConnectionSuccess();
}

void NetReplies::RetryConnectionFail() {
  game_.game_mgr.RetryConnectionFail();
}

void NetReplies::ClientSimulateOver() {
  game_.game_mgr.ClientSimulateOver();
}

}  // namespace game
