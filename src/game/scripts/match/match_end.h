#pragma once
// The end of a match, as the match manager's GameOver runs it once per match: the winner and the
// result banner, the AI win history, the duel prize, the daily tasks, the arena collusion verdict,
// the match in the player's profile (wins, streaks, experience, achievements, ladder, trophies,
// uploads), the cue's experience, the match length and the save. The arithmetic lives in
// match_rewards.h and arena_collusion.h; this declares what the end asks of others.

#include <string>
#include <string_view>

namespace game {

class Game;
struct UserInfo;

// The chat dialog "talkbox": its history belongs to one match.
class ChatHistory {
 public:
  virtual ~ChatHistory() = default;
  virtual void ClearHistory() = 0;
};

// The match tick node as the end of a match reads it. It registers itself as the match manager's
// ent_game_timer when its graph starts and is dropped with the scene.
class MatchTick {
 public:
  virtual ~MatchTick() = default;
  // Seconds of frame time since the node was made: the length of the match so far.
  virtual double GameTimer() const = 0;
};

// The owned cues in the order of the record's ownership map, "index/level_" each, as the profile
// server keeps them. A cue the table lacks (one of a newer build) has no index and is left out.
std::string OwnedCueList(Game& game);
// Writes into `profile` the money the player has now and the achievements collected, as the
// uploaded profile carries them: coins in `jeton`, crystals in `cash`.
void StampProfile(Game& game, UserInfo& profile);

}  // namespace game
