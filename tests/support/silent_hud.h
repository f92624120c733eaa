/*
 * Gives the match something to report to when a test has no interest in the screen. Calls that
 * return nothing end in empty bodies, so a derived class overrides just the ones it checks. The
 * lookups for the cue hand and the tutorial label answer null, while Object has to return a
 * reference and hands out the member object_.
 */
#pragma once
// A match screen that does nothing with what it is told; a test's own HUD derives from it and
// keeps only what that test watches.

#include <optional>
#include <string_view>

#include "game/scripts/match/match_hud.h"
#include "support/null_control.h"

namespace test {

class SilentHud : public game::MatchHud {
 public:
  void ShowLRBar(bool) override {}
  void ShowGameInfo(std::string_view, std::optional<std::string_view>) override {}
  void SetTimeText(int) override {}
  void UpdatePlayerTime(double) override {}
  void EnterBall(int) override {}
  void ChooseSide(int) override {}
  void GameOver() override {}
  void SetLogText(std::string_view) override {}
  void ShowTutMoveBall() override {}
  void ShowTutCueBar() override {}
  void ShowTutSpin() override {}
  void ShowTutHead() override {}
  void EventSizeChanged() override {}
  void Talk(std::string_view, int) override {}
  void Emoticon(std::string_view, int) override {}
  void HideAll(bool) override {}
  void ShowOptionsPanel(bool) override {}
  void ShowOffsetBtn(bool) override {}
  void PlayCueHandAnim(int) override {}
  void ShowPowerHandAnim(bool) override {}
  void PlayPowerHandAnim() override {}
  void ShowHandOffset(bool) override {}
  void SetTutorialText(std::string_view) override {}
  void ShowTraningArea(std::string_view) override {}
  platform::Control* HandOnCue() override { return nullptr; }
  platform::Control* TutorialLabel() override { return nullptr; }
  platform::Control& Object() override { return object_; }

 private:
  // Lives as long as the HUD, so a reference taken from Object is valid until the HUD is
  // destroyed.
  NullControl object_;
};

}  // namespace test
