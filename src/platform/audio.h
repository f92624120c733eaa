#pragma once
// Sound effects and music by file path. No audio device is no error: everything still answers.

#include <optional>
#include <string_view>

namespace platform {

class AudioService {
 public:
  using Channel = int;

  virtual ~AudioService() = default;

  // Plays a file once (loops 0) or endlessly (loops -1); the channel stops it.
  virtual std::optional<Channel> PlayFile(std::string_view path, int loops) = 0;
  virtual void Stop(Channel channel) = 0;

  // Replaces the music track.
  virtual void PlayMusic(std::string_view path, int loops) = 0;

  // Volumes from 0 to 1.
  virtual void SetSoundVolume(double volume) = 0;
  virtual void SetMusicVolume(double volume) = 0;
};

}  // namespace platform
