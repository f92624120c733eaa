#pragma once
// The prize wheel's rules: which wheel is offered, the sector a spin draws, where the wheel must
// stop for it, and what the sector pays.
//
// Two wheels take turns. A spin of the normal wheel, free with a rewarded video where the channel
// has them, leaves the golden wheel for an hour of running time; a golden spin is bought. The
// mini-games page asks ChooseWheel whenever it redraws the wheel tab, DrawSector and SpinTarget
// when a spin starts (WheelMotion turns it), PaySpinResult when the wheel stops, and, when
// FlipsAfterSpin says so, FlipWheel at the flip animation's key frame.

#include <optional>
#include <string_view>

#include "game/scripts/tables/economy_tables.h"
#include "platform/random.h"

namespace game {

class Game;
struct UserData;

inline constexpr std::string_view kNormalWheel = "spin_reward";
inline constexpr std::string_view kGoldenWheel = "spin_reward_golden";
// Running time, in seconds, that the golden wheel stays after a normal spin.
inline constexpr double kGoldenWheelTime = 3600;
// Whole turns a spin makes before it reaches its sector.
inline constexpr int kSpinTurns = 5;

// The wheel `spin_index` names; the normal wheel for a name the record should not hold.
const SpinWheel& CurrentWheel(const UserData& data);

// What decides the wheel offered: whether the channel has rewarded videos, whether one is ready
// now (asked of the phone only in such a channel), and the free time left.
struct WheelOffer {
  bool videos = false;
  bool video_ready = false;
  double free_time = 0;  // s
};

// The wheel offered after `current`. With videos, the normal wheel needs a ready video, and it
// comes back once a video is ready and the free time is over; without, it comes back once the
// free time is over. The page writes the answer into `spin_index` and does not save for it.
std::string_view ChooseWheel(std::string_view current, const WheelOffer& offer);

// A sector from 1 to 12, drawn with floor(100 x weight) tickets each, so a sector of weight 0 is
// never drawn. Nothing when no sector has a ticket.
std::optional<int> DrawSector(platform::Random& random, const SpinWheel& wheel);

// The angle, in radians, at which the wheel stands with `sector` under the arrow, after
// kSpinTurns whole turns; the wheel is drawn turned by this plus half a sector.
double SpinTarget(int sector);

struct SpinPrize {
  enum class Kind { kCoins, kItem, kChest };
  Kind kind = Kind::kCoins;
  std::string_view name;  // the item or chest ("chest1" to "chest3") given; empty for coins
  double coins = 0;
  int chest_level = 0;  // 1 to 3 for a chest
};

// What a sector pays: one item, one chest, or coins.
SpinPrize PrizeOf(const SpinSector& sector);

// The end of a spin that stopped on `sector` (1 to 12): counts the day's spin task and pays the
// sector of the wheel current now, coins without the gain box. Nothing is saved: the flip to the
// golden wheel saves, or else the next save takes the prize along. Nothing for a sector that is
// not on the wheel.
std::optional<SpinPrize> PaySpinResult(Game& game, int sector);

// Whether the stopped wheel flips: always from the normal wheel, from the golden one only once the
// free time is over.
bool FlipsAfterSpin(const UserData& data);

// The flip: the normal wheel turns to the golden one and starts its free time, the golden one
// back to the normal one. True when the record must be saved now (the start of the free time);
// the page then redraws, and ChooseWheel may change the wheel again.
bool FlipWheel(UserData& data);

}  // namespace game
