/*
 * Runs the sound service on two SDL drivers, the dummy one and a name SDL does not know, so the
 * same calls are checked with a device and without one. The fixture chooses the driver through the
 * environment and writes a tone into a temporary assets folder; each test then builds its own
 * service over that folder. What the service itself reports is checked in both runs, while
 * SDL_mixer's state is asked only where a device is open.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sdl_audio.h"
#include "engine/storage/temp_folder.h"
#include "synth/ogg_file.h"

namespace engine {
namespace {

class QuietLog final : public platform::Log {
 public:
  void Print(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// An assets folder holding one short tone at "audio/tone.ogg".
class AudioService : public ::testing::TestWithParam<const char*> {
 protected:
  AudioService() {
    // SDL reads this variable when its audio starts, so it has to be set before a test constructs
    // the service.
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    std::filesystem::create_directories(assets_.path() / "audio");
    // Half a second at 44100 samples a second, written as a single channel.
    synth::Samples tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) {
      tone[i] = static_cast<float>(0.3 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 44100));
    }
    EXPECT_TRUE(synth::WriteOgg(assets_.path() / "audio/tone.ogg", {tone}, 0.3));
  }
  ~AudioService() override { unsetenv("SDL_AUDIODRIVER"); }

  bool WithDevice() const { return std::string(GetParam()) == "dummy"; }

  TempFolder assets_;
  QuietLog log_;
};

TEST_P(AudioService, OpensOrFallsSilentWithOneLogLine) {
  audio::SdlAudio audio(assets_.path(), log_);
  EXPECT_EQ(audio.HasDevice(), WithDevice());
  EXPECT_EQ(log_.lines.size(), WithDevice() ? 0u : 1u);
  EXPECT_TRUE(audio.Problems().empty());
}

TEST_P(AudioService, GivesDistinctChannelsAndStopEndsALoop) {
  audio::SdlAudio audio(assets_.path(), log_);
  const auto loop = audio.PlayFile("audio/tone.ogg", -1);
  const auto once = audio.PlayFile("audio/tone.ogg", 0);
  ASSERT_TRUE(loop);
  ASSERT_TRUE(once);
  EXPECT_NE(*loop, *once);
  if (WithDevice()) {
    EXPECT_EQ(Mix_Playing(*loop), 1);
  }
  audio.Stop(*loop);
  // SDL_mixer takes channel -1 to mean all channels, so passing it straight on would also end the
  // one-shot checked below.
  audio.Stop(-1);      // the game's mark for "no channel" must not halt the others
  audio.Stop(100000);  // nor must a channel that was never handed out do harm
  if (WithDevice()) {
    EXPECT_EQ(Mix_Playing(*loop), 0);
    EXPECT_EQ(Mix_Playing(*once), 1);
  }
  EXPECT_TRUE(audio.Problems().empty());
}

TEST_P(AudioService, AMissingFileIsRecordedOnceAndPlaysNothing) {
  audio::SdlAudio audio(assets_.path(), log_);
  EXPECT_FALSE(audio.PlayFile("audio/none.ogg", 0));
  EXPECT_FALSE(audio.PlayFile("audio/none.ogg", -1));
  audio.PlayMusic("audio/no_music.ogg", -1);
  // Two requests for the same missing sound leave one entry, whatever their loop counts; the music
  // track adds the second.
  ASSERT_EQ(audio.Problems().size(), 2u);
  EXPECT_NE(audio.Problems()[0].find("audio/none.ogg"), std::string::npos);
  EXPECT_NE(audio.Problems()[1].find("audio/no_music.ogg"), std::string::npos);
  if (WithDevice()) {
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
}

TEST_P(AudioService, MusicPlaysAndAMissingTrackLeavesItPlaying) {
  audio::SdlAudio audio(assets_.path(), log_);
  audio.PlayMusic("audio/tone.ogg", -1);
  audio.PlayMusic("audio/no_music.ogg", -1);
  if (WithDevice()) {
    EXPECT_EQ(Mix_PlayingMusic(), 1);
  }
  EXPECT_EQ(audio.Problems().size(), 1u);
}

TEST_P(AudioService, VolumesAreClampedToZeroToOne) {
  audio::SdlAudio audio(assets_.path(), log_);
  struct Case {
    double asked;
    double kept;
  };
  // NAN compares false with both bounds, so an ordinary clamp can let it through; here it must
  // come out as 0.
  for (const Case& c : {Case{0.5, 0.5}, Case{7, 1}, Case{-2, 0}, Case{NAN, 0}, Case{1, 1}}) {
    audio.SetSoundVolume(c.asked);
    audio.SetMusicVolume(c.asked);
    EXPECT_DOUBLE_EQ(audio.SoundVolume(), c.kept) << c.asked;
    EXPECT_DOUBLE_EQ(audio.MusicVolume(), c.kept) << c.asked;
    if (WithDevice()) {
      // SDL_mixer keeps volume in whole steps up to 128, so 0.5 becomes 64. The -1 passed below
      // asks for the volume without changing it.
      const int mixer = static_cast<int>(std::lround(c.kept * MIX_MAX_VOLUME));
      EXPECT_EQ(Mix_Volume(0, -1), mixer) << c.asked;
      EXPECT_EQ(Mix_VolumeMusic(-1), mixer) << c.asked;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioService, ::testing::Values("dummy", "no-such-device"));

}  // namespace
}  // namespace engine
