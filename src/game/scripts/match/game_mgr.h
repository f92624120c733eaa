#pragma once
// The match manager. Its opponent pool and the arena clock stand here; the match itself is built
// on top.

#include <optional>
#include <string>
#include <string_view>

namespace game {

class Game;

class GameMgr {
 public:
  explicit GameMgr(Game& game) : game_(game) {}

  // Seconds left in the arena ranking period; the frame update counts it down.
  double m_arena_time = 0;

  // The cache of real players' profiles (bnet) or the computer opponent's name pool.
  int GetOtherCount(bool bnet) const;
  // The i-th key from 1 in the map's order, or nothing.
  std::optional<std::string> GetOtherName(int i, bool bnet) const;
  void RemoveOhterName(std::string_view key, bool bnet);
  // Copies every name of the name table into the pool.
  void InitOtherName();

 private:
  Game& game_;
};

}  // namespace game
