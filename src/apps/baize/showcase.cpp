#include "apps/baize/showcase.h"

#include "game/scripts/tables/level_table.h"

namespace apps {
namespace {

constexpr int kCities = 7;
constexpr double kEndShownSeconds = 4;  // the finished table stays in view this long

}  // namespace

void Showcase::StartNext() {
  city_ = city_ % kCities + 1;
  const game::LevelData* level = game::FindLevel(city_);
  if (level == nullptr) return;
  game::GameMgr& mgr = game_.game_mgr;
  game_.g_gamemodel = game::G_MODE_LOCAL;
  mgr.SetLevelData(*level);
  mgr.SetLevel(game::MODE_LOCAL, city_, game::CALL_NONE);
  mgr.StartLevel();
  ended_for_ = 0;
}

void Showcase::Update(double dt) {
  game::GameMgr& mgr = game_.game_mgr;
  if (city_ == 0) {
    StartNext();
    return;
  }
  for (game::PlayerInfo& player : mgr.m_playerInfoList) player.playerType = game::TYPE_ROBOT;
  if (!mgr.m_bGameOver) return;
  ended_for_ += dt;
  if (ended_for_ >= kEndShownSeconds) StartNext();
}

}  // namespace apps
