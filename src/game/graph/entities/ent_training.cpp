/*
 * Drives a spin lesson from two sides: graph inputs set up the view, hand, texts and target area,
 * while the end of a shot leads to CheckPocket. That either records a pass and fires "Done", or
 * shows a hint and puts the table back for another try. What differs between the lessons is read
 * from their SpinLesson row, so the node has no branch by lesson name. HUD steps are skipped when
 * there is no HUD.
 */
#include "game/graph/entities/ent_training.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/graph/entities/lesson_kinds.h"
#include "game/scripts/entity/area_trigger.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/scripts/match/match_hud.h"

namespace game {
namespace {

constexpr double kPassDist2 = 49;        // square table units: the cue ball within 7 of the centre
constexpr double kNearDist2 = 120;       // square table units: within about 10.95 the shot was near
constexpr double kSpinCentreLine = 0.2;  // half sizes of the picker either side of the centre
constexpr double kSpinHeight = 0.7;      // half sizes of the picker above or below the centre

// A number given as text, as "1"; 0 for a text that is no number.
double NumberOf(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a finite number: "1" gives 1, but "1x" and " 1" give 0, because
  // from_chars stops at the x and skips no leading space. Callers test for above 0, so bad text
  // means hide or remove.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) return 0;
  return number;
}

}  // namespace

// `passed` is a pointer to a member of UserData, so the shared pass code can set the right flag
// without knowing which lesson runs.
const SpinLesson kTopspinLesson{.kind = "ent_training_topspin",
                                .area = "area_training_topspin_1",
                                .spin_side = 1,
                                .info_title = "gd_topspin_title",
                                .info_content = "gd_topspin_info",
                                .not_potted = "gd_topspin_1",
                                .passed = &UserData::training_topspin_1,
                                .done_content = "gd_topspin_done",
                                .leads_on = true};

const SpinLesson kBackspinLesson{.kind = "ent_training_backspin",
                                 .area = "area_training_backspin_1",
                                 .spin_side = -1,
                                 .info_title = "gd_backspin_title",
                                 .info_content = "gd_backspin_info",
                                 .not_potted = "gd_backspin_2",
                                 .passed = &UserData::training_backspin_1,
                                 .done_content = "gd_backspin_done",
                                 .leads_on = false};

// A missed pot outranks distance, so it gives kNotPotted even at 0. With ball 3 potted, 49 still
// passes, 50 and 119 are near, and 120 is already far.
SpinVerdict JudgeSpinShot(bool ball_potted, double dist2) {
  if (ball_potted && dist2 <= kPassDist2) return SpinVerdict::kPassed;
  if (!ball_potted) return SpinVerdict::kNotPotted;
  return dist2 < kNearDist2 ? SpinVerdict::kNear : SpinVerdict::kFar;
}

// Multiplying by spin_side mirrors the height, so one test serves both lessons: for backspin y =
// -0.8 becomes 0.8 and is accepted, for topspin it is refused. The side limit is inclusive and the
// height limit is not: x = 0.2 passes, a height of 0.7 does not.
bool SpinPointAccepted(const SpinLesson& lesson, double x, double y) {
  return std::abs(x) <= kSpinCentreLine && lesson.spin_side * y > kSpinHeight;
}

// The row is kept by reference and must outlive the node; the two constants above do. The first
// members read the parameter because lesson_ is initialised last.
TrainingNode::TrainingNode(Game& game, const SpinLesson& lesson)
    : area_1(lesson.area),
      m_bShowTopSpinAnim(lesson.spin_side > 0),
      m_bShowBackSpinAnim(lesson.spin_side < 0),
      game_(game),
      lesson_(lesson) {}

platform::PortList TrainingNode::Ports() const {
  using platform::PortType;
  return {{{"GameCamera", PortType::kAny},
           {"ShowInfo", PortType::kAny},
           {"ResetState", PortType::kAny},
           {"ShowOffsetAnim", PortType::kString},
           {"ShowGdText", PortType::kString},
           {"ShowArea", PortType::kString},
           {"ShowAreaGd", PortType::kAny},
           {"ShowDoneInfo", PortType::kAny}},
          {{"Done", PortType::kAny}, {"OffsetAnimShowed", PortType::kAny}}};
}

void TrainingNode::Init(platform::NodeHandle& handle) {
  m_objects = &handle;
  game_.game_mgr.ent_training = this;
  // The pointer is read once, so the match manager must have its HUD before this runs.
  m_hud = game_.game_mgr.m_hud;
}

void TrainingNode::Input(std::string_view port, const platform::Value& value) {
  const std::string text = platform::AsText(value);
  if (port == "GameCamera") {
    OnGameCamera();
  } else if (port == "ShowInfo") {
    OnShowInfo();
  } else if (port == "ResetState") {
    OnResetState();
  } else if (port == "ShowOffsetAnim") {
    OnShowOffsetAnim(text);
  } else if (port == "ShowGdText") {
    OnShowGdText(text);
  } else if (port == "ShowArea") {
    OnShowArea(text);
  } else if (port == "ShowAreaGd") {
    OnShowAreaGd();
  } else if (port == "ShowDoneInfo") {
    OnShowDoneInfo();
  }
}

void TrainingNode::OnShowInfo() {
  OpenLessonDialog(game_, lesson_.info_title, lesson_.info_content, "tips_inf4");
}

void TrainingNode::OnGameCamera() {
  if (m_hud != nullptr) {
    // Hiding comes first, or it would take away the panel and button shown next.
    m_hud->HideAll(true);
    m_hud->ShowOptionsPanel(true);
    m_hud->ShowOffsetBtn(true);
  }
  if (game_.g_player != nullptr) game_.g_player->TurnCueToBall(kLessonBall);
}

void TrainingNode::OnShowOffsetAnim(std::string_view number) {
  ShowHandOffset(NumberOf(number) > 0);
}

void TrainingNode::ShowHandOffset(bool shown) {
  if (m_hud != nullptr) m_hud->ShowHandOffset(shown);
  // The event does not depend on the HUD, so the graph can go on without one. It fires again
  // whenever the hand is asked for, also after a refused spin point or a table reset.
  if (shown && m_objects != nullptr) m_objects->Fire("OffsetAnimShowed");
}

void TrainingNode::OnShowArea(std::string_view number) {
  ent_area_trigger* area = Area();
  if (area == nullptr) {
    game_.host.log.Print("lesson: no target area " + area_1 + " in the scene");
    return;
  }
  if (NumberOf(number) > 0) {
    area->Create();
  } else {
    area->Remove();
  }
}

void TrainingNode::OnShowAreaGd() {
  if (m_hud != nullptr) m_hud->ShowTraningArea(area_1);
}

void TrainingNode::OnShowGdText(std::string_view text_id) {
  if (m_hud != nullptr) m_hud->SetTutorialText(text_id);
}

// Nothing is stored here: CheckPocket judges the pot and the distance, not the spin that was
// picked.
void TrainingNode::GetSpinPoint(double x, double y) {
  if (SpinPointAccepted(lesson_, x, y)) {
    ShowHandOffset(false);
    OnShowAreaGd();
  } else {
    ShowHandOffset(true);
  }
}

void TrainingNode::OnResetState() {
  ResetTable();
}

void TrainingNode::ResetTable() {
  GameMgr& mgr = game_.game_mgr;
  // The cue ball goes first: where a stroke stopped it, it may stand on a ball's spot, and the
  // table puts no ball down on another.
  mgr.ResetWhiteBall();
  // The set of lesson balls may be absent, and then only the cue ball is put back.
  if (mgr.m_ballsForTraining) {
    for (const auto& [number, ball] : *mgr.m_ballsForTraining) {
      if (ball != nullptr) ball->Reset();
    }
  }
  ShowHandOffset(true);
}

void TrainingNode::CheckPocket() {
  GameMgr& mgr = game_.game_mgr;
  const ent_area_trigger* area = Area();
  // Without its area the lesson cannot be passed; the shot counts as far off.
  const double dist2 =
      area != nullptr ? area->GetCueBallDist2() : std::numeric_limits<double>::infinity();
  const std::vector<int>& fallen = mgr.m_ballsInPocketCurRound;
  // Ball 3 may stand anywhere in the list, so a shot that drops 5 and then 3 counts as potted.
  const bool potted = std::find(fallen.begin(), fallen.end(), kLessonBall) != fallen.end();
  const SpinVerdict verdict = JudgeSpinShot(potted, dist2);
  if (verdict == SpinVerdict::kPassed) {
    if (m_objects != nullptr) m_objects->Fire("Done");
    // The member access binds tighter than `.*`, so this sets the field of the record that the
    // row's `passed` points to. It must precede Save for the pass to be part of what is saved.
    game_.record_userdata.data.*lesson_.passed = true;
    game_.Save();
    OnShowGdText("");
    // Returning here leaves the balls where the winning shot put them; the table is reset only
    // after a failed one.
    return;
  }
  // For a potted ball, stopping 8 units away (64) shows "gd_near" and 12 units away (144) shows
  // "gd_faraway".
  OnShowGdText(verdict == SpinVerdict::kNotPotted ? lesson_.not_potted
               : verdict == SpinVerdict::kNear    ? std::string_view("gd_near")
                                                  : std::string_view("gd_faraway"));
  ResetTable();
}

void TrainingNode::OnShowDoneInfo() {
  // The backspin flag is read when the dialog opens. Topspin with backspin still unpassed leads
  // on; topspin after backspin, and backspin itself, end with "training_over".
  const bool to_backspin = lesson_.leads_on && !game_.record_userdata.data.training_backspin_1;
  OpenLessonDialog(game_, "gd_congratulations", lesson_.done_content, "tips_inf4",
                   to_backspin ? "func_topspin_to_backspin" : "training_over");
}

// The area is looked up by id on each use and not kept, and callers must handle null.
ent_area_trigger* TrainingNode::Area() const {
  return game_.game_mgr.GetArea(area_1);
}

}  // namespace game
