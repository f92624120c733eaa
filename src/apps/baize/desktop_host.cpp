#include "apps/baize/desktop_host.h"

#include <cstdlib>

#include "engine/audio/sdl_audio.h"

namespace apps {
namespace {

std::unique_ptr<platform::AudioService> MakeAudio(const HostOptions& options, platform::Log& log) {
  if (!options.sound) return std::make_unique<engine::SilentAudio>();
  return std::make_unique<engine::audio::SdlAudio>(options.assets, log);
}

}  // namespace

DesktopHost::DesktopHost(const HostOptions& options)
    : virtual_clock_(options.virtual_now.value_or(platform::TimeRecord{2024, 6, 1, 12, 0, 0})),
      virtual_(options.virtual_now.has_value()),
      random_(options.seed.value_or(engine::RandomSource::FreshSeed())),
      storage_(options.data_folder, log_),
      phone_(log_, [this] { exit_requested_ = true; }),
      analytics_(log_),
      audio_(MakeAudio(options, log_)),
      identity_(options.name),
      offline_(log_),
      desktop_(options.channel,
               options.language.empty() ? LanguageOfEnvironment() : options.language),
      graphs_(options.assets, log_),
      scene_(options.assets, log_, graphs_),
      services_{
          log_,       virtual_ ? static_cast<platform::Clock&>(virtual_clock_) : system_clock_,
          random_,    storage_,
          phone_,     remote_,
          analytics_, *audio_,
          camera_,    identity_,
          offline_,   offline_,
          offline_,   desktop_,
          desktop_,   scene_,
          graphs_,    table_} {
  if (!options.assets.empty()) desktop_.SetAssets(options.assets);
  development_keys_ = options.channel == "test";
}

int DesktopHost::KeyUp(int code) {
  if (code != platform::kKeyBack && !development_keys_) return 0;
  return desktop_.KeyUp(code);
}

void DesktopHost::Frame(double dt) {
  if (virtual_) virtual_clock_.Advance(dt);
  camera_.Update(dt);
  scene_.Update(dt);
  if (!scene_.IsPaused()) table_.Update(dt);
  scene_.PostUpdate(dt);
}

std::string LanguageOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return std::string(value).rfind("zh", 0) == 0 ? "chs" : "en";
  }
  return "en";
}

}  // namespace apps
