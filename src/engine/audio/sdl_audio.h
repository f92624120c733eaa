#pragma once
// Sound effects and music on SDL2_mixer, from files under an assets folder. Each file is read once
// and kept until the service goes. Without a sound device the service is silent but answers all
// the same: a file that exists gets a channel, so callers that keep a handle still hold one.

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/problem_list.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace engine::audio {

class SdlAudio final : public platform::AudioService {
 public:
  SdlAudio(std::filesystem::path assets_root, platform::Log& log);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  std::optional<Channel> PlayFile(std::string_view path, int loops) override;
  void Stop(Channel channel) override;
  void PlayMusic(std::string_view path, int loops) override;
  void SetSoundVolume(double volume) override;
  void SetMusicVolume(double volume) override;

  // False when no sound device could be opened.
  bool HasDevice() const { return open_; }
  // Volumes as set, from 0 to 1.
  double SoundVolume() const { return sound_volume_; }
  double MusicVolume() const { return music_volume_; }
  // Files that were asked for and could not be read, each once.
  const std::vector<std::string>& Problems() const { return problems_.All(); }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
  using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

  bool OpenDevice();
  // The cached chunk of a file; nullptr once it has failed. Without a device nothing is loaded.
  Mix_Chunk* Chunk(std::string_view path);
  Mix_Music* Music(std::string_view path);
  // Without a device: whether the file is there, recorded like a failed load when it is not.
  bool Exists(std::string_view path);
  void Fail(std::string_view path, std::string_view reason);

  std::filesystem::path root_;
  platform::Log& log_;
  scene::ProblemList problems_;
  bool open_ = false;
  std::map<std::string, ChunkPtr, std::less<>> chunks_;  // nullptr marks a file that failed
  std::map<std::string, MusicPtr, std::less<>> music_;   // nullptr marks a file that failed
  std::map<std::string, bool, std::less<>> present_;     // files checked without a device
  Channel next_silent_channel_ = 0;
  double sound_volume_ = 1;
  double music_volume_ = 1;
};

}  // namespace engine::audio
