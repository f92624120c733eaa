#pragma once
// The values that every part of the game shares for the whole run. None of them is saved.

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/scripts/codes.h"
#include "platform/table.h"

namespace game {

// A free gift that can be collected again `time` seconds from now.
struct TimedGift {
  std::string type;  // "gold"
  std::string icon;
  double count = 0;
  double time = 0;  // seconds
  double maxtime = 0;
};

// What the next rewarded video grants.
inline constexpr const char* kVideoFree = "free";
inline constexpr const char* kVideoSpin = "spin";
inline constexpr const char* kVideoLevelUp = "lv_up_more";
inline constexpr const char* kVideoFixCue = "fixcue";

struct Globals {
  // The cue ball of the running match; set by its spawn point, cleared with the scene.
  platform::CueBall* g_player = nullptr;
  // Ball number to ball object of the current rack.
  std::map<int, platform::BallObject*> g_balls;
  // Potted object balls waiting to leave the table, oldest first.
  std::deque<platform::BallObject*> g_removeballs;
  double g_removetime = 0;  // seconds until the next potted ball may leave
  double g_gametime = 0;    // seconds of frame time since start
  // The rack order of the next rack, by rack spot.
  std::optional<std::array<int, 15>> g_ball_layout;
  // The spin point chosen on the spin pad, reset after every shot.
  double g_offsetX = 0;
  double g_offsetY = 0;
  std::string g_video = kVideoFree;
  bool g_offline = false;  // the player chose offline play at start
  int g_gamemodel = G_MODE_LOCAL;
  bool g_bgraph = false;  // the match flow graph was started by the AI player
  // The rented cue in use ran out and its end offer is still to be shown.
  bool g_poptrialcue = false;
  std::string g_poptrialcuename;
  // The kind of the chat line being sent, set by the chat dialog: 1 typed, 2 a preset phrase.
  int g_chat_type = 1;
  // The timed free gifts, defined by the free-reward popup.
  std::vector<TimedGift> g_pop_data;
};

}  // namespace game
