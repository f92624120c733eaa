#include "game/ui/pages/dialog_lesson.h"

#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"

namespace game {
namespace {

// Lessons are played in the first city's rules, in the lesson room and for no prize.
constexpr int kLessonCityRow = 1;
constexpr const char* kLessonScene = "scene/levels/canguan/canguan.lv";
constexpr const char* kLessonSphereMap = "scene/levels/canguan/spheremap.pfm";
constexpr int kStandInHead = 1;

}  // namespace

void StartLesson(Game& game, int lesson) {
  const LevelData* city = FindLevel(kLessonCityRow);
  // Checked before anything is written to the game, so a missing row leaves the mode and the
  // opponent as they were.
  if (city == nullptr) {
    game.host.log.Print("lesson: no city row " + std::to_string(kLessonCityRow));
    return;
  }
  game.g_gamemodel = G_MODE_LOCAL;
  UserInfo stand_in;
  stand_in.name = game.channel.m_bcheck ? "玩家2" : "Player2";
  stand_in.head = kStandInHead;
  game.game_mgr.m_otherinfo = stand_in;
  game.game_mgr.SetLevel(MODE_TRAINING, lesson);

  // A copy, so the scene, sphere map and prize of the table's own row stay as they are.
  LevelData row = *city;
  row.scene = kLessonScene;
  row.pfmfile = kLessonSphereMap;
  row.prize = 0;
  game.game_mgr.SetLevelData(row);
  game.game_mgr.StartLevel();
  game.EventNotice("Training", static_cast<double>(lesson));
}

}  // namespace game
