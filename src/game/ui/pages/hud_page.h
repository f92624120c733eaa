#pragma once
// The match screen "game": the two player cards with their racks and turn rings, the shot clock
// and the stake, rule messages, the combo counter, the group banner, chat and emoticon bubbles,
// the lesson hints, and the shot controls (the power bar "touch", the fine-aim wheel "ruler" and
// the spin button). It owns the aim touches on the table and forwards them to the cue ball.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scripts/match/match_hud.h"
#include "game/scripts/page_services.h"
#include "game/ui/page_script.h"
#include "platform/control_script.h"
#include "platform/ui.h"

namespace game {

class Game;
struct PlayerInfo;

// The back-most layer of the match screen, over the whole table: it takes the touches that no
// control in front of it takes, holds the capture of an aiming finger and passes every touch on to
// the page.
class AimArea final : public platform::ControlScript {
 public:
  void Init(platform::Control& control) override { control_ = &control; }
  void EventReleaseCapture() override;
  // Told by the page when it captures through this control; a lost capture ends its drag.
  void SetLostCapture(std::function<void()> lost) { lost_ = std::move(lost); }

 private:
  platform::Control* control_ = nullptr;
  std::function<void()> lost_;
};

class HudPage final : public ScriptedPage<HudPage>, public MatchHud, public AimLock {
 public:
  explicit HudPage(Game& game);

  // Page events.
  void Init(platform::Page& page) override { m_object = &page; }
  int EventInit(platform::Page& page) override;
  int EventActive(platform::Page& page) override;
  int EventDeactive(platform::Page& page) override;
  void EventSizeChanged() override;
  void Update(double dt) override;
  int EventKeyUp(int key) override;
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;

  // The HUD interface.
  void ShowLRBar(bool shown) override;
  void ShowGameInfo(std::string_view info1,
                    std::optional<std::string_view> info2 = std::nullopt) override;
  void SetTimeText(int seconds) override;
  void UpdatePlayerTime(double used) override;
  void EnterBall(int combo) override;
  void ChooseSide(int side) override;
  void GameOver() override;
  void SetLogText(std::string_view) override {}
  void ShowTutMoveBall() override;
  void ShowTutCueBar() override;
  void ShowTutSpin() override;
  void ShowTutHead() override;
  void Talk(std::string_view payload, int side) override;
  void Emoticon(std::string_view emoticon, int side) override;
  void HideAll(bool hidden) override;
  void ShowOptionsPanel(bool shown) override;
  void ShowOffsetBtn(bool shown) override;
  void PlayCueHandAnim(int upward) override;
  void ShowPowerHandAnim(bool shown) override;
  void PlayPowerHandAnim() override;
  void ShowHandOffset(bool shown) override;
  void SetTutorialText(std::string_view text_id) override;
  void ShowTraningArea(std::string_view area) override;
  // The aim lock, set by the power bar after each stroke.
  void SetAimLock(double seconds) override { m_limit_change_cuerad = seconds; }
  platform::Control* HandOnCue() override { return m_anim_hand_cue; }
  platform::Control* TutorialLabel() override { return m_label_tutorial_text; }
  platform::Control& Object() override { return m_object->Root(); }

  // The end of the result banner: the page that continues the mode.
  void GameOverAni();

  // Seconds of frame time that the aim lock still holds; touches reach the cue ball below 0.
  double m_limit_change_cuerad = 0;
  bool m_bSetCapture = false;
  double m_curtime = 0;  // whole seconds of the wall clock at the previous frame
  bool m_bopen = false;
  std::optional<std::string> m_info2;
  static constexpr int m_maxfps = 15;
  int m_fps_count = m_maxfps;
  double m_fpstotaltime = 0;
  int m_fps_firstcount = 10;
  std::array<std::vector<platform::Control*>, 2> m_win_emotions;
  double m_baiqiuXL = 0, m_baiqiuYL = 0;
  platform::Control* m_anim_hand_cue = nullptr;
  platform::Control* m_label_tutorial_text = nullptr;
  platform::Page* m_object = nullptr;

  // Seconds between two frames beyond which a match against an online opponent is lost.
  static constexpr double kSuspendLimit = 30;
  // Frames before the graphics measurement begins.
  static constexpr int kFpsWarmUp = 10;
  static constexpr int kKeyEndMatch = 79;   // O
  static constexpr int kKeyTestNotes = 84;  // T
  static constexpr int kRackPlaces = 7;

 private:
  using Value = platform::Value;
  int Event_OpenOffsetControl(std::string_view, const Value&, const Value&);
  int Event_Option(std::string_view, const Value&, const Value&);
  int Event_Leave(std::string_view, const Value&, const Value&);
  int Event_OpenBtn(std::string_view, const Value&, const Value&);
  int Event_ChangeCue(std::string_view, const Value&, const Value&);
  int Event_UserInfo(std::string_view, const Value&, const Value&);
  int Event_Talk(std::string_view, const Value&, const Value&);
  int Event_Emoticon(std::string_view, const Value&, const Value&);
  int Event_OnDesktop(std::string_view event, const Value&, const Value&);

  // Desktop events.
  int OnOtherLeave();
  int OnArenaRoundOver();
  int OnMoveDone();

  platform::Control* Find(std::string_view name);
  void Show(platform::Control* control, bool shown);
  void TakeControls();
  void MeasureGraphics(double dt);
  void CheckSuspend();
  void PlaceSpinDot();
  void DrawRacks();
  void ShowHint(platform::Control* hint);
  void PlaceHint(platform::Control* hint, std::string_view image, std::string_view text);
  void GameInfoAnimOver();
  void OpenBubble(int side, bool text);
  void HideBorrowedEmoticons();
  void EnableSpinButton(bool enabled);
  void QueueTestNotices();
  PlayerInfo* Slot(int slot);
  // Whether aim touches may reach the cue ball now.
  bool MayAim() const;
  // The aim drag that the cue ball was told of, if any, ends there.
  void EndAimDrag(double x, double y);
  void ReleaseAim();
  double WallSeconds() const;

  Game& game_;
  platform::Control* touch_ = nullptr;
  platform::Control* ruler_ = nullptr;
  platform::Control* btn_hit_offset_ = nullptr;
  platform::Control* baiqiu_ = nullptr;
  platform::Control* win_focus_ = nullptr;
  platform::Control* bool_bar_ = nullptr;
  platform::Control* options_panel_ = nullptr;
  platform::Control* btn_leave_ = nullptr;
  platform::Control* btn_option_ = nullptr;
  platform::Control* btn_talk_ = nullptr;
  platform::Control* btn_emoticon_ = nullptr;
  std::array<platform::Control*, 2> cards_{};
  platform::Control* self_head_ = nullptr;
  platform::Control* other_head_ = nullptr;
  platform::Control* self_name_ = nullptr;
  platform::Control* other_name_ = nullptr;
  platform::Control* bar_gold_ = nullptr;
  platform::Control* race_reward_ = nullptr;
  platform::Control* tournament_text_ = nullptr;
  platform::Control* time_ = nullptr;
  std::array<platform::Control*, 2> player_clocks_{};
  std::array<platform::Control*, 2> rings_{};
  std::array<std::array<platform::Control*, kRackPlaces>, 2> racks_{};
  platform::Control* label_game_info_ = nullptr;
  platform::Control* dt_game_info_ = nullptr;
  platform::Control* win_chooseballtype_ = nullptr;
  platform::Control* cs1_2_ = nullptr;
  platform::Control* txt_group_ = nullptr;
  platform::Control* win_enternum_ = nullptr;
  platform::Control* s_entercount_ = nullptr;
  platform::Control* dt_tutorial_text_ = nullptr;
  platform::Control* anim_hand_power_ = nullptr;
  platform::Control* ani_spin_tut_ = nullptr;
  platform::Control* ani_cue_bar_tut_ = nullptr;
  platform::Control* ani_head_tut_ = nullptr;
  platform::Control* ani_tut_move_ball_ = nullptr;
  platform::Control* ani_hand_offset_ = nullptr;
  platform::Control* win_gameover_ = nullptr;
  platform::Control* txt_gameover_ = nullptr;
  platform::Control* link_texttip_ = nullptr;
  platform::Control* dt_log_ = nullptr;
  platform::Control* aim_area_ = nullptr;
  struct Bubble {
    platform::Control* talk = nullptr;
    platform::Control* text_frame = nullptr;
    platform::Control* text = nullptr;
    platform::Control* emoticon_frame = nullptr;
    platform::Control* emoticon = nullptr;
  };
  std::array<Bubble, 2> bubbles_{};
  // The cue ball was told of the aim drag under way (it may begin after the finger went down,
  // once aiming is allowed, and ends as soon as aiming stops being allowed).
  bool aim_told_ = false;
  int aim_id_ = -1;
};

}  // namespace game
