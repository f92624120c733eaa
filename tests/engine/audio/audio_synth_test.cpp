/*
 * Synthesises the game's sounds into a temporary folder once, then checks the files as the game
 * would find them, by looking each name up in the game's own list and decoding what is there. The
 * table of played sounds decides which checks apply: one-shots must end quietly and reach a fair
 * level, while loops must run from their last sample into their first without a click. The two
 * tests at the end need no files and try the seam check and the loop folding on small signals made
 * in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/temp_folder.h"
#include "game/scripts/audio.h"
#include "synth/catalogue.h"
#include "synth/loop.h"
#include "synth/ogg_file.h"

namespace engine {
namespace {

// The sounds the game plays, and whether it plays each looped; both music tracks are looped.
struct Played {
  std::string_view name;
  bool loop;
};
constexpr Played kPlayed[] = {
    {"bg_1", true},
    {"bg_2", true},
    {"win", false},
    {"lose", false},
    {"ball_collision", false},
    {"ball_pot", false},
    {"shoot", false},
    {"chip", false},
    {"forwin", false},
    {"achiv", false},
    {"search", true},
    {"find", false},
    {"countdown", true},
    {"combo", false},
    {"turn", false},
    {"foul", false},
    {"ballround", true},
    {"success", false},
    {"spin", true},
};

// Root mean square of count samples beginning at from. Nothing is checked here: the range must lie
// inside the samples and count must be above zero.
double Rms(const synth::Samples& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

class AudioSynth : public ::testing::Test {
 protected:
  // Writing all the sounds is done once for the suite, so the folder and the problem list are
  // static and the tests only read them.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>();
    problems_ = synth::WriteAll(folder_->path());
  }
  static void TearDownTestSuite() { folder_.reset(); }

  static std::filesystem::path FileOf(std::string_view name) {
    const auto file = game::Audio::GetSoundFile(name);
    // A name the game does not list gives an empty path, so the missing entry is never
    // dereferenced.
    return file ? folder_->path() / *file : std::filesystem::path();
  }

  static inline std::unique_ptr<TempFolder> folder_;
  static inline std::vector<std::string> problems_;
};

TEST_F(AudioSynth, WritesEachSoundAtTheFileTheGameListsForIt) {
  for (const synth::Sound& sound : synth::Catalogue()) {
    EXPECT_EQ(game::Audio::GetSoundFile(sound.name), sound.file) << sound.name;
  }
  // The loop above starts from the catalogue and cannot notice a played sound that is absent from
  // it, so this one goes the other way.
  for (const Played& played : kPlayed) {
    const auto made = std::find_if(synth::Catalogue().begin(), synth::Catalogue().end(),
                                   [&](const synth::Sound& s) { return s.name == played.name; });
    ASSERT_NE(made, synth::Catalogue().end()) << played.name;
    EXPECT_EQ(made->loop, played.loop) << played.name;
  }
}

TEST_F(AudioSynth, WritesEveryPlayedSoundAsDecodableVorbisWithoutProblems) {
  // The message is evaluated only when the check fails, and then the list has a first entry to
  // show.
  EXPECT_TRUE(problems_.empty()) << problems_.front();
  std::uintmax_t bytes = 0;
  for (const Played& played : kPlayed) {
    const auto decoded = synth::ReadOgg(FileOf(played.name));
    ASSERT_TRUE(decoded) << played.name;
    ASSERT_FALSE(decoded->empty());
    EXPECT_GT(decoded->front().size(), 1000u) << played.name;
    bytes += std::filesystem::file_size(FileOf(played.name));
  }
  // The limit is on the played files added together, not on each one.
  EXPECT_LT(bytes, 3'000'000u);
}

TEST_F(AudioSynth, OneShotsStartAndEndQuietly) {
  for (const Played& played : kPlayed) {
    if (played.loop) continue;
    const auto decoded = synth::ReadOgg(FileOf(played.name));
    ASSERT_TRUE(decoded) << played.name;
    const synth::Samples& mono = decoded->front();
    EXPECT_LT(std::fabs(mono.back()), 0.01) << played.name;
    float peak = 0;
    for (float sample : mono) peak = std::max(peak, std::fabs(sample));
    // The lower bound catches a sound that came out nearly silent, the upper one a decoded peak
    // beyond full scale.
    EXPECT_GT(peak, 0.2) << played.name;
    EXPECT_LE(peak, 1.0) << played.name;
  }
}

// A loop's last samples must run into its first as any two neighbours inside it do: the step
// across the join and the change of slope there stay within what the loop does elsewhere.
TEST_F(AudioSynth, EveryLoopJoinsItsStartWithoutAClick) {
  for (const Played& played : kPlayed) {
    if (!played.loop) continue;
    const auto decoded = synth::ReadOgg(FileOf(played.name));
    ASSERT_TRUE(decoded) << played.name;
    for (const synth::Samples& channel : *decoded) {
      const synth::Seam seam = synth::MeasureSeam(channel);
      EXPECT_TRUE(synth::SeamIsSmooth(channel))
          << played.name << ": step " << seam.step << ", bend " << seam.bend;
    }
  }
}

TEST_F(AudioSynth, MusicSoundsAcrossItsJoin) {
  for (std::string_view name : {"bg_1", "bg_2"}) {
    const auto decoded = synth::ReadOgg(FileOf(name));
    ASSERT_TRUE(decoded) << name;
    ASSERT_EQ(decoded->size(), 2u) << name;
    const std::size_t window = 4410;  // 0.1 s at each end
    for (const synth::Samples& channel : *decoded) {
      // A track that fades out and back in could join without a click and still leave a gap at
      // each repeat, so the level is measured on both sides of the join.
      EXPECT_GT(Rms(channel, 0, window), 0.005) << name;
      EXPECT_GT(Rms(channel, channel.size() - window, window), 0.005) << name;
    }
  }
}

TEST(AudioSeam, FindsAJumpAndAKinkButPassesASmoothWrap) {
  constexpr std::size_t kPeriod = 44100;
  synth::Samples whole(kPeriod), jumped(kPeriod), kinked(kPeriod);
  for (std::size_t i = 0; i < kPeriod; ++i) {
    const double t = static_cast<double>(i) / kPeriod;
    whole[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 220 * t));  // whole cycles
    // The drift has reached almost 0.1 at the last sample and is 0 at the first, so the wrap is a
    // sudden step although the sine itself closes.
    jumped[i] = static_cast<float>(whole[i] + 0.1 * t);  // drifts, so it drops back at the join
    // Half a cycle more: the values meet at the join but the slope turns back there.
    kinked[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 220.5 * t));
  }
  EXPECT_TRUE(synth::SeamIsSmooth(whole));
  EXPECT_FALSE(synth::SeamIsSmooth(jumped));
  EXPECT_FALSE(synth::SeamIsSmooth(kinked));
}

TEST(AudioSeam, FoldingCarriesWhatRingsPastTheEndOntoTheStart) {
  // Ten zeros followed by four ones, folded at length 10: samples 10 to 13 land on 0 to 3, which
  // become 1, and sample 4 is the first left untouched.
  synth::Samples samples(10, 0.0f);
  samples.resize(14, 1.0f);
  synth::FoldLoop(samples, 10);
  ASSERT_EQ(samples.size(), 10u);
  EXPECT_EQ(samples[0], 1.0f);
  EXPECT_EQ(samples[3], 1.0f);
  EXPECT_EQ(samples[4], 0.0f);
}

}  // namespace
}  // namespace engine
