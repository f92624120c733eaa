/*
 * Turns a player's recent results into the strength of the next AI opponent, and builds the
 * opponent profiles that are shown. Histories are strings with the newest result first. The win
 * share of a level's history, held against a target rate, gives a desired chance, and the AI level
 * whose own history lies nearest to that chance is chosen. Opponents are either taken out of the
 * record's cache or generated from its name pool, which changes the record. Draws come from the
 * caller's random source, so their order matters for a repeatable sequence.
 */
#include "game/scripts/match/ai_strength.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/tables/progression_tables.h"

namespace game {
namespace {

// The neutral point of the formulas below: at this value the rank score corrections are zero.
constexpr double kEvenChance = 0.5;
constexpr double kChanceGain = 1.5;           // desired chance per point of shortfall
constexpr double kRivalScorePerChance = 200;  // rank points searched away per point of chance
constexpr double kMaxRivalScore = 10000;
constexpr double kAiScorePerShare = 50;  // a disguised AI's rank points per point of share
constexpr double kAiScoreLow = 500;
constexpr double kAiScoreHigh = 1500;
constexpr double kAiScoreSpreadLow = 1300;  // a disguised AI at the top shows 1300 to 1500
constexpr int kNewPlayerMatches = 1;        // up to this many matches, the AI level is a draw
constexpr int kNewPlayerTopLevel = 3;
constexpr int kVipPointsLow = -2000;
constexpr double kVipCuePoints = 30;  // a profile with more VIP points shows a level cue
constexpr double kPlainCueChance = 0.3;
constexpr int kCashSteps = 200;  // a generated opponent has up to 200 x 100 coins more
constexpr double kCashStep = 100;
constexpr int kFewestShownMatches = 5;  // a profile with no matches shows 1 to 5

// Turns a level counted from 1 into an array index. Levels out of range use the nearest history,
// so 0 and 1 both give index 0.
std::size_t HistoryPlace(int n) {
  return static_cast<std::size_t>(std::clamp(n, 1, kWinHistories) - 1);
}

// Built on first use and kept until the program ends, so views into these strings stay valid after
// LevelHistory returns them.
const std::array<std::string, kWinHistories>& DefaultLevelHistories() {
  static const std::array<std::string, kWinHistories> defaults = UserData::DefaultLevelWinRates();
  return defaults;
}

const std::array<std::string, kWinHistories>& DefaultAiHistories() {
  static const std::array<std::string, kWinHistories> defaults = UserData::DefaultAiWinRates();
  return defaults;
}

double LevelShare(int n, std::string_view history) {
  return WinShare(history.empty() ? DefaultLevelHistories()[HistoryPlace(n)] : history);
}

// Puts the new result in front and drops the oldest beyond the length: at length 5, "w_ww_"
// followed by a loss becomes "_w_ww". The length must be at least 1, or the subtraction wraps
// around.
std::string WithResult(std::string_view history, bool won, std::size_t length) {
  std::string next(1, won ? 'w' : '_');
  next.append(history.substr(0, length - 1));
  return next;
}

// Accepts only values strictly between -1 and 1. A rate sent as 60 instead of 0.6 is ignored, and
// the built-in value is used.
bool UsableRemote(std::optional<double> value) {
  return value && *value > -1 && *value < 1;
}

// The place of a uniformly drawn entry of a map, which must not be empty.
template <typename Map>
typename Map::iterator DrawEntry(Map& map, platform::Random& random) {
  // The drawn place counts from 1. For an empty map the fallback leads to end(), which callers
  // must not dereference, so they check or fill the map first.
  const std::size_t place = GetRandomMember(random, map.size()).value_or(1);
  return std::next(map.begin(), static_cast<std::ptrdiff_t>(place - 1));
}

// What every shown opponent gets: at least the level's fee and at least one match.
void FitToDuel(UserInfo& profile, const OpponentSetting& setting, platform::Random& random) {
  // A missing balance is also raised to the fee; a richer profile keeps its own.
  if (!profile.cash || *profile.cash < setting.fee) profile.cash = setting.fee;
  if (profile.game_total < 1) profile.game_total = RandomInt(random, 1, kFewestShownMatches);
}

std::string DrawProfileCue(double vip_points, const UserData& record,
                           const OpponentSetting& setting, platform::Random& random,
                           const CueForAiLevel& cue_for_level) {
  if (vip_points > kVipCuePoints) {
    // The level is worked out anew here, so for a new player it is a second random draw and may
    // differ from the level the opponent was given.
    return cue_for_level(GetAILevel(record, setting.level, setting.remote_target, random));
  }
  if (RandomUniform(random) > kPlainCueChance) return cue_for_level(1);
  return "cue_1";
}

}  // namespace

// Every character except '_' counts as a win, so "ww_w" gives 0.75. An empty history gives 0
// instead of dividing by zero.
double WinShare(std::string_view history) {
  if (history.empty()) return 0;
  const auto wins = std::count_if(history.begin(), history.end(), [](char c) { return c != '_'; });
  return static_cast<double>(wins) / static_cast<double>(history.size());
}

// The view points into the record or the shared defaults. It must not be used after the record's
// string has changed.
std::string_view LevelHistory(const UserData& record, int n) {
  const std::string& history = record.levelWinRate[HistoryPlace(n)];
  return history.empty() ? DefaultLevelHistories()[HistoryPlace(n)] : history;
}

std::string_view AiHistory(const UserData& record, int lv) {
  const std::string& history = record.aiWinRateCode[HistoryPlace(lv)];
  return history.empty() ? DefaultAiHistories()[HistoryPlace(lv)] : history;
}

double GetLevelWinRate(const UserData& record, int n) {
  return WinShare(LevelHistory(record, n));
}

double GetWinRateToAILevel(const UserData& record, int lv) {
  return WinShare(AiHistory(record, lv));
}

std::string LevelHistoryAfter(std::string_view history, bool won) {
  return WithResult(history, won, kLevelHistoryLength);
}

std::string AiHistoryAfter(std::string_view history, bool won) {
  return WithResult(history, won, kAiHistoryLength);
}

// A usable remote target replaces the table for every level. Otherwise levels beyond the table
// take its last entry.
double GetWinRateSet(int n, std::optional<double> remote_target) {
  if (UsableRemote(remote_target)) return *remote_target;
  return WinRate[static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(WinRate.size())) - 1)];
}

double GetWinRateDifSwitchToAI(std::optional<double> remote_margin) {
  return UsableRemote(remote_margin) ? *remote_margin : kSwitchToAiMargin;
}

// With a target of 0.6 and a win share of 0.4 the result is 0.5 + 0.2 x 1.5 = 0.8. It is not
// clamped and can pass 1 or fall below 0, which the nearest-level search tolerates.
double GetDesireWinRate(int n, std::string_view level_history,
                        std::optional<double> remote_target) {
  return kEvenChance +
         (GetWinRateSet(n, remote_target) - LevelShare(n, level_history)) * kChanceGain;
}

bool IfSwitchAI(int n, std::string_view level_history, std::optional<double> remote_target,
                std::optional<double> remote_margin) {
  const double shortfall = GetWinRateSet(n, remote_target) - LevelShare(n, level_history);
  // With a target of 0.6 and a margin of 0.15, a share of 0.4 switches to the AI, and a share of
  // 0.5 does not.
  return shortfall > GetWinRateDifSwitchToAI(remote_margin);
}

int GetAILevelByWinRate(const UserData& record, double rate) {
  int chosen = 1;
  double nearest = std::numeric_limits<double>::infinity();
  for (int lv = 1; lv <= kAiLevels; ++lv) {
    const double distance = std::abs(GetWinRateToAILevel(record, lv) - rate);
    // The equal case lets a later level replace an earlier one, so of two levels with the same win
    // share the higher is chosen.
    if (distance <= nearest) {
      nearest = distance;
      chosen = lv;
    }
  }
  return chosen;
}

int GetAILevel(const UserData& record, int n, std::optional<double> remote_target,
               platform::Random& random) {
  // For so new a player neither the histories nor the remote target is consulted.
  if (record.userinfo.game_total <= kNewPlayerMatches) {
    return RandomInt(random, 1, kNewPlayerTopLevel);
  }
  const double chance = GetDesireWinRate(n, LevelHistory(record, n), remote_target);
  return std::clamp(GetAILevelByWinRate(record, chance), 1, kAiLevels);
}

double GetAiAngleRange(int lv, platform::Random& random) {
  const int level = std::clamp(lv, 1, kAiLevels);
  // The range narrows by 0.3 a level. At the top level the widest is 6.3, and the draw lies
  // between 4.2 and 6.3.
  const double widest = (kAiLevels + 1 - level) * 0.3 + 6;
  return RandomFloat(random, widest * 2 / 3, widest);
}

AIProperty GetAIProperty(int lv, platform::Random& random) {
  AIProperty property;
  property.lv = std::clamp(lv, 1, kAiLevels);
  property.angleRange = GetAiAngleRange(property.lv, random);
  property.angleRangeDecrement = RandomFloat(random, 0.2, 0.5);
  property.resolutionLevel = RandomInt(random, 0, 4);
  // The table runs from the top level down: the top level reads entry 0 and level 1 reads entry
  // kAiLevels - 1.
  property.accuracyOffset = AI_AccuracyOffset[static_cast<std::size_t>(kAiLevels - property.lv)];
  property.ForceRate = 1;
  return property;
}

// A player who is due to win gets a lower-ranked rival: a score of 1000 and a desired chance of
// 0.8 give 1000 - 0.3 x 200 = 940.
int GetDesireRivalScore(double own_rank_score, double desire_win_rate) {
  const double score = own_rank_score - (desire_win_rate - kEvenChance) * kRivalScorePerChance;
  return static_cast<int>(std::floor(std::clamp(score, 0.0, kMaxRivalScore)));
}

double GetAIRankScore(double own_rank_score, double win_share_vs_ai, platform::Random& random) {
  const double score =
      std::clamp(own_rank_score - (win_share_vs_ai - kEvenChance) * kAiScorePerShare, kAiScoreLow,
                 kAiScoreHigh);
  // Comparing for equality works because clamp returns the bound itself. The draw keeps capped
  // opponents from all showing exactly 1500.
  if (score == kAiScoreHigh) return RandomFloat(random, kAiScoreSpreadLow, kAiScoreHigh);
  return score;
}

void GenAIOtherinfo(UserInfo& profile, int lv, const UserData& record,
                    const OpponentSetting& setting, platform::Random& random,
                    const CueForAiLevel& cue_for_level) {
  const int level = std::clamp(lv, 1, kAiLevels);
  const double total = RandomInt(random, 10 * level, 50 * level);
  // Keeps the wins at about 45 to 55 percent of the matches. For 100 matches the added 1 lets the
  // rounding down reach 55.
  const double wins = std::floor(0.45 * total + RandomUniform(random) * (0.1 * total + 1));
  const double losses = total - wins;
  profile.game_total = total;
  profile.game_win = wins;
  const double per_win = RandomFloat(random, 6.5, 8);
  const double per_loss = RandomFloat(random, 3.5, 6);
  profile.balls_potted = std::ceil(per_win * wins + per_loss * losses);
  profile.total_winning = wins * RandomInt(random, 1, 6) * 100;
  profile.win_streak = RandomInt(random, 0, 3);
  const int vip_top = exl_vip_data.back().exp + 1;  // just past the top VIP level
  const double vip_points = RandomInt(random, kVipPointsLow, vip_top);
  // The draw starts at -2000 and negative results become 0, so part of the generated profiles show
  // no VIP points.
  profile.vipexp = std::clamp(vip_points, 0.0, static_cast<double>(vip_top));
  profile.rank_score =
      GetAIRankScore(record.userinfo.rank_score, GetWinRateToAILevel(record, level), random);
  profile.exp = wins * RandomInt(random, 50, 250) + losses * RandomInt(random, 20, 60);
  profile.cue = DrawProfileCue(vip_points, record, setting, random, cue_for_level);
}

std::optional<UserInfo> TakeCachedOpponent(UserData& record, const OpponentSetting& setting,
                                           platform::Random& random) {
  if (record.otherinfo.empty()) return std::nullopt;
  const auto entry = DrawEntry(record.otherinfo, random);
  // The profile is moved out before its entry is erased, and the erasing keeps it from being drawn
  // again.
  UserInfo profile = std::move(entry->second);
  record.otherinfo.erase(entry);
  profile.bnet = true;
  // Only other players' profiles are cached; one stored without the flag must not show as the
  // player's own.
  profile.bself = false;
  if (profile.info.empty()) profile.info = setting.country;
  FitToDuel(profile, setting, random);
  return profile;
}

void RefillNamePool(UserData& record) {
  for (const NameEntry& entry : exl_names) record.othername[std::string(entry.name)] = entry.head;
}

UserInfo GenerateOpponent(UserData& record, const OpponentSetting& setting,
                          platform::Random& random, const CueForAiLevel& cue_for_level) {
  // The draw needs a filled pool. The name used is erased below, so it does not come up again
  // until the pool is refilled.
  if (record.othername.empty()) RefillNamePool(record);
  const auto entry = DrawEntry(record.othername, random);
  UserInfo profile;
  profile.name = entry->first;
  profile.head = static_cast<int>(entry->second);
  const int lv = GetAILevel(record, setting.level, setting.remote_target, random);
  GenAIOtherinfo(profile, lv, record, setting, random, cue_for_level);
  profile.bself = false;
  profile.bnet = false;
  // With 5000 coins of the player's own this gives 5100 to 25000; FitToDuel then raises it if the
  // fee is higher.
  profile.cash = setting.own_cash + kCashStep * RandomInt(random, 1, kCashSteps);
  profile.info = setting.country;
  record.othername.erase(profile.name);
  FitToDuel(profile, setting, random);
  return profile;
}

}  // namespace game
