#pragma once
// The driver plays no sound, yet it tells of every sound the game asks for that the assets lack:
// the game is built on the host's services with this check in place of the sound service.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apps/baize/desktop_host.h"
#include "platform/audio.h"
#include "platform/host.h"

namespace apps {

// Hands each sound on to another service once its file is known to be there; a missing file
// plays nothing, as on a device, and is recorded once as "sound PATH".
class SoundCheck final : public platform::AudioService {
 public:
  SoundCheck(platform::AudioService& inner, std::filesystem::path assets)
      : inner_(inner), assets_(std::move(assets)) {}

  std::optional<Channel> PlayFile(std::string_view path, int loops) override;
  void Stop(Channel channel) override { inner_.Stop(channel); }
  void PlayMusic(std::string_view path, int loops) override;
  void SetSoundVolume(double volume) override { inner_.SetSoundVolume(volume); }
  void SetMusicVolume(double volume) override { inner_.SetMusicVolume(volume); }

  // The sound files asked for and not found, in the order first asked.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  bool Present(std::string_view path);

  platform::AudioService& inner_;
  std::filesystem::path assets_;
  std::map<std::string, bool, std::less<>> present_;
  std::vector<std::string> problems_;
};

// The host's services with the sounds checked; it must outlive the game built on it.
class CheckedServices {
 public:
  explicit CheckedServices(DesktopHost& host, std::filesystem::path assets);
  CheckedServices(const CheckedServices&) = delete;
  CheckedServices& operator=(const CheckedServices&) = delete;

  platform::Services& Get() { return services_; }

 private:
  SoundCheck sounds_;
  platform::Services services_;
};

}  // namespace apps
