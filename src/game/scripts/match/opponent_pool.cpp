/*
 * Counts, looks up and removes entries in the two opponent maps of the user record; `bnet` picks
 * `otherinfo`, otherwise `othername`. Positions start at 1 and follow the map's own order, so a
 * removal can shift the positions of other entries, and a count taken before it is out of date.
 */
#include <iterator>

#include "game/scripts/game.h"
#include "game/scripts/match/ai_strength.h"
#include "game/scripts/match/game_mgr.h"

namespace game {
namespace {

template <typename Map>
std::optional<std::string> NthKey(const Map& map, int i) {
  // With three entries, 1 to 3 give a key, while 0 and 4 give nothing. The test must come before
  // std::next, which would otherwise step outside the map.
  if (i < 1 || i > static_cast<int>(map.size())) return std::nullopt;
  return std::next(map.begin(), i - 1)->first;
}

}  // namespace

int GameMgr::GetOtherCount(bool bnet) const {
  const UserData& data = game_.record_userdata.data;
  return static_cast<int>(bnet ? data.otherinfo.size() : data.othername.size());
}

std::optional<std::string> GameMgr::GetOtherName(int i, bool bnet) const {
  const UserData& data = game_.record_userdata.data;
  return bnet ? NthKey(data.otherinfo, i) : NthKey(data.othername, i);
}

void GameMgr::RemoveOhterName(std::string_view key, bool bnet) {
  UserData& data = game_.record_userdata.data;
  if (bnet) {
    if (auto it = data.otherinfo.find(std::string(key)); it != data.otherinfo.end()) {
      data.otherinfo.erase(it);
    }
  } else if (auto it = data.othername.find(std::string(key)); it != data.othername.end()) {
    data.othername.erase(it);
  }
}

void GameMgr::InitOtherName() {
  RefillNamePool(game_.record_userdata.data);
}

}  // namespace game
