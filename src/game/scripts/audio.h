#pragma once
// Sounds and music by name. The sound list maps each name to a file; a name it does not hold
// plays nothing.

#include <optional>
#include <string_view>

#include "platform/audio.h"

namespace platform {
class Log;
}

namespace game {

class Audio {
 public:
  Audio(platform::AudioService& service, platform::Log& log) : service_(service), log_(log) {}

  // The file of a sound name, or nothing.
  static std::optional<std::string_view> GetSoundFile(std::string_view name);

  // Plays a listed sound once, or endlessly when `loop`; the handle stops a loop.
  std::optional<platform::AudioService::Channel> PlaySound(std::string_view name,
                                                           bool loop = false);
  void StopSound(platform::AudioService::Channel channel) { service_.Stop(channel); }

  // Plays a listed music track, looped; an unlisted name leaves the music that plays.
  void PlayMusic(std::string_view name);

  platform::AudioService& Service() { return service_; }

 private:
  platform::AudioService& service_;
  platform::Log& log_;
};

}  // namespace game
