/*
 * Each fake implements one platform interface with the least a widget needs and keeps what it was
 * told in public members, so a test sets the inputs before it activates a widget and reads the
 * records afterwards. WidgetFixture owns one of each and bundles them as the services handed to
 * the scripts.
 */
#pragma once
// Services for widget tests: a settable clock, a sound recorder, a UI manager that answers the
// channel, the language and the layout size, and a silent log.

#include <string>
#include <vector>

#include "engine/system/manual_clock.h"
#include "game/ui/controls/widget_services.h"
#include "support/fake_controls.h"

namespace test {

class SoundRecorder final : public platform::AudioService {
 public:
  // The path is stored as a string of its own, since the view may not outlive the call. Handing
  // back the loop count yields a filled optional, so the caller sees the sound as started.
  std::optional<Channel> PlayFile(std::string_view path, int loops) override {
    played.emplace_back(path);
    return loops;
  }
  void Stop(Channel) override {}
  void PlayMusic(std::string_view, int) override {}
  void SetSoundVolume(double) override {}
  void SetMusicVolume(double) override {}
  std::vector<std::string> played;
};

class LayoutUi final : public platform::UiManager {
 public:
  platform::Page* GetPage(std::string_view) override { return nullptr; }
  bool HasPage(std::string_view) const override { return false; }
  void Open(platform::Page&, platform::Layer) override {}
  void Close(platform::Page&) override {}
  std::vector<platform::Page*> OpenPages(platform::Layer) const override { return {}; }
  void Raise(platform::Page&) override {}
  bool LoadPackage(std::string_view) override { return false; }
  std::string Channel() const override { return channel; }
  std::string Language() const override { return language; }
  // Texts are answered with their own id, so a test can tell which text was asked for without any
  // language table.
  std::string Text(std::string_view id) override { return std::string(id); }
  platform::Vec2 LayoutSize() const override { return layout; }
  platform::Vec2 ScreenSize() const override { return layout; }
  int SendDesktopEvent(std::string_view, const platform::Value&, const platform::Value&) override {
    return 0;
  }
  std::string channel = "desktop";
  std::string language = "en";
  platform::Vec2 layout{1280, 720};
};

class LogLines final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// The services come last because they are built from the four members above, and members are
// initialised in the order they are declared. The fixture must outlive the scripts that were given
// its services.
struct WidgetFixture {
  engine::ManualClock clock;
  SoundRecorder audio;
  LayoutUi ui;
  LogLines log;
  game::WidgetServices services{clock, audio, ui, log};
};

inline double Number(const platform::Value& v) {
  return platform::AsNumber(v);
}

}  // namespace test
