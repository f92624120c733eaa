/*
 * Converts between the game's user record and the profile shapes the network services use, one
 * field at a time and by value. The upload and the received profile are not mirror images: money
 * leaves from `jeton` and `cash` but comes back into `cash` and `crystal`, so a round trip does
 * not restore the same record.
 */
#include "game/scripts/match/net_profiles.h"

#include <charconv>
#include <iterator>
#include <string>

namespace game {
namespace {

// NetProfileOf copies the flags index by index, so a differing count on either side stops the
// build.
static_assert(kProfileFlags == platform::kNetProfileFlags);

// The shortest text that reads back as the same number.
std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  // 1500.0 becomes "1500", with no trailing zeros; a failed conversion gives "0", so the joined
  // text never has an empty number field.
  return error == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

platform::NetProfile NetProfileOf(const UserInfo& user) {
  platform::NetProfile p;
  p.name = user.name;
  p.head = user.head;
  p.exp = user.exp;
  p.game_win = user.game_win;
  p.game_total = user.game_total;
  p.balls_potted = user.balls_potted;
  p.total_winning = user.total_winning;
  p.win_streak = user.win_streak;
  p.country = user.info;
  p.cue = user.cue;
  p.rank_score = user.rank_score;
  p.vipexp = user.vipexp;
  p.trophy = user.trophy;
  p.total_trophy = user.total_trophy;
  p.champion = user.champion;
  // Money and flags that are unset in the record are uploaded as 0 and false.
  p.coins = user.jeton.value_or(0);
  p.crystals = user.cash.value_or(0);
  for (std::size_t i = 0; i < p.flags.size(); ++i) p.flags[i] = user.archv[i].value_or(false);
  return p;
}

ServerProfile ServerProfileOf(const platform::NetProfile& p, std::string_view id, bool own) {
  ServerProfile profile;
  profile.id = std::string(id);
  UserInfo& u = profile.user;
  u.name = p.name;
  u.head = p.head;
  u.exp = p.exp;
  u.game_win = p.game_win;
  u.game_total = p.game_total;
  u.balls_potted = p.balls_potted;
  u.total_winning = p.total_winning;
  u.win_streak = p.win_streak;
  u.cue = p.cue;
  u.rank_score = p.rank_score;
  u.vipexp = p.vipexp;
  u.trophy = p.trophy;
  u.total_trophy = p.total_trophy;
  u.champion = p.champion;
  // Country "us", score 1500, 20 points, 3 trophies of 9 in total and 1 title give
  // "us_1500_20_3_9_1".
  u.info = p.country + "_" + Number(p.rank_score) + "_" + Number(p.vipexp) + "_" +
           Number(p.trophy) + "_" + Number(p.total_trophy) + "_" + Number(p.champion);
  u.cash = p.coins;
  u.crystal = p.crystals;
  u.bself = own;
  return profile;
}

platform::RoomProfile RoomProfileOf(const UserInfo& user) {
  return {user.name, user.head, user.info, user.rank_score, user.vipexp, user.champion, user.cue};
}

}  // namespace game
