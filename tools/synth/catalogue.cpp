/*
 * Holds the table of sounds and turns it into Ogg files. Effect and Music pack a generator
 * function into a Sound without running it, so building the table costs no synthesis. WriteAll
 * then goes through the table, rendering, encoding and writing each entry, and checks looped ones
 * from the file just written. A failure is added to the returned list and the remaining sounds are
 * still processed.
 */
#include "synth/catalogue.h"

#include <system_error>

#include "synth/loop.h"
#include "synth/music.h"
#include "synth/ogg_file.h"
#include "synth/sounds.h"

namespace synth {
namespace {

constexpr double kEffectQuality = 0.3;  // mono effects stay small at this
constexpr double kMusicQuality = 0.2;   // about 80 kbit/s in stereo

// Wraps the single buffer in a one-element vector, as encoding expects a list of channels. Sounds
// play once unless loop is passed.
Sound Effect(std::string_view name, std::string_view file, Samples (*make)(), bool loop = false) {
  return {name, file, loop, kEffectQuality, [make] { return std::vector<Samples>{make()}; }};
}

// Marked as looped without a choice, so music goes through the seam check.
Sound Music(std::string_view name, std::string_view file, Tune (*tune)()) {
  return {name, file, true, kMusicQuality, [tune] { return RenderTune(tune()); }};
}

}  // namespace

const std::vector<Sound>& Catalogue() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. The names and files are views of string literals, which live as long.
  static const std::vector<Sound> kSounds = {
      Music("bg_1", "audio/music_bg_1.ogg", MenuTune),
      Music("bg_2", "audio/music_bg_2.ogg", SecondTune),
      Effect("win", "audio/win.ogg", Win),
      Effect("lose", "audio/lose.ogg", Lose),
      Effect("ball_collision", "audio/sfx_ball_collision.ogg", BallClick),
      Effect("ball_pot", "audio/sfx_hilo_correct.ogg", PocketDrop),
      Effect("shoot", "audio/shoot.ogg", CueStrike),
      Effect("chip", "audio/chip.ogg", Chips),
      Effect("bill", "audio/bill.ogg", Bill),
      Effect("click_1", "audio/click_1.ogg", ClickBright),
      Effect("click_2", "audio/click_2.ogg", ClickSoft),
      Effect("forwin", "audio/forwin.ogg", Winnings),
      Effect("achiv", "audio/achiv.ogg", Message),
      Effect("levelup", "audio/levelup.ogg", LevelUp),
      Effect("search", "audio/search.ogg", Searching, true),
      Effect("find", "audio/find.ogg", Found),
      Effect("countdown", "audio/countdown.ogg", Countdown, true),
      Effect("combo", "audio/combo.ogg", Combo),
      Effect("turn", "audio/turn.ogg", Turn),
      Effect("foul", "audio/foul.ogg", Refused),
      Effect("putball", "audio/putball.ogg", BallPlaced),
      Effect("ballround", "audio/ballround.ogg", BallRolling, true),
      Effect("success", "audio/success.ogg", Success),
      Effect("spin", "audio/spin.ogg", WheelSpin, true),
      Effect("applause", "audio/p_applause.ogg", Applause),
      Effect("unbelieve", "audio/p_unbelieve.ogg", Disbelief),
      Effect("rise", "audio/t_rise.ogg", Rise),
      Effect("champion", "audio/t_champion.ogg", Champion),
  };
  return kSounds;
}

std::vector<std::string> WriteAll(const std::filesystem::path& assets) {
  std::vector<std::string> problems;
  for (const Sound& sound : Catalogue()) {
    const std::filesystem::path path = assets / sound.file;
    // Not examined, because a folder that could not be made shows up as a failed write just below.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!WriteOgg(path, sound.make(), sound.quality)) {
      problems.push_back(path.string() + ": cannot write");
      continue;
    }
    if (!sound.loop) continue;
    // The join is judged on the decoded file, since lossy encoding can change the samples at the
    // ends.
    const auto channels = ReadOgg(path);
    if (!channels) {
      problems.push_back(path.string() + ": cannot read back");
      continue;
    }
    for (const Samples& channel : *channels) {
      // Channels are judged separately, so a stereo loop can be reported twice.
      if (!SeamIsSmooth(channel)) problems.push_back(path.string() + ": the loop clicks");
    }
  }
  return problems;
}

}  // namespace synth
