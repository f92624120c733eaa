/*
 * Turns sound names into file paths and passes those to the audio service. Both play methods go
 * through GetSoundFile first, so a name outside the list never reaches the service.
 */
#include "game/scripts/audio.h"

#include <array>
#include <string>

#include "platform/log.h"

namespace game {
namespace {

// Both views point at string literals, which live as long as the program, so GetSoundFile can
// return them without copying.
struct SoundEntry {
  std::string_view name;
  std::string_view file;
};

// exl_audio_list
constexpr std::array<SoundEntry, 28> exl_audio_list{{
    {"bg_1", "audio/music_bg_1.ogg"},
    {"bg_2", "audio/music_bg_2.ogg"},
    {"win", "audio/win.ogg"},
    {"lose", "audio/lose.ogg"},
    {"ball_collision", "audio/sfx_ball_collision.ogg"},
    {"ball_pot", "audio/sfx_hilo_correct.ogg"},
    {"shoot", "audio/shoot.ogg"},
    {"chip", "audio/chip.ogg"},
    {"bill", "audio/bill.ogg"},
    {"click_1", "audio/click_1.ogg"},
    {"click_2", "audio/click_2.ogg"},
    {"forwin", "audio/forwin.ogg"},
    {"achiv", "audio/achiv.ogg"},
    {"levelup", "audio/levelup.ogg"},
    {"search", "audio/search.ogg"},
    {"find", "audio/find.ogg"},
    {"countdown", "audio/countdown.ogg"},
    {"combo", "audio/combo.ogg"},
    {"turn", "audio/turn.ogg"},
    {"foul", "audio/foul.ogg"},
    {"putball", "audio/putball.ogg"},
    {"ballround", "audio/ballround.ogg"},
    {"success", "audio/success.ogg"},
    {"spin", "audio/spin.ogg"},
    {"applause", "audio/p_applause.ogg"},
    {"unbelieve", "audio/p_unbelieve.ogg"},
    {"rise", "audio/t_rise.ogg"},
    {"champion", "audio/t_champion.ogg"},
}};

constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;

}  // namespace

// Scans in list order and compares exactly, case included. "ball_pot" gives
// "audio/sfx_hilo_correct.ogg", so a file cannot be derived from its name.
std::optional<std::string_view> Audio::GetSoundFile(std::string_view name) {
  for (const SoundEntry& entry : exl_audio_list) {
    if (entry.name == name) return entry.file;
  }
  return std::nullopt;
}

std::optional<platform::AudioService::Channel> Audio::PlaySound(std::string_view name, bool loop) {
  const auto file = GetSoundFile(name);
  // An unlisted name yields no channel, so a caller must test the result before handing it to
  // StopSound.
  if (!file) return std::nullopt;
  return service_.PlayFile(*file, loop ? kLoopForever : kPlayOnce);
}

void Audio::PlayMusic(std::string_view name) {
  // Logged before the lookup, so unlisted names show up too.
  log_.Print("PlayMusic: " + std::string(name));
  if (const auto file = GetSoundFile(name)) service_.PlayMusic(*file, kLoopForever);
}

}  // namespace game
