#pragma once
// How strongly the computer opponent plays, and which opponent a staked duel shows the player.
// Both follow the player's recent results: the results on each PK level and the results against
// each AI level, newest first, "w" a win and "_" a loss. Everything here depends only on its
// arguments and the one random source, so a seeded source replays it; the match manager reads the
// remote settings, logs and saves.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/scripts/records/user_data.h"
#include "platform/random.h"

namespace game {

// The computer opponent's accuracy, drawn once per match scene for its AI level.
struct AIProperty {
  int lv = 1;             // AI level, 1 (weakest) to 10
  double angleRange = 4;  // first aim's sideways spread over the shot's second leg, table units
  double angleRangeDecrement = 0.3;  // factor by which each retry narrows the spread
  double accuracyOffset = 8;         // miss distance the aim accepts, table units
  int resolutionLevel = 1;           // how many looks around the table, 0 to 4
  double ForceRate = 1;              // weight of the tenth of full force added to every stroke
};

inline constexpr int kAiLevels = 10;

// The player's target win rate by PK level 1 to 8; the level table has seven levels.
inline constexpr std::array<double, 8> WinRate{0.6, 0.5, 0.4, 0.35, 0.3, 0.2, 0.2, 0.1};

// Accepted miss distance by place 1 to 10; AI level L takes place 11 - L.
inline constexpr std::array<double, kAiLevels> AI_AccuracyOffset{1, 1.5, 2, 2.5, 3,
                                                                 4, 6,   8, 10,  12};

// How far a player may fall below a level's target before duels there go to the AI.
inline constexpr double kSwitchToAiMargin = 0.2;

// A level history keeps 10 results, an AI history 21.
inline constexpr std::size_t kLevelHistoryLength = 10;
inline constexpr std::size_t kAiHistoryLength = 21;

// The share of results that are not "_"; 0 for an empty text.
double WinShare(std::string_view history);

// The player's history on PK level n and against AI level L; an empty one reads as its default.
// Numbers outside 1 to 10 are taken as the nearest of them.
std::string_view LevelHistory(const UserData& record, int n);
std::string_view AiHistory(const UserData& record, int lv);
double GetLevelWinRate(const UserData& record, int n);
double GetWinRateToAILevel(const UserData& record, int lv);

// The history after one more result, the newest first and the oldest dropped past its length.
std::string LevelHistoryAfter(std::string_view history, bool won);
std::string AiHistoryAfter(std::string_view history, bool won);

// The operator's numbers, as the remote settings gave them, win over the built-in ones only when
// they lie strictly between -1 and 1.
double GetWinRateSet(int n, std::optional<double> remote_target);
double GetWinRateDifSwitchToAI(std::optional<double> remote_margin);

// The win chance the player should have in the next match on level n. Not limited: it lies above
// 1 for a player far below the target.
double GetDesireWinRate(int n, std::string_view level_history, std::optional<double> remote_target);

// True when the duel on level n is to be played against the AI with no online search.
bool IfSwitchAI(int n, std::string_view level_history, std::optional<double> remote_target,
                std::optional<double> remote_margin);

// The AI level whose recorded win share lies nearest the chance; the higher level on a tie.
int GetAILevelByWinRate(const UserData& record, double rate);

// The AI level of a match on PK level n: a draw from 1 to 3 until the player has finished two
// matches, then the level that fits the desired chance.
int GetAILevel(const UserData& record, int n, std::optional<double> remote_target,
               platform::Random& random);

// The accuracy record of AI level lv (limited to 1 to 10).
AIProperty GetAIProperty(int lv, platform::Random& random);
double GetAiAngleRange(int lv, platform::Random& random);

// The rank score the online search on a level looks for, 0 to 10000.
int GetDesireRivalScore(double own_rank_score, double desire_win_rate);

// The rank score shown for a disguised AI, 500 to 1500, from the player's share against its level.
double GetAIRankScore(double own_rank_score, double win_share_vs_ai, platform::Random& random);

// Draws a cue name for an AI level (the cue data's rule); it draws from the same random source.
using CueForAiLevel = std::function<std::string(int ai_level)>;

// What a shown opponent is fitted to.
struct OpponentSetting {
  int level = 1;                        // the duel's PK level
  std::optional<double> remote_target;  // the operator's target for the level, as given
  double fee = 0;                       // coins to play the level; no opponent shows fewer
  double own_cash = 0;                  // the player's coins
  std::string country;                  // the device's two-letter country code
};

// Fills the fields of a generated opponent's profile for AI level lv: counts near a 50 % record of
// 10 to 50 matches per level, a VIP level for about one profile in four, a rank score, and a cue
// for the AI level as the level rule gives it once more.
void GenAIOtherinfo(UserInfo& profile, int lv, const UserData& record,
                    const OpponentSetting& setting, platform::Random& random,
                    const CueForAiLevel& cue_for_level);

// A real player's profile drawn from the opponent cache and taken out of it, so each is shown
// once; nothing when the cache is empty (the caller then asks the server for more).
std::optional<UserInfo> TakeCachedOpponent(UserData& record, const OpponentSetting& setting,
                                           platform::Random& random);

// Puts every name of the name table into the pool, with its head icon.
void RefillNamePool(UserData& record);

// A generated opponent from the player's own country, named from the name pool; the name leaves
// the pool, which is refilled from the name table when empty.
UserInfo GenerateOpponent(UserData& record, const OpponentSetting& setting,
                          platform::Random& random, const CueForAiLevel& cue_for_level);

}  // namespace game
