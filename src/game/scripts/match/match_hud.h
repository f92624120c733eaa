#pragma once
// What the match manager and the lesson nodes ask of the match screen. The HUD page implements
// it; the match reaches it through game_mgr and never includes the page.

#include <optional>
#include <string_view>

namespace platform {
class Control;
}

namespace game {

class MatchHud {
 public:
  virtual ~MatchHud() = default;

  // The local player's shot controls: the touch panel, the fine-aim ruler and the spin button.
  virtual void ShowLRBar(bool shown) = 0;
  // A rule message, and a second one after its animation; a later call replaces both.
  virtual void ShowGameInfo(std::string_view text_id,
                            std::optional<std::string_view> then = std::nullopt) = 0;
  // The turn clock in whole seconds; -1 hides it.
  virtual void SetTimeText(int seconds) = 0;
  // The part of the turn used, 0 to 1, on the current player's time bar.
  virtual void UpdatePlayerTime(double used) = 0;
  // The number of own balls potted in a row, with its animation and sound.
  virtual void EnterBall(int combo) = 0;
  // The banner of the group the local player got.
  virtual void ChooseSide(int side) = 0;
  // The end banner; when it ends the result view follows.
  virtual void GameOver() = 0;
  virtual void SetLogText(std::string_view text) = 0;

  // One-shot hints.
  virtual void ShowTutMoveBall() = 0;
  virtual void ShowTutCueBar() = 0;
  virtual void ShowTutSpin() = 0;
  virtual void ShowTutHead() = 0;

  // Redraws the player cards and names.
  virtual void EventSizeChanged() = 0;
  // A chat bubble ("text_type" payload) or an emoticon on side 1 (own) or 2 (opponent).
  virtual void Talk(std::string_view payload, int side) = 0;
  virtual void Emoticon(std::string_view emoticon, int side) = 0;

  // The controls of the lessons.
  virtual void HideAll(bool hidden) = 0;
  virtual void ShowOptionsPanel(bool shown) = 0;
  virtual void ShowOffsetBtn(bool shown) = 0;
  virtual void PlayCueHandAnim(int upward) = 0;
  virtual void ShowPowerHandAnim(bool shown) = 0;
  virtual void PlayPowerHandAnim() = 0;
  virtual void ShowHandOffset(bool shown) = 0;
  virtual void SetTutorialText(std::string_view text_id) = 0;
  virtual void ShowTraningArea(std::string_view area) = 0;
  // The hand on the cue and the tutorial label, whose visibility the lessons set directly.
  virtual platform::Control* HandOnCue() = 0;
  virtual platform::Control* TutorialLabel() = 0;
  // The page's own control, to find its children (the reconnect notice "link_texttip").
  virtual platform::Control& Object() = 0;
};

}  // namespace game
