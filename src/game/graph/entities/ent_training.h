#pragma once
// The two spin lessons: pot ball 3 with topspin (lesson 1) or backspin (lesson 2) and leave the cue
// ball inside the lesson's target area. The lessons are twins; a row of SpinLesson holds all that
// tells them apart. While a lesson node is registered with the match manager it judges every shot
// in place of the 8-ball rules, and no turn clock runs.

#include <string>
#include <string_view>

#include "game/scripts/match/game_mgr.h"
#include "game/scripts/records/user_data.h"
#include "platform/graph.h"

namespace game {

class Game;
class MatchHud;
class ent_area_trigger;

struct SpinLesson {
  std::string_view kind;  // the node kind of the lesson graph
  std::string_view area;  // id of the target area
  int spin_side;          // +1: the spin point must lie high on the ball (topspin); -1 low
  std::string_view info_title;
  std::string_view info_content;
  std::string_view not_potted;  // the text after a shot that left ball 3 on the table
  bool UserData::*passed;       // the record's flag of the lesson
  std::string_view done_content;
  // The final dialog leads on to the backspin lesson until that one has been passed.
  bool leads_on;
};

extern const SpinLesson kTopspinLesson;
extern const SpinLesson kBackspinLesson;

inline constexpr int kLessonBall = 3;  // the ball each lesson pots

enum class SpinVerdict { kPassed, kNotPotted, kNear, kFar };

// The lesson's pass test: ball 3 potted in the shot and the cue ball stopped within 7 units of the
// area's centre; `dist2` is that distance squared, in square table units.
SpinVerdict JudgeSpinShot(bool ball_potted, double dist2);

// Whether the spin point (x right, y up, in the picker's half sizes) is the lesson's spin: within
// 0.2 of the vertical centre line and beyond 0.7 above it (topspin) or below it (backspin).
bool SpinPointAccepted(const SpinLesson& lesson, double x, double y);

// Kinds "ent_training_topspin" and "ent_training_backspin".
class TrainingNode final : public platform::GraphNode, public LessonCheck {
 public:
  TrainingNode(Game& game, const SpinLesson& lesson);

  platform::PortList Ports() const override;
  // Keeps the handle and the HUD and registers the node with the match manager.
  void Init(platform::NodeHandle& handle) override;
  void Input(std::string_view port, const platform::Value& value) override;

  void OnGameCamera();
  void OnShowInfo();
  void OnResetState();
  void OnShowOffsetAnim(std::string_view number);
  void OnShowGdText(std::string_view text_id);
  void OnShowArea(std::string_view number);
  void OnShowAreaGd();
  void OnShowDoneInfo();
  // The end of every shot, from the match manager; also after the lesson has been passed.
  void CheckPocket() override;
  // The spin picker was released at (x, y); it only guides the player.
  void GetSpinPoint(double x, double y);

  const SpinLesson& Lesson() const { return lesson_; }

  platform::NodeHandle* m_objects = nullptr;
  MatchHud* m_hud = nullptr;
  std::string area_1;
  // The spin page plays the hand of the lesson that runs.
  bool m_bShowTopSpinAnim = false;
  bool m_bShowBackSpinAnim = false;

 private:
  void ShowHandOffset(bool shown);
  // The balls back on their spots and the hand over the spin button.
  void ResetTable();
  ent_area_trigger* Area() const;

  Game& game_;
  const SpinLesson& lesson_;
};

}  // namespace game
