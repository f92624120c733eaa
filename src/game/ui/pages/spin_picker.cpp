/*
 * Turns touches on the cue ball's face into a spin point. TakeTouch converts a screen point to
 * client units, SetRedDotPos keeps it on the face and stores it in game_.g_offsetX and g_offsetY
 * as fractions of the half size, and Apply hands it on and closes the page. Face and page each
 * hold an m_bclose flag: EventActive clears it, and AniOver sets both once the intro has ended. As
 * the fractions live in game_, EventActive can put the dot back from them.
 */
#include "game/ui/pages/spin_picker.h"

#include <cmath>

#include "game/graph/entities/ent_training.h"
#include "game/scripts/game.h"

namespace game {
namespace {

constexpr const char* kDot = "img_red_dot";
constexpr const char* kPageIn = "ani_active";
constexpr const char* kIntro = "ani_qiu";
constexpr const char* kHand = "ani_hand";
constexpr const char* kTopspinHand = "ani_hand_topspin";
constexpr const char* kBackspinHand = "ani_hand_backspin";

// Null when there is no training entity and also when it is of another type, so callers treat both
// as being outside a lesson.
TrainingNode* SpinLessonOf(Game& game) {
  return dynamic_cast<TrainingNode*>(game.game_mgr.ent_training);
}

}  // namespace

int SpinPickerPage::EventActive(platform::Page& page) {
  m_bclose = false;
  page.Root().PlayAnimation(kPageIn, false);
  ShowLessonHand(page);
  return 1;
}

void SpinPickerPage::ShowLessonHand(platform::Page& page) {
  platform::Control* hand = page.Root().FindChild(kHand);
  if (hand == nullptr) return;
  const TrainingNode* lesson = SpinLessonOf(game_);
  // If both flags are set, the topspin hand wins.
  if (lesson != nullptr && lesson->m_bShowTopSpinAnim) {
    hand->SetVisible(true);
    hand->PlayAnimation(kTopspinHand, true);
  } else if (lesson != nullptr && lesson->m_bShowBackSpinAnim) {
    hand->SetVisible(true);
    hand->PlayAnimation(kBackspinHand, true);
  } else {
    hand->SetVisible(false);
  }
}

void SpinPickerPage::Event_Close() {
  if (page_ != nullptr) game_.host.ui.Close(*page_);
}

int SpinPickerPage::EventKeyUp(int key) {
  if (key == platform::kKeyBack) Event_Close();
  return 1;
}

int SpinPickerPage::EventTouchEnd(int, double, double) {
  if (m_bclose) Event_Close();
  return 1;
}

double SpinPicker::GetPlayerSpin() {
  const PlayerInfo* player = game_.game_mgr.m_curPlayerInfo;
  // Without a player the factor is 0, so Apply sends the point (0, 0) wherever the dot lies.
  if (player == nullptr) return 0;
  return HitOffsetOf(1, game_.data_cue.GetCueDataByName(player->cueStick, CueStat::spin));
}

int SpinPicker::EventInit(platform::Control& control) {
  m_object = &control;
  m_img_reddot = control.FindChild(kDot);
  return 1;
}

int SpinPicker::EventActive(platform::Control& control) {
  m_bclose = false;
  const platform::Vec2 size = control.ClientSize();
  // Fractions back to client units: 0.5 on a face 200 wide gives 50, which SetRedDotPos stores as
  // 0.5 again.
  SetRedDotPos(game_.g_offsetX * size.x / 2, game_.g_offsetY * size.y / 2);
  control.PlayAnimation(kIntro, false);
  control.OnAnimationEnd([this] { AniOver(); });
  return 1;
}

void SpinPicker::AniOver() {
  // Removes the callback, so the end of a later animation does not run this again.
  m_object->OnAnimationEnd({});
  m_bclose = true;
  if (auto* page = dynamic_cast<SpinPickerPage*>(&m_object->OwnerPage().Script()))
    page->m_bclose = true;
}

void SpinPicker::SetRedDotPos(double dx, double dy) {
  const platform::Vec2 size = m_object->ClientSize();
  const double radius = size.x / 2;
  const double length = std::hypot(dx, dy);
  // A point beyond the rim is pulled back along its own direction. With radius 100, (120, 160) has
  // length 200 and becomes (60, 80), stored as 0.6 and 0.8 on a square face.
  if (length > radius && length > 0) {
    dx *= radius / length;
    dy *= radius / length;
  }
  m_offsetX = dx;
  m_offsetY = dy;
  game_.g_offsetX = radius > 0 ? dx / radius : 0;
  game_.g_offsetY = size.y > 0 ? dy / (size.y / 2) : 0;
  if (m_img_reddot != nullptr) m_img_reddot->SetClientPosition({dx, dy});
}

void SpinPicker::TakeTouch(double x, double y) {
  const platform::Vec2 centre = m_object->ScreenPosition();
  const platform::Vec2 client = m_object->ClientSize();
  const platform::Vec2 screen = m_object->ScreenSize();
  // Client units per screen unit. A face 200 units wide drawn 400 wide gives 0.5, so a touch 100
  // right of the centre moves the dot 50. A zero screen size falls back to 1 instead of dividing
  // by zero.
  const double sx = screen.x > 0 ? client.x / screen.x : 1;
  const double sy = screen.y > 0 ? client.y / screen.y : 1;
  SetRedDotPos((x - centre.x) * sx, (y - centre.y) * sy);
}

int SpinPicker::EventTouchBegin(int id, double x, double y) {
  // While one finger holds the dot, a second one is ignored.
  if (!m_bclose || m_bTouchBegin) return 1;
  m_bTouchBegin = true;
  m_object->CaptureTouch(id);
  TakeTouch(x, y);
  return 1;
}

int SpinPicker::EventTouchMove(int, double x, double y) {
  if (!m_bclose || !m_bTouchBegin) return 1;
  TakeTouch(x, y);
  return 1;
}

int SpinPicker::EventTouchEnd(int id, double, double) {
  m_bTouchBegin = false;
  if (!m_bclose) return 1;
  // The touch is released before Apply, because Apply closes the page the face stands on.
  m_object->ReleaseTouch(id);
  Apply();
  return 1;
}

void SpinPicker::Apply() {
  const double spin = GetPlayerSpin();
  // The player's point is scaled and the lesson's is not: a fraction of 0.5 with a factor of 0.7
  // gives the player 0.35 and the lesson 0.5.
  if (game_.g_player != nullptr)
    game_.g_player->SetSpinPoint(game_.g_offsetX * spin, game_.g_offsetY * spin);
  if (TrainingNode* lesson = SpinLessonOf(game_))
    lesson->GetSpinPoint(game_.g_offsetX, game_.g_offsetY);
  if (auto* page = dynamic_cast<SpinPickerPage*>(&m_object->OwnerPage().Script()))
    page->Event_Close();
}

}  // namespace game
