/*
 * Starts one match after another through Update(), which goes from city 7 back to 1 and keeps each
 * finished table in view for a while.
 */
#include "apps/baize/showcase.h"

#include "game/scripts/tables/level_table.h"

namespace apps {
namespace {

constexpr double kEndShownSeconds = 4;  // the finished table stays in view this long

}  // namespace

bool Showcase::Start(int city) {
  const game::LevelData* level = city >= 1 && city <= kCities ? game::FindLevel(city) : nullptr;
  if (level == nullptr) return false;
  city_ = city;
  game::GameMgr& mgr = game_.game_mgr;
  game_.g_gamemodel = game::G_MODE_LOCAL;
  mgr.SetLevelData(*level);
  mgr.SetLevel(game::MODE_LOCAL, city_, game::CALL_NONE);
  mgr.StartLevel();
  ended_for_ = 0;
  return true;
}

void Showcase::Update(double dt) {
  game::GameMgr& mgr = game_.game_mgr;
  if (city_ == 0) {
    StartNext();
    return;
  }
  // Repeated on each update, so player entries filled in after StartLevel() are handed to the
  // computer too.
  for (game::PlayerInfo& player : mgr.m_playerInfoList) player.playerType = game::TYPE_ROBOT;
  if (!mgr.m_bGameOver) return;
  // Start() sets this back to 0.
  ended_for_ += dt;
  if (ended_for_ >= kEndShownSeconds) StartNext();
}

}  // namespace apps
