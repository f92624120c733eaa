#pragma once
// The profile server: the own profile and other players', the cue list, the ladder tiers, the
// boards, and the uploads after a match. A request returns at once and never answers from inside
// the call: every answer reaches the game later, between frames, through ProfileReplies. Each
// interface is offered by a host that has a profile server; a page reaches the others by a cast
// of the host's service and writes a log line when it lacks one.

#include <array>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kNetProfileFlags = 64;

// A profile as the server keeps it. Counts and money are whole numbers held as doubles; money is
// in coins and crystals.
struct NetProfile {
  std::string name;
  int head = 0;
  double exp = 0;
  double game_win = 0;
  double game_total = 0;
  double balls_potted = 0;
  double total_winning = 0;
  double win_streak = 0;
  // Two letters. An upload may hold any text here: the service then sends the device's country.
  std::string country;
  std::string cue;
  double rank_score = 0;
  double vipexp = 0;
  double trophy = 0;
  double total_trophy = 0;
  double champion = 0;
  double coins = 0;
  double crystals = 0;
  // Flag i: the achievement numbered i + 1 is collected. Sent with an upload only.
  std::array<bool, kNetProfileFlags> flags{};
};

// One row of a ladder board as the server delivers it; the id comes as text.
struct LadderRow {
  int index = 0;  // the board, 1 to 6
  std::string name;
  double score = 0;
  double game_total = 0;
  double game_win = 0;
  std::string country;
  std::string id;
};

class ServerProfiles {
 public:
  virtual ~ServerProfiles() = default;
  // Asks for player profiles: the own one when `own`, else a batch of other players'.
  virtual void RequestProfiles(std::string_view cue, bool own) = 0;
};

// The start-up requests of the connecting page beyond the own profile.
class StartupRequests {
 public:
  virtual ~StartupRequests() = default;
  // The owned cues with their levels.
  virtual void RequestAllCue() = 0;
  // A board's score ranges; board -1 is the ladder tiers.
  virtual void RequestLadderScore(int board) = 0;
};

// What a counted match sends when it ends. Nothing answers these.
class ProfileUploads {
 public:
  virtual ~ProfileUploads() = default;
  // The own profile as it now stands.
  virtual void UploadProfile(const NetProfile& profile) = 0;
  // The owned cues, "index/level_" each.
  virtual void UploadCueList(std::string_view text) = 0;
  // Enters a won prize, in coins, on the weekly board.
  virtual void RequestWeekRank(double score) = 0;
};

// The leaderboards. Rows arrive through ProfileReplies (AddLadderRank, AddWeekRankList,
// AddRankList, then RequestOver); a player's profile through ProfileReplies::GetUserInfo. The
// weekly request with a prize after a won match is ProfileUploads::RequestWeekRank.
class Leaderboards {
 public:
  virtual ~Leaderboards() = default;
  // Ladder board 1 to 6.
  virtual void RequestLadderBoard(int board) = 0;
  // The weekly and the global list; the pages ask with -1.
  virtual void RequestWeekBoard(double score) = 0;
  virtual void RequestGlobalBoard(double score) = 0;
  // The profile of a player by server id.
  virtual void RequestProfileById(double id) = 0;
};

// What the profile server's answers tell the game, and what the service reads of the game. The
// game implements it; the service calls it between frames only. Every value comes from outside
// and is checked by the game before it is used.
class ProfileReplies {
 public:
  virtual ~ProfileReplies() = default;
  // A profile asked for by RequestProfiles: the own one (own) or an opponent's, with the
  // server's id of its player.
  virtual void GetUserInfoResult(const NetProfile& profile, std::string_view id, bool own) = 0;
  // The profile asked for by Leaderboards::RequestProfileById.
  virtual void GetUserInfo(const NetProfile& profile, std::string_view id) = 0;
  // The owned cues, "index/level_" each.
  virtual void GetAllCueResult(std::string_view cues) = 0;
  // The score range of ladder tier place + 1, place 0 to 5.
  virtual void GetLadderScoreResult(int place, double minscore, double maxscore) = 0;
  // The rows of a board, then RequestOver once it is whole or can come no further.
  virtual void AddLadderRank(const LadderRow& row) = 0;
  virtual void AddRankList(std::string_view name, double score, std::string_view country,
                           double id) = 0;
  // A weekly row, "name_CC_id".
  virtual void AddWeekRankList(std::string_view row, double score) = 0;
  virtual void RequestOver() = 0;

  // The device's own profile as it stands now, with its money and collected achievements: what a
  // first contact with a server registers.
  virtual NetProfile DeviceProfile() const = 0;
  // The owned cues, "index/level_" each.
  virtual std::string OwnedCues() const = 0;
  // The server address the player's record holds, "HOST:PORT"; empty when it holds none.
  virtual std::string RecordedServer() const = 0;
};

}  // namespace platform
