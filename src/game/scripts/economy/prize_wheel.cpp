/*
 * Chooses between the normal and the golden wheel, draws a sector by weight, gives the angle to
 * turn to and pays what the sector holds. Sectors count from 1 throughout, and the wheel in force
 * is the one named by spin_index. Payment looks that wheel up again, so FlipWheel must wait until
 * PaySpinResult is done, or the sector would be read from the other wheel.
 */
#include "game/scripts/economy/prize_wheel.h"

#include <string>
#include <vector>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/economy/motion.h"
#include "game/scripts/game.h"

namespace game {
namespace {

constexpr std::string_view kSpinTask = "daily_task_spin";
constexpr double kSectorWidth = 2 * WheelMotion::kPi / 12;  // rad

}  // namespace

const SpinWheel& CurrentWheel(const UserData& data) {
  if (const SpinWheel* wheel = FindWheel(data.spin_index)) return *wheel;
  // An unknown spin_index falls back to the normal wheel, which the table must therefore contain.
  return *FindWheel(kNormalWheel);
}

std::string_view ChooseWheel(std::string_view current, const WheelOffer& offer) {
  std::string_view wheel = current == kGoldenWheel ? kGoldenWheel : kNormalWheel;
  const bool free_time_over = offer.free_time <= 0;
  if (!offer.videos) return free_time_over ? kNormalWheel : wheel;
  // With videos on offer but none ready the golden wheel shows, even when its free time is over.
  if (!offer.video_ready) return kGoldenWheel;
  return free_time_over ? kNormalWheel : wheel;
}

std::optional<int> DrawSector(platform::Random& random, const SpinWheel& wheel) {
  std::vector<double> weights;
  for (const SpinSector& sector : wheel.sectors) weights.push_back(sector.probability);
  const std::optional<std::size_t> place = RandomTicket(random, weights);
  if (!place) return std::nullopt;
  return static_cast<int>(*place) + 1;
}

double SpinTarget(int sector) {
  // Sector 4 lies 3 * 30 = 90 degrees beyond the full turns.
  return kSpinTurns * 2 * WheelMotion::kPi + (sector - 1) * kSectorWidth;
}

SpinPrize PrizeOf(const SpinSector& sector) {
  if (sector.thing.starts_with("item")) return {SpinPrize::Kind::kItem, sector.thing};
  if (sector.thing.starts_with("chest")) {
    // The chest level is the sixth character of the name.
    const char digit = sector.thing.size() > 5 ? sector.thing[5] : '0';
    // "chest3" gives level 3; a missing or non-digit sixth character gives 0.
    const int level = digit >= '1' && digit <= '9' ? digit - '0' : 0;
    return {SpinPrize::Kind::kChest, sector.thing, 0, level};
  }
  return {SpinPrize::Kind::kCoins, {}, sector.coins};
}

std::optional<SpinPrize> PaySpinResult(Game& game, int sector) {
  const SpinWheel& wheel = CurrentWheel(game.record_userdata.data);
  // Checked before anything is recorded, so a bad sector neither advances the daily task nor pays.
  if (sector < 1 || sector > static_cast<int>(wheel.sectors.size())) return std::nullopt;
  game.record_userdata.AddDailyTask(kSpinTask, 1);
  const SpinPrize prize = PrizeOf(wheel.sectors[static_cast<std::size_t>(sector - 1)]);
  switch (prize.kind) {
    case SpinPrize::Kind::kItem:
      game.record_userdata.AddItemCount(prize.name, 1);
      break;
    case SpinPrize::Kind::kChest:
      game.record_userdata.AddChestCount(prize.name);
      break;
    case SpinPrize::Kind::kCoins:
      game.currency.AddCash(prize.coins);
      break;
  }
  return prize;
}

bool FlipsAfterSpin(const UserData& data) {
  // The wheel stays only when it is golden with free time left; a normal wheel flips after every
  // spin.
  return data.spin_index != kGoldenWheel || data.spin_freetime <= 0;
}

// Returns whether the golden wheel is now in force. Only the flip to golden refills the free time;
// the flip back leaves it untouched.
bool FlipWheel(UserData& data) {
  if (data.spin_index == kGoldenWheel) {
    data.spin_index = kNormalWheel;
    return false;
  }
  data.spin_freetime = kGoldenWheelTime;
  data.spin_index = kGoldenWheel;
  return true;
}

}  // namespace game
