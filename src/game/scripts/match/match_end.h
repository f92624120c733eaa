#pragma once
// The end of a match, as the match manager's GameOver runs it once per match: the winner and the
// result banner, the AI win history, the duel prize, the daily tasks, the arena collusion verdict,
// the match in the player's profile (wins, streaks, experience, achievements, ladder, trophies,
// uploads), the cue's experience, the match length and the save. The arithmetic lives in
// match_rewards.h and arena_collusion.h; this declares what the end asks of others.

#include <string_view>

#include "platform/tree.h"

namespace game {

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

// What a counted match sends to the profile server. None of it expects an answer; the record is
// saved locally in any case. Without a server these go to the log.
class ProfileUploads {
 public:
  virtual ~ProfileUploads() = default;
  // The own profile as it now stands, in its stored form.
  virtual void UploadProfile(const platform::Tree& profile) = 0;
  // The owned cues, "index/level_" each.
  virtual void UploadCueList(std::string_view text) = 0;
  // Enters a won prize on the weekly board.
  virtual void RequestWeekRank(double score) = 0;
};

}  // namespace game
