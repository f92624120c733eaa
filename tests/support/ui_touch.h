#pragma once
// The real UI manager with the widget toolkit registered, the shipped theme, components and
// animations, and the toolkit's fixture layouts, driven by real touches: every frame lets a
// manual clock and the manager run on together, so widgets measure their drags by that clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/manual_clock.h"
#include "engine/ui/desktop.h"
#include "game/ui/controls/controls.h"

namespace ui_touch {

// A control message as a page sees it: "btn_play BN_CLICK 11 0".
inline std::string Message(std::string_view control, std::string_view name, double p0, double p1) {
  const auto whole = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
  return std::string(control) + " " + std::string(name) + " " + whole(p0) + " " + whole(p1);
}

// The page script of every fixture page: it keeps each control message and each touch that no
// control consumed, and consumes no touch itself.
class RecorderPage final : public platform::PageScript {
 public:
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value& p1) override {
    messages.push_back(Message(control, message, platform::AsNumber(p0), platform::AsNumber(p1)));
    return 1;
  }
  int EventTouchBegin(int, double, double) override { return Passed("begin"); }
  int EventTouchMove(int, double, double) override { return Passed("move"); }
  int EventTouchEnd(int, double, double) override { return Passed("end"); }

  std::vector<std::string> messages;
  std::vector<std::string> passed;  // touch kinds that reached the page

 private:
  int Passed(const char* kind) {
    passed.emplace_back(kind);
    return 0;
  }
};

class Sounds final : public platform::AudioService {
 public:
  std::optional<Channel> PlayFile(std::string_view path, int loops) override {
    played.push_back(std::string(path) + (loops == 0 ? "" : " looped"));
    return static_cast<Channel>(played.size());
  }
  void Stop(Channel) override {}
  void PlayMusic(std::string_view, int) override {}
  void SetSoundVolume(double) override {}
  void SetMusicVolume(double) override {}
  std::vector<std::string> played;
};

class Lines final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

class TouchDesk {
 public:
  static constexpr double kFrame = 1.0 / 60;  // seconds
  static constexpr int kFinger = 1;

  explicit TouchDesk(std::string channel = "desktop", std::string language = "en")
      : desktop(std::move(channel), std::move(language)) {
    desktop.RegisterPageScript("recorder", [] { return std::make_unique<RecorderPage>(); });
    game::RegisterControls(desktop, {clock, sounds, desktop, log});
    desktop.SetAssets(BAIZE_ASSETS);
    AddFadeIn("ani_level", 0.2);  // the fixture sliders' fill, in no shipped page
  }

  // Adds an animation of the given length that fades its control in without moving or scaling it.
  void AddFadeIn(const std::string& name, double seconds) {
    engine::ui::KeyFrame start;
    start.alpha = 0.5;
    engine::ui::KeyFrame end;
    end.time = seconds;
    end.alpha = 1;
    desktop.Context().Animations()[name] = {name, {start, end}};
  }

  // Loads the fixture pages once; a page is built and its widgets are initialised, not opened.
  engine::ui::PageHost& Load(std::string_view page) {
    if (!loaded_) {
      loaded_ = desktop.LoadPackage(std::string(BAIZE_FIXTURES) + "/toolkit");
      EXPECT_TRUE(loaded_);
    }
    return static_cast<engine::ui::PageHost&>(*desktop.GetPage(page));
  }
  // Loads the fixture pages and opens one on the window layer.
  engine::ui::PageHost& Open(std::string_view page) {
    engine::ui::PageHost& host = Load(page);
    desktop.Open(host, platform::Layer::kWindow);
    return host;
  }
  RecorderPage& Recorder(engine::ui::PageHost& page) {
    return static_cast<RecorderPage&>(page.Script());
  }
  engine::ui::Widget& Find(engine::ui::PageHost& page, std::string_view name) {
    return static_cast<engine::ui::Widget&>(*page.Root().FindChild(name));
  }
  template <typename Script>
  Script& ScriptOf(platform::Control& control) {
    return dynamic_cast<Script&>(*control.Script());
  }

  void Frame(double dt = kFrame) {
    clock.Advance(dt);
    desktop.Update(dt);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }

  int Begin(platform::Vec2 at, int id = kFinger) {
    return desktop.Touch(platform::TouchKind::kBegin, id, at.x, at.y);
  }
  int Move(platform::Vec2 at, int id = kFinger) {
    return desktop.Touch(platform::TouchKind::kMove, id, at.x, at.y);
  }
  int End(platform::Vec2 at, int id = kFinger) {
    return desktop.Touch(platform::TouchKind::kEnd, id, at.x, at.y);
  }
  // A touch down and up on the spot, one frame apart.
  void Tap(platform::Vec2 at) {
    Begin(at);
    Frame();
    End(at);
  }
  // A finger put down at `from` that moves by (dx, dy) in `steps` equal moves, one frame of
  // seconds / steps after another, and lifts where it stopped unless `lift` is false.
  platform::Vec2 Drag(platform::Vec2 from, double dx, double dy, double seconds, int steps = 10,
                      bool lift = true) {
    Begin(from);
    platform::Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      Frame(seconds / steps);
      at = {from.x + dx * i / steps, from.y + dy * i / steps};
      Move(at);
    }
    if (lift) End(at);
    return at;
  }
  platform::Vec2 Drag(const platform::Control& control, double dx, double dy, double seconds,
                      int steps = 10, bool lift = true) {
    return Drag(control.ScreenPosition(), dx, dy, seconds, steps, lift);
  }

  engine::ManualClock clock;
  Sounds sounds;
  Lines log;
  engine::ui::Desktop desktop;

 private:
  bool loaded_ = false;
};

}  // namespace ui_touch
