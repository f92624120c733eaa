#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace engine::audio {
namespace {

constexpr int kSampleRate = 44100;   // Hz, the rate the game's files are written at
constexpr int kMixChannels = 2;      // stereo
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for a ball click
constexpr int kSoundChannels = 24;   // sounds that may overlap: a break sets off many clicks
constexpr double kFullVolume = MIX_MAX_VOLUME;

double Clamped(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return std::min(volume, 1.0);
}

int MixerVolume(double volume) {
  return static_cast<int>(std::lround(volume * kFullVolume));
}

// ALSA writes its complaints about a missing card straight to standard error; the one line the
// service logs says all a player needs.
void QuietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
               const char* /*format*/, ...) {}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assets_root, platform::Log& log)
    : root_(std::move(assets_root)), log_(log), problems_(log) {
  open_ = OpenDevice();
}

SdlAudio::~SdlAudio() {
  chunks_.clear();
  music_.clear();
  if (!open_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Print(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kMixChannels, kBufferFrames) != 0) {
    log_.Print(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kSoundChannels);
  return true;
}

std::optional<platform::AudioService::Channel> SdlAudio::PlayFile(std::string_view path,
                                                                  int loops) {
  if (!open_) {
    if (!Exists(path)) return std::nullopt;
    return next_silent_channel_++;
  }
  Mix_Chunk* chunk = Chunk(path);
  if (chunk == nullptr) return std::nullopt;
  const int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) return std::nullopt;  // every channel busy: this sound is dropped
  return channel;
}

void SdlAudio::Stop(Channel channel) {
  // A negative channel would halt every channel in the mixer.
  if (!open_ || channel < 0 || channel >= kSoundChannels) return;
  Mix_HaltChannel(channel);
}

void SdlAudio::PlayMusic(std::string_view path, int loops) {
  if (!open_) {
    Exists(path);
    return;
  }
  Mix_Music* music = Music(path);
  if (music == nullptr) return;  // the track that plays goes on
  // The mixer counts plays where a sound counts repeats: 0 and 1 both play once there.
  const int plays = loops < 0 ? -1 : loops + 1;
  if (Mix_PlayMusic(music, plays) != 0) Fail(path, Mix_GetError());
}

void SdlAudio::SetSoundVolume(double volume) {
  sound_volume_ = Clamped(volume);
  if (open_) Mix_Volume(-1, MixerVolume(sound_volume_));
}

void SdlAudio::SetMusicVolume(double volume) {
  music_volume_ = Clamped(volume);
  if (open_) Mix_VolumeMusic(MixerVolume(music_volume_));
}

Mix_Chunk* SdlAudio::Chunk(std::string_view path) {
  if (const auto found = chunks_.find(path); found != chunks_.end()) return found->second.get();
  ChunkPtr chunk(Mix_LoadWAV((root_ / path).c_str()));
  if (!chunk) Fail(path, Mix_GetError());
  return chunks_.emplace(std::string(path), std::move(chunk)).first->second.get();
}

Mix_Music* SdlAudio::Music(std::string_view path) {
  if (const auto found = music_.find(path); found != music_.end()) return found->second.get();
  MusicPtr music(Mix_LoadMUS((root_ / path).c_str()));
  if (!music) Fail(path, Mix_GetError());
  return music_.emplace(std::string(path), std::move(music)).first->second.get();
}

bool SdlAudio::Exists(std::string_view path) {
  if (const auto found = present_.find(path); found != present_.end()) return found->second;
  std::error_code error;
  const bool present = std::filesystem::is_regular_file(root_ / path, error);
  if (!present) Fail(path, "no such file");
  return present_.emplace(std::string(path), present).first->second;
}

void SdlAudio::Fail(std::string_view path, std::string_view reason) {
  problems_.Add("audio: cannot play \"" + std::string(path) + "\": " + std::string(reason));
}

}  // namespace engine::audio
