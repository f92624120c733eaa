#pragma once
// What the lesson nodes talk to, recording: the match screen's HUD, with the two controls whose
// visibility the nodes set, and a node handle that keeps every output fired with its value.

#include <string>
#include <utility>
#include <vector>

#include "game/scripts/match/match_hud.h"
#include "platform/graph.h"
#include "platform/ui.h"
#include "support/null_control.h"

namespace test {

// A control that only remembers whether it is shown and its tint, with the children it is given.
class FakeControl final : public NullControl {
 public:
  explicit FakeControl(std::string name, std::vector<FakeControl*> children = {})
      : children_(std::move(children)), name_(std::move(name)) {}
  std::string_view Name() const override { return name_; }
  platform::Control* FindChild(std::string_view name) override { return DirectChild(name); }
  platform::Control* DirectChild(std::string_view name) override {
    for (FakeControl* child : children_) {
      if (child->Name() == name) return child;
    }
    return nullptr;
  }
  void SetVisible(bool shown) override { visible = shown; }
  bool IsVisible() const override { return visible; }
  void SetInputEnabled(bool) override {}
  bool IsInputEnabled() const override { return true; }
  void SetTint(platform::Rgba rgba) override { tint = rgba; }
  platform::Rgba Tint() const override { return tint; }
  void PlayAnimation(std::string_view, bool) override {}

  bool visible = false;
  platform::Rgba tint{0, 0, 0, 0};  // none set yet

 private:
  std::vector<FakeControl*> children_;
  std::string name_;
};

// Each call of the HUD as one line, "ShowLRBar 1", "ShowGameInfo rule_time_up rule_he_move",
// "SetTutorialText gd_near"; the clock, which changes every frame, is kept apart. It touches no
// control: what a node shows or hides directly stays visible on the controls.
class RecordingHud final : public game::MatchHud {
 public:
  void ShowLRBar(bool shown) override { Note("ShowLRBar", shown); }
  void ShowGameInfo(std::string_view text_id, std::optional<std::string_view> then) override {
    Note("ShowGameInfo " + std::string(text_id) + (then ? " " + std::string(*then) : ""));
  }
  void SetTimeText(int seconds) override { clock.push_back(seconds); }
  void UpdatePlayerTime(double used) override { time_used.push_back(used); }
  void EnterBall(int combo) override { Note("EnterBall " + std::to_string(combo)); }
  void ChooseSide(int side) override { Note("ChooseSide " + std::to_string(side)); }
  void GameOver() override { Note("GameOver"); }
  void SetLogText(std::string_view) override {}
  void ShowTutMoveBall() override { Note("ShowTutMoveBall"); }
  void ShowTutCueBar() override { Note("ShowTutCueBar"); }
  void ShowTutSpin() override { Note("ShowTutSpin"); }
  void ShowTutHead() override { Note("ShowTutHead"); }
  void EventSizeChanged() override {}
  void Talk(std::string_view, int) override {}
  void Emoticon(std::string_view, int) override {}

  void HideAll(bool hidden) override { Note("HideAll", hidden); }
  void ShowOptionsPanel(bool shown) override { Note("ShowOptionsPanel", shown); }
  void ShowOffsetBtn(bool shown) override { Note("ShowOffsetBtn", shown); }
  void PlayCueHandAnim(int upward) override { Note("PlayCueHandAnim " + std::to_string(upward)); }
  void ShowPowerHandAnim(bool shown) override { Note("ShowPowerHandAnim", shown); }
  void PlayPowerHandAnim() override { Note("PlayPowerHandAnim"); }
  void ShowHandOffset(bool shown) override { Note("ShowHandOffset", shown); }
  void SetTutorialText(std::string_view text_id) override {
    Note("SetTutorialText " + std::string(text_id));
  }
  void ShowTraningArea(std::string_view area) override {
    Note("ShowTraningArea " + std::string(area));
  }
  platform::Control* HandOnCue() override { return &hand_on_cue; }
  platform::Control* TutorialLabel() override { return &label; }
  platform::Control& Object() override { return page; }

  // The lines recorded since the last call, which forgets them.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  std::vector<int> clock;         // each SetTimeText, -1 hidden
  std::vector<double> time_used;  // each UpdatePlayerTime
  FakeControl hand_on_cue{"m_anim_hand_cue"};
  FakeControl label{"m_label_tutorial_text"};
  FakeControl link_tip{"link_texttip"};  // the notice of an interrupted link to the peer
  FakeControl page{"game", {&link_tip}};

 private:
  void Note(std::string line) { calls.push_back(std::move(line)); }
  void Note(const char* what, bool flag) { Note(std::string(what) + (flag ? " 1" : " 0")); }
};

// A node's outputs as "Port" or "Port value", in firing order.
class RecordingHandle final : public platform::NodeHandle {
 public:
  std::string_view Name() const override { return "node"; }
  const platform::Tree& Properties() const override { return properties; }
  void CancelPending() override {}
  bool HasPending() const override { return false; }
  void FireValue(std::string_view output, const platform::Value& value) override {
    std::string line(output);
    if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
    fired.push_back(std::move(line));
  }
  void FireValueAfter(double, std::string_view output, const platform::Value& value) override {
    FireValue(output, value);
  }

  std::vector<std::string> Take() { return std::exchange(fired, {}); }

  platform::Tree properties = platform::Tree::Object{};
  std::vector<std::string> fired;
};

}  // namespace test
