/*
 * Closes a match once: fixes the winner, pays and records the result, and saves. GameOver drives
 * it, and the order carries data: DeclareWinner sets m_bWin, which the AI history, the prize, the
 * collusion verdict and the ladder read, and the prize is paid before AddPkCount stamps the
 * profile, so the coins are in it. AddPkCount is called here for matches that CountingFor marks as
 * recorded, and it uploads after the counts, ladder and trophies are settled. The helpers mostly
 * work on the shared GameMgr fields and the player record rather than return results.
 */
#include "game/scripts/match/match_end.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/scripts/common/text_format.h"
#include "game/scripts/game.h"
#include "game/scripts/match/ai_strength.h"
#include "game/scripts/match/arena_collusion.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/match/match_rewards.h"
#include "game/scripts/match/net_profiles.h"
#include "game/scripts/tables/progression_tables.h"
#include "platform/server_profiles.h"

namespace game {
namespace {

// InitPlayerData fills the list with the own player first and the opponent second, so these
// indexes hold whichever side has the break.
constexpr std::size_t kLocalPlayer = 0;  // slot of the player of this device
constexpr std::size_t kOpponent = 1;
constexpr double kCueExpPerMatch = 1;

constexpr std::array<std::string_view, 5> kWinAchievements{"A_WIN_1", "A_WIN_2", "A_WIN_3",
                                                           "A_WIN_4", "A_WIN_5"};
constexpr std::array<std::string_view, 5> kChipAchievements{"A_CHIP_1", "A_CHIP_2", "A_CHIP_3",
                                                            "A_CHIP_4", "A_CHIP_5"};
constexpr std::array<std::string_view, 4> kClearAchievements{"A_CLEAR_1", "A_CLEAR_2", "A_CLEAR_3",
                                                             "A_CLEAR_4"};

// Without a profile server the uploads are only written down.
class LoggedUploads final : public platform::ProfileUploads {
 public:
  explicit LoggedUploads(platform::Log& log) : log_(log) {}
  void UploadProfile(const platform::NetProfile&) override {
    log_.Print("upload: profile, no server");
  }
  void UploadCueList(std::string_view text) override {
    log_.Print("upload: cue list " + std::string(text) + ", no server");
  }
  void RequestWeekRank(double score) override {
    log_.Print("upload: weekly board " + FormatNumber(score) + ", no server");
  }

 private:
  platform::Log& log_;
};

// A match has its two players from the set-up on.
bool IsPlayerOf(const std::vector<PlayerInfo>& players, const PlayerInfo& player) {
  if (players.size() != 2) return false;
  // Players are compared by address, so the winner must be an element of the list and not a copy:
  // DeclareWinner writes bWin through this reference and reads it back from the list.
  for (const PlayerInfo& p : players) {
    if (&p == &player) return true;
  }
  return false;
}

// Histories are numbered from 1 and stored from 0; a number outside 1 to kWinHistories uses the
// nearest end, so 0 lands in slot 0 like 1.
std::size_t HistorySlot(int n) {
  return static_cast<std::size_t>(std::clamp(n, 1, kWinHistories) - 1);
}

void ClearChatHistory(Ui& ui) {
  platform::Page* page = ui.GetPage("talkbox");
  if (page == nullptr) return;
  if (auto* chat = dynamic_cast<ChatHistory*>(&page->Script())) chat->ClearHistory();
}

// The winner marked, the result for this device and the banner that plays by it.
void DeclareWinner(Game& game, PlayerInfo& winner) {
  GameMgr& mgr = game.game_mgr;
  winner.bWin = true;
  mgr.m_bGameOver = true;
  const std::string line = "GameOver: " + winner.playerName + " wins";
  game.host.log.Print(line);
  if (mgr.m_hud != nullptr) mgr.m_hud->SetLogText(line);
  // Read from the local slot, so it stays false when the winner marked above is the opponent.
  mgr.m_bWin = mgr.m_playerInfoList[kLocalPlayer].bWin;
  if (mgr.m_hud != nullptr) mgr.m_hud->GameOver();
}

void AddLevelResult(UserData& record, int n, bool won, platform::Log& log) {
  // The new text is built before the old one is overwritten, so the log can show both.
  std::string next = LevelHistoryAfter(LevelHistory(record, n), won);
  std::string& history = record.levelWinRate[HistorySlot(n)];
  log.Print("AddLevelResult: level " + std::to_string(n) + " " + history + " -> " + next);
  history = std::move(next);
}

void UpdateWinRateToAI(UserData& record, int lv, bool won, platform::Log& log) {
  std::string next = AiHistoryAfter(AiHistory(record, lv), won);
  std::string& history = record.aiWinRateCode[HistorySlot(lv)];
  log.Print("UpdateWinRateToAI: AI level " + std::to_string(lv) + " " + history + " -> " + next);
  history = std::move(next);
}

// Against the computer, also where it took over a lost peer's side.
void RecordAiResult(Game& game) {
  const GameMgr& mgr = game.game_mgr;
  if (mgr.m_playerInfoList[kOpponent].playerType != TYPE_ROBOT) return;
  // Without a level there is no history to choose, so this result is dropped while the rest of
  // GameOver goes on.
  if (!mgr.m_aiLevel) {
    game.host.log.Print("GameOver: the computer opponent has no level");
    return;
  }
  UpdateWinRateToAI(game.record_userdata.data, *mgr.m_aiLevel, mgr.m_bWin, game.host.log);
}

// The daily task gets the same amount as the purse, VIP share included, while RecordWin counts the
// bare row prize.
void PayDuelPrize(Game& game) {
  RecordUserdata& record = game.record_userdata;
  const double prize =
      DuelPrize(game.game_mgr.m_level_data.prize, record.GetVipLv(), record.IsActiveVip());
  record.AddDailyTask("daily_task_pk_coin", prize);
  game.currency.AddCash(prize);
  game.host.log.Print("GameOver: prize " + FormatNumber(prize));
}

// The daily tasks of the match's end, and the prize of a won duel.
void CountMatchTasks(Game& game, const MatchCounting& counting) {
  RecordUserdata& record = game.record_userdata;
  const GameMgr& mgr = game.game_mgr;
  if (counting.duel) {
    record.AddDailyTask("daily_task_pk", 1);
    if (mgr.m_level >= kHighDuelLevel) record.AddDailyTask("daily_task_pk_level", 1);
    if (mgr.m_bWin) PayDuelPrize(game);
  } else if (counting.arena) {
    record.AddDailyTask("daily_task_arena", 1);  // the match screens pay the arena's prize
  } else {
    // Leaves before the combo task too, so a tutorial, a lesson or a match on one device earns
    // none of these tasks.
    return;
  }
  if (const auto task = ComboTask(mgr.m_maxComboPotCount)) record.AddDailyTask(*task, 1);
}

// The row's prize counts without the VIP bonus here.
void RecordWin(Game& game, platform::ProfileUploads& uploads) {
  RecordUserdata& record = game.record_userdata;
  const GameMgr& mgr = game.game_mgr;
  const double prize = mgr.m_level_data.prize;
  // Raised before AddPkCount calls CountStreak, so the streak achievements include this win.
  record.data.wincount += 1;
  record.AddUserInfoCount("game_win");
  record.AddUserInfoCount("win_streak");
  record.AddUserInfoCount("total_winning", prize);
  record.AddUserInfoCount("exp", MatchExperience(mgr.m_level_data.index, true, mgr.m_addexp));
  for (std::string_view name : kWinAchievements) record.AddAchvCount(name);
  for (std::string_view name : kChipAchievements) record.AddAchvCount(name, prize);
  // The turn never passed from the local player: he cleared the table in one visit.
  if (mgr.m_bfirstover) {
    for (std::string_view name : kClearAchievements) record.AddAchvCount(name);
  }
  uploads.RequestWeekRank(prize);
  if (record.data.userinfo.win_streak >= kStreakTaskRun) {
    record.AddDailyTask("daily_task_streak", 1);
  }
}

void RecordLoss(Game& game) {
  RecordUserdata& record = game.record_userdata;
  const GameMgr& mgr = game.game_mgr;
  // With the run at 0, the CountStreak call that follows in AddPkCount awards nothing, as the
  // lowest run is 2 wins.
  record.data.wincount = 0;
  record.AddUserInfoCount("exp", MatchExperience(mgr.m_level_data.index, false, mgr.m_addexp));
  record.data.userinfo.win_streak = 0;
}

// Runs after every recorded match and counts each reached achievement again: the fifth win in a
// row adds to those for 2 and 5, and so does the sixth.
void CountStreak(RecordUserdata& record) {
  for (std::string_view name : StreakAchievements(record.data.wincount)) {
    record.AddAchvCount(name);
  }
}

// Positive when the local player potted more, even in a lost match: 7 against 4 gives 3.
int BallDifference(const std::vector<PlayerInfo>& players) {
  return players[kLocalPlayer].ballScore - players[kOpponent].ballScore;
}

void UploadProfile(Game& game, platform::ProfileUploads& uploads) {
  uploads.UploadProfile(NetProfileOf(game.record_userdata.data.userinfo));
  if (game.record_userdata.data.bupdateAllCueinfo) return;  // the server's list has not come yet
  const std::string cues = OwnedCueList(game);
  game.host.log.Print("upload: cue list " + cues);
  uploads.UploadCueList(cues);
}

void AwardArenaTrophies(Game& game) {
  const GameMgr& mgr = game.game_mgr;
  const auto table = mgr.m_tableinfo.find(mgr.m_tableid);
  if (table == mgr.m_tableinfo.end()) {
    game.host.log.Print("GameOver: no arena table " + std::to_string(mgr.m_tableid));
    return;
  }
  // Trophies need a win, the table's last round and no collusion verdict on this match: with
  // m_curround 2 and maxround 3, a win adds nothing.
  if (!mgr.m_bWin || mgr.m_curround < table->second.maxround || mgr.m_bArenaCheating) return;
  RecordUserdata& record = game.record_userdata;
  record.AddUserInfoCount("trophy", table->second.trophy);
  record.AddUserInfoCount("total_trophy", table->second.trophy);
  record.AddUserInfoCount("champion");
}

void GiveCueExperience(RecordUserdata& record) {
  if (record.data.trial_curcue) return;  // a rented cue gains nothing
  record.AddCueExp(record.data.userinfo.cue, kCueExpPerMatch);
}

void SendMatchTime(Game& game) {
  const MatchTick* tick = game.game_mgr.ent_game_timer;
  // StopGame clears this pointer; without a tick no length is reported, rather than a false zero.
  if (tick == nullptr) return;
  game.EventNotice("match_time", ReportedMatchTime(tick->GameTimer()));
}

int BallsGone(const std::map<int, bool>& marks) {
  int gone = 0;
  // Counts the true marks; an entry marked false adds nothing, so the size of the map is not the
  // answer.
  for (const auto& [ball, left] : marks) gone += left ? 1 : 0;
  return gone;
}

}  // namespace

void StampProfile(Game& game, UserInfo& profile) {
  profile.jeton = game.currency.m_cash;
  profile.cash = game.currency.m_crystal;
  // Cleared first because the loop skips rows whose index does not fit, and their flags must not
  // keep old values. m_index counts from 1, so index 1 fills slot 0.
  profile.archv.fill(false);
  for (const AchvRow& row : exl_achv_data) {
    if (row.m_index < 1 || row.m_index > kProfileFlags) continue;
    profile.archv[static_cast<std::size_t>(row.m_index - 1)] =
        game.record_userdata.GetAchv(row.m_text).bget;
  }
}

std::string OwnedCueList(Game& game) {
  RecordUserdata& record = game.record_userdata;
  std::vector<std::string> owned;
  // The names are copied out first, so the calls on the record below do not run while its
  // ownership map is being iterated.
  for (const auto& [name, is_owned] : record.data.cue) {
    if (is_owned) owned.push_back(name);
  }
  std::vector<OwnedCue> cues;
  for (const std::string& name : owned) {
    const int index = game.data_cue.GetIndexByName(name);
    if (index == 0) {
      game.host.log.Print("upload: the cue " + name + " has no index");
      continue;
    }
    cues.push_back({index, record.GetCueLevel(name)});
  }
  return CueListText(cues);
}

void GameMgr::GameOver(PlayerInfo& winner, bool opponent_left) {
  // A second call changes nothing; otherwise the prize, streaks and ladder would be applied twice.
  // A rejected winner leaves the flag unset, so a later valid call can still end the match.
  if (m_bGameOver) return;
  if (!IsPlayerOf(m_playerInfoList, winner)) {
    game_.host.log.Print("GameOver: the winner is no player of this match");
    return;
  }
  m_bOtherLeave = opponent_left;
  ClearChatHistory(game_.ui);
  DeclareWinner(game_, winner);
  RecordAiResult(game_);
  const MatchCounting counting = CountingFor(game_.g_gamemodel, m_mode);
  CountMatchTasks(game_, counting);
  // Before the match is recorded: the verdict decides the arena trophies.
  JudgeArenaCheating(opponent_left);
  if (counting.recorded) {
    AddPkCount();
    GiveCueExperience(game_.record_userdata);
  }
  SendMatchTime(game_);
  // Runs for unrecorded matches too, and comes last so that one save holds every change made
  // above.
  game_.Save();
}

void GameMgr::AddPkCount() {
  RecordUserdata& record = game_.record_userdata;
  const MatchCounting counting = CountingFor(game_.g_gamemodel, m_mode);
  LoggedUploads logged(game_.host.log);
  platform::ProfileUploads& uploads = m_profileUploads != nullptr ? *m_profileUploads : logged;

  AddLevelResult(record.data, m_level, m_bWin, game_.host.log);
  if (m_bWin) {
    RecordWin(game_, uploads);
  } else {
    RecordLoss(game_);
  }
  CountStreak(record);
  record.AddUserInfoCount("game_total");
  // Stamped after the achievement counts and before the upload, so the profile sent carries their
  // state and the current money.
  StampProfile(game_, record.data.userinfo);
  // Must come before UploadProfile, so that the userinfo handed over already holds the new rank
  // score.
  if (counting.ranked) ResetRankScore(m_bWin, m_bLose8, BallDifference(m_playerInfoList));
  if (counting.arena) AwardArenaTrophies(game_);
  UploadProfile(game_, uploads);
  game_.EventNotice(m_bWin ? "pk_win" : "pk_lose", m_level_data.prize);
}

void GameMgr::JudgeArenaCheating(bool opponent_left) {
  // Copied before the verdict, so the log names the opponent remembered before this match was
  // judged.
  const std::optional<std::string> last_opponent = m_arenaCollusion.m_lastPlayerName;
  const ArenaMatchEnd match{.in_arena = game_.g_gamemodel == G_MODE_ARENA,
                            .opponent = m_otherinfo.name,
                            .won = m_bWin,
                            .lost_on_8 = m_bLose8,
                            .balls_gone = BallsGone(m_ballsMark),
                            .opponent_left = opponent_left};
  // The game:: prefix reaches the free function; the bare name would find this member instead.
  m_bArenaCheating = game::JudgeArenaCheating(m_arenaCollusion, match);
  if (!match.in_arena) return;
  game_.host.log.Print("JudgeArenaCheating: " + m_otherinfo.name + " after " +
                       last_opponent.value_or("nobody") + ", count " +
                       std::to_string(m_arenaCollusion.m_arenaCheatCount) +
                       (m_bArenaCheating ? ", collusion" : ", clean"));
}

void GameMgr::ResetRankScore(bool bWin, bool bBlackIn, int ballDif) {
  RecordUserdata& record = game_.record_userdata;
  UserInfo& own = record.data.userinfo;
  const LadderStakes stakes = LadderStakesFor(m_level);
  game_.host.log.Print("ResetRankScore: E " + std::to_string(stakes.E) + ", Lim " +
                       std::to_string(stakes.Lim) + ", Cap " + std::to_string(stakes.Cap));
  // Takes the score as it stood before the duel. own refers into the record and is overwritten
  // only at the end, which also lets the log show the old score beside the new one.
  const DuelOutcome duel{.own_score = own.rank_score,
                         .rival_score = m_otherinfo.rank_score,
                         .level = m_level,
                         .bWin = bWin,
                         .bBlackIn = bBlackIn,
                         .ballDif = ballDif,
                         .vip_relief = VipRelief(record.GetVipLv(), record.IsActiveVip())};
  const DuelScore score = ScoreRankedDuel(duel);
  game_.host.log.Print("ResetRankScore: S " + FormatNumber(duel.own_score) + ", R " +
                       FormatNumber(duel.rival_score) + ", b " + std::to_string(ballDif) +
                       ", gain " + FormatNumber(score.gain));
  // Whole numbers beside the exact score: a gain of 2.5 adds 2.5 to the rank score, unless the
  // floor at 0 applies, but gives 2 here.
  m_rivalScoreToAdd = score.m_rivalScoreToAdd;
  m_scoreToAdd = score.m_scoreToAdd;
  // This duel is scored, so ReadyForScore takes no penalty for it at the next start.
  record.data.bRaceBegin = false;
  game_.host.log.Print("rank score " + FormatNumber(own.rank_score) + " -> " +
                       FormatNumber(score.rank_score));
  own.rank_score = score.rank_score;  // saved with the rest of the match
}

}  // namespace game
