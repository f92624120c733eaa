/*
 * Poses the stake and pot coins through their clips, and turns raw values into the texts and
 * symbols beside them. The coin functions find their controls by numbered name under the given
 * root and keep no state of their own. ResetCoins sets the image, while the two play functions
 * only start clips on what is already there. PeerProfile builds on FlagSymbol to make a profile
 * out of a peer's info text.
 */
#include "game/ui/pages/versus_stakes.h"

#include <cctype>
#include <cmath>

#include "game/scripts/common/text_fields.h"
#include "game/scripts/page_services.h"
#include "game/scripts/records/user_data.h"
#include "platform/duel_search.h"

namespace game {
namespace {

std::string Numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

// Plays a clip on a control, or holds it at its start.
void Pose(platform::Control& root, const std::string& control, const std::string& clip, bool run) {
  platform::Control* found = root.FindChild(control);
  if (found == nullptr) return;
  found->PlayAnimation(clip, false);
  if (run) return;
  found->PauseAnimation(true);
  found->SetRelativeTime(0);
}

void PoseCoins(platform::Control& root, bool run) {
  for (int i = 1; i <= kStakeCoins; ++i) {
    for (const char* side : {"self", "other"}) {
      Pose(root, Numbered(std::string(side) + "_out_type", i), Numbered("ani_coin_", i), run);
      Pose(root, Numbered(std::string(side) + "_in_type", i), Numbered("ani_coin_in_", i), run);
    }
  }
}

}  // namespace

void ResetCoins(platform::Control& root, std::string_view image) {
  for (int i = 1; i <= kStakeCoins; ++i) {
    for (const char* dot : {"self_out_type", "other_out_type", "self_in_type", "other_in_type"}) {
      if (platform::Control* found = root.FindChild(Numbered(dot, i))) found->SetSymbol(image);
    }
  }
  PoseCoins(root, false);
}

void PlayCoinPass(platform::Control& root) {
  PoseCoins(root, true);
}

// The pass with its roles swapped: the pot coins of both sides take the hop-out clip and one stake
// takes the landing clip. Any winner other than 1 counts as the opponent.
void PlayPayout(platform::Control& root, int winner) {
  const std::string stake = winner == 1 ? "self_out_type" : "other_out_type";
  for (int i = 1; i <= kStakeCoins; ++i) {
    Pose(root, Numbered("self_in_type", i), Numbered("ani_coin_", i), true);
    Pose(root, Numbered("other_in_type", i), Numbered("ani_coin_", i), true);
    Pose(root, Numbered(stake, i), Numbered("ani_coin_in_", i), true);
  }
}

std::string PayoutCoin(int winner) {
  return winner == 1 ? "self_in_type3" : "other_in_type3";
}

std::string CoinText(double coins) {
  // Bonus factors leave products such as 700 x 1.15 a hair below the whole coin they stand for.
  constexpr double kWholeCoinSlack = 1e-6;
  // 700 x 1.15 may come out as 804.9999999999999; the slack lifts it over 805 before the floor,
  // while 804.5 still gives 804.
  const long long whole = static_cast<long long>(std::floor(coins + kWholeCoinSlack));
  const std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string text = whole < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "160000" gets it at i = 3,
    // and i > 0 keeps "160" from starting with one. The sign is kept out of the count.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string VipSymbol(int level) {
  return Numbered("vip_lv", level);
}

std::string FlagSymbol(std::string_view country) {
  if (country.size() != 2) return std::string(kUnknownCountry);
  std::string code;
  for (const char c : country) {
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (letter < 'A' || letter > 'Z') return std::string(kUnknownCountry);
    code += letter;
  }
  return code;
}

std::string ScoreChangeText(double change) {
  // Halves round away from zero, so -4.5 gives "(-5)", and 0.4 gives "(0)" without a plus.
  const long long whole = std::llround(change);
  return whole > 0 ? "(+" + std::to_string(whole) + ")" : "(" + std::to_string(whole) + ")";
}

UserInfo PeerProfile(const platform::RoomUser& user) {
  UserInfo profile;
  profile.name = user.name;
  profile.head = user.head;
  profile.bself = false;
  profile.bnet = true;
  profile.info = FlagSymbol(GetStringDataSingle(user.info, 1).value_or(""));
  const std::optional<std::string> points = GetStringDataSingle(user.info, 2);
  profile.vipexp = 0;
  if (points) {
    char* end = nullptr;
    const double value = std::strtod(points->c_str(), &end);
    // The whole field must be a number: "120" gives 120, "12x" leaves text over and gives 0.
    // strtod also reads "inf" and "nan", which isfinite turns away, and an empty field would pass
    // the end test by itself.
    if (!points->empty() && end == points->c_str() + points->size() && std::isfinite(value) &&
        value >= 0)
      profile.vipexp = value;
  }
  return profile;
}

}  // namespace game
