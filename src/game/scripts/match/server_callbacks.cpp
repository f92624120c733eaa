/*
 * Takes the answers of the profile and arena servers and of a peer and puts them into the player
 * record, the currency counters or the match manager's boards. A profile's text goes through
 * ParseServerInfo and then ApplyServerInfo, a cue list through ParseCueList. Unknown cues and
 * unusable numbers are skipped, refused or replaced before they reach the record. A page is told
 * of new data only if it exists and its script implements the expected interface. An accepted own
 * profile and a cue list each end with one save, after the last change to the record.
 */
#include "game/scripts/match/server_callbacks.h"

#include <cmath>
#include <string>

#include "game/scripts/common/text_fields.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/cue_table.h"
#include "platform/server_profiles.h"

namespace game {
namespace {

constexpr double kDefaultRankScore = 1000;
constexpr std::string_view kUnknownCountry = "ZZ";
constexpr int kMaxCueLevel = 5;
constexpr int kArenaRankPlaces = 100;       // the arena ranking shows at most this many places
constexpr double kPeerBackgroundWait = 20;  // seconds
constexpr std::size_t kOpponent = 1;

// Null when the page does not exist or when its script does not implement Interface, so callers
// test one pointer for both cases.
template <typename Interface>
Interface* PageAs(Ui& ui, std::string_view name) {
  platform::Page* page = ui.GetPage(name);
  return page == nullptr ? nullptr : dynamic_cast<Interface*>(&page->Script());
}

// A value that passes converts to int without loss: with 0 to 5, 3 passes while 2.5, 6 and NaN do
// not.
bool IsWholeIn(double value, int low, int high) {
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

std::string Num(double value) {
  return std::to_string(value);
}

// The parsed numbers of a six-field info, with the defaults of the caller for the three that
// have one; the country is kept in info.
void ApplyServerInfo(UserInfo& user, const ServerInfo& parsed, std::string_view country,
                     std::optional<double> default_rank) {
  // This overwrites the six-field text with the bare country code, so the text must have been
  // parsed before; it cannot be parsed again from user.info.
  user.info = parsed.country.value_or(std::string(country));
  if (parsed.rank_score) {
    user.rank_score = *parsed.rank_score;
  } else if (default_rank) {
    user.rank_score = *default_rank;
  }
  // Absent VIP points become 0, while absent trophies, total trophies and titles below leave the
  // value the profile already carried.
  user.vipexp = parsed.vipexp.value_or(0);
  if (parsed.trophy) user.trophy = *parsed.trophy;
  if (parsed.total_trophy) user.total_trophy = *parsed.total_trophy;
  if (parsed.champion) user.champion = *parsed.champion;
}

bool IsFiniteOrAbsent(const std::optional<double>& value) {
  return !value || std::isfinite(*value);
}

}  // namespace

void GameMgr::GetUserInfoResult(const ServerProfile& p) {
  platform::Log& log = game_.host.log;
  UserInfo user = p.user;
  const ServerInfo parsed = ParseServerInfo(user.info);
  // Only the own profile falls back to a rank score of 1000; another player's keeps the rank_score
  // that came with it.
  ApplyServerInfo(user, parsed, game_.host.identity.CountryCode(),
                  user.bself ? std::optional<double>(kDefaultRankScore) : std::nullopt);
  log.Print("GetUserInfoResult: country " + user.info + ", rank score " + Num(user.rank_score) +
            ", VIP points " + Num(user.vipexp));
  if (!user.bself) {
    UserData& data = game_.record_userdata.data;
    if (FindCue(user.cue) == nullptr) user.cue = DefaultOpponent().cue;
    // The key is "name" followed by the server's id, so a second download of the same player
    // replaces the first.
    data.otherinfo["name" + p.id] = user;
    log.Print("GetUserInfoResult: " + std::to_string(data.otherinfo.size()) + " cached profiles");
    return;
  }
  // With a leaderboard open the own profile only opens the dialog; the record, the money and the
  // save below are left alone.
  if (game_.ui.IsOpen("rank") || game_.ui.IsOpen("ladder_rank")) {
    game_.ui.OpenDialog("userinfo1", 1.0);
    return;
  }
  // Checked before anything is written, so a refused profile leaves the record and both balances
  // as they were. An absent amount passes, because it changes no balance.
  if (!IsFiniteOrAbsent(user.cash) || !IsFiniteOrAbsent(user.crystal)) {
    log.Print("GetUserInfoResult: refused an own profile with money that is not a number");
    return;
  }
  RecordUserdata& record = game_.record_userdata;
  if (FindCue(user.cue) == nullptr) {
    log.Print("GetUserInfoResult: unknown cue " + user.cue + ", the equipped cue stays");
    // Must read the record before the assignment below replaces userinfo, or the equipped cue
    // would be lost.
    user.cue = record.data.userinfo.cue;
  }
  // Replaces the whole profile at once; the steps after it work on the new data and the save at
  // the end covers them all.
  record.data.userinfo = user;
  record.UnlockCue(user.cue);
  if (user.cash) game_.currency.m_cash = *user.cash;
  if (user.crystal) game_.currency.m_crystal = *user.crystal;
  record.data.bupdateinfo = false;
  if (game_.ui.IsOpen("linkpage")) {
    if (auto* link = PageAs<LinkPage>(game_.ui, "linkpage")) link->linksuccese(true);
  }
  game_.Save();
}

void GameMgr::GetUserInfo(const ServerProfile& p) {
  if (!game_.ui.IsOpen("rank") && !game_.ui.IsOpen("ladder_rank")) return;
  UserInfo user = p.user;
  // ParseServerInfo returns its own strings, so ApplyServerInfo may overwrite user.info while it
  // still reads the parsed fields.
  ApplyServerInfo(user, ParseServerInfo(user.info), kUnknownCountry, kDefaultRankScore);
  user.bnet = true;
  if (FindCue(user.cue) == nullptr) user.cue = DefaultOpponent().cue;
  game_.host.log.Print(
      "GetUserInfo: coins " + Num(user.cash.value_or(0)) + ", crystals " +
      Num(user.crystal.value_or(0)) + ", country " + user.info + ", rank score " +
      Num(user.rank_score) + ", tier " +
      std::to_string(GetLadderLv(user.rank_score, game_.record_userdata.data.ladderscore)) +
      ", VIP points " + Num(user.vipexp));
  m_otherinfo = user;
  game_.ui.OpenDialog("userinfo1", 2.0);
}

void GameMgr::GetAllCueResult(std::string_view text) {
  RecordUserdata& record = game_.record_userdata;
  for (const CueListEntry& entry : ParseCueList(text)) {
    if (!entry.index) continue;
    const double index = *entry.index;
    // The index must be whole and below 1e9 in size before the cast, since converting a double
    // that does not fit an int is undefined. An index of 2.5 gets the empty name and is logged
    // below.
    const std::string name = index == std::floor(index) && std::abs(index) < 1e9
                                 ? std::string(game_.data_cue.GetNameByIndex(int(index)))
                                 : std::string();
    if (name.empty()) {
      game_.host.log.Print("GetAllCueResult: no cue of index " + Num(index));
      continue;
    }
    record.UnlockCue(name);
    if (!entry.level) continue;
    // The cue is already unlocked here, so a bad level costs only the level: "3/9" unlocks cue 3,
    // if the table has it, and refuses 9 because it is above 5.
    if (!IsWholeIn(*entry.level, 0, kMaxCueLevel)) {
      game_.host.log.Print("GetAllCueResult: refused level " + Num(*entry.level) + " of " + name);
      continue;
    }
    record.SetCueLevel(name, int(*entry.level));
  }
  record.data.bupdateAllCueinfo = false;
  game_.Save();
}

void GameMgr::GetLadderScoreResult(int place, double minscore, double maxscore) {
  // The game:: prefix is needed: without it the name finds this member function, which hides the
  // free function.
  switch (game::GetLadderScoreResult(game_.record_userdata.data.ladderscore, place, minscore,
                                     maxscore)) {
    case TierUpdate::ignored:
      game_.host.log.Print("GetLadderScoreResult: refused tier " + std::to_string(place) + " " +
                           Num(minscore) + " to " + Num(maxscore));
      return;
    // This tier stays in memory until stored_last saves, so a run of tiers costs one write.
    case TierUpdate::stored:
      return;
    case TierUpdate::stored_last:
      game_.Save();
      return;
  }
}

void GameMgr::AddLadderRank(const platform::LadderRow& row) {
  // Boards are numbered from 1 in the row and from 0 in m_ladder_rank, so index 1 goes to element
  // 0, and 0 is refused before the subtraction.
  if (row.index < 1 || row.index > static_cast<int>(m_ladder_rank.size())) {
    game_.host.log.Print("AddLadderRank: no board " + std::to_string(row.index));
    return;
  }
  m_ladder_rank[static_cast<std::size_t>(row.index - 1)].push_back(
      {row.name, row.score, row.game_total, row.game_win, row.country,
       FiniteNumber(row.id).value_or(0)});
}

void GameMgr::AddRankList(std::string_view name, double score, std::string_view country,
                          double id) {
  m_ranklist.push_back({std::string(name), score, std::string(country), id, 0});
}

void GameMgr::AddWeekRankList(std::string_view row, double score) {
  m_week_ranklist.push_back(ParseWeekRow(row, score));
}

void GameMgr::RequestOver() {
  // When neither page is open this names "ladder_rank", and the null check decides whether there
  // is anyone to tell.
  const char* board = game_.ui.IsOpen("rank") ? "rank" : "ladder_rank";
  if (auto* page = PageAs<RankBoard>(game_.ui, board)) page->RequestOver();
}

void GameMgr::GetWifiUserInfoResult(const UserInfo& p) {
  UserInfo user = p;
  // The fields are read from p.info, not user.info, because this line already replaces the latter.
  // The peer's text has VIP points second and titles third, unlike the six-field server text.
  user.info = GetStringDataSingle(p.info, 1).value_or("");
  user.vipexp = FiniteNumber(GetStringDataSingle(p.info, 2).value_or("")).value_or(0);
  user.champion = FiniteNumber(GetStringDataSingle(p.info, 3).value_or("")).value_or(0);
  user.bnet = true;
  if (FindCue(user.cue) == nullptr) {
    game_.host.log.Print("GetWifiUserInfoResult: unknown cue " + user.cue + ", kept " +
                         m_otherinfo.cue);
    // Falls back to the cue stored for the opponent so far, so it must run before m_otherinfo is
    // replaced.
    user.cue = m_otherinfo.cue;
  }
  m_otherinfo = user;
  if (m_playerInfoList.size() > kOpponent) m_playerInfoList[kOpponent].playerName = user.name;
  if (m_hud != nullptr) m_hud->EventSizeChanged();
}

void GameMgr::GetLobblyRoomCount(int room, double users, double tables) {
  // A refused count leaves the room's earlier entry in place.
  if (!std::isfinite(users) || !std::isfinite(tables) || users < 0 || tables < 0) {
    game_.host.log.Print("GetLobblyRoomCount: refused room " + std::to_string(room));
    return;
  }
  m_lobby_room[room] = LobbyRoom{users, tables};
}

void GameMgr::ArenaRankReward(std::string_view kinds, std::string_view amounts, double seconds) {
  m_arena_reward_name = std::string(kinds);
  m_arena_reward_count = std::string(amounts);
  if (std::isfinite(seconds)) {
    // A time that is not finite keeps the previous one, though the reward texts above are already
    // replaced.
    m_arena_time = seconds;
  } else {
    game_.host.log.Print("ArenaRankReward: refused the period's time " + Num(seconds));
  }
  // The new reward starts an empty ranking, so rows that ArenaRank stored before this call are
  // dropped.
  m_arena_ranklist.clear();
}

void GameMgr::ArenaRank(int place, std::string_view name, std::string_view country, double trophy,
                        double id) {
  if (place < 1 || place > kArenaRankPlaces) {
    game_.host.log.Print("ArenaRank: no place " + std::to_string(place));
    return;
  }
  // The place is the key, so a row sent again for the same place overwrites the earlier one.
  RankEntry& entry = m_arena_ranklist[place];
  entry.name = std::string(name);
  entry.country = std::string(country);
  entry.trophy = trophy;
  entry.id = id;
  if (auto* panel = PageAs<Redrawable>(game_.ui, "arena_ranking")) panel->UpdateInfo();
}

int GameMgr::GetTableUserCount(int table) const {
  const auto found = m_tableinfo.find(table);
  if (found == m_tableinfo.end()) return 0;
  // A seat counts as taken when its head is above 0: heads 3 and 0 give one user. An unknown table
  // gives 0.
  return (found->second.head1 > 0 ? 1 : 0) + (found->second.head2 > 0 ? 1 : 0);
}

void GameMgr::MsgBuyCue(std::string_view player, std::string_view cue) {
  if (FindCue(cue) == nullptr) {
    game_.host.log.Print("MsgBuyCue: unknown cue " + std::string(cue));
    return;
  }
  game_.ui.AddNoticeGetCue(player, cue);
}

void GameMgr::OtherEnterBack() {
  m_wait_other_time = kPeerBackgroundWait;
}

void GameMgr::OtherEnterFront() {
  m_wait_other_time = 0;
}

}  // namespace game
