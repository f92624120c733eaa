/*
 * Checks which flags a channel text switches on, and which file a sound or music name leads to.
 * The channel tests copy the members into Flags and compare them as text, and the audio tests run
 * Audio against a recording service, so nothing is really played. A capturing log shows that each
 * call was noted.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/scripts/audio.h"
#include "game/scripts/channel.h"
#include "support/test_host.h"

namespace game {
namespace {

// Filled by position in FlagsOf and in the tables below. The bools convert to one another
// silently, so a field that is added or moved must change in those places and in Describe
// together.
struct Flags {
  int iap_index;
  bool tolvask_ad, video, exit_page, rate, exchange, cloud, check, test;
};

Flags FlagsOf(const Channel& c) {
  return {c.m_iap_index, c.m_bTolvaskAd, c.m_bVideo, c.m_bExitPage, c.m_bRate,
          c.m_bExchange, c.m_iCloud,     c.m_bcheck, c.m_bTest};
}

// Makes a failure readable: "android_my" becomes "row 3 off off off off on off off off", with the
// flags in the order of the struct.
std::string Describe(const Flags& f) {
  std::string text = "row " + std::to_string(f.iap_index);
  for (bool flag :
       {f.tolvask_ad, f.video, f.exit_page, f.rate, f.exchange, f.cloud, f.check, f.test}) {
    text += flag ? " on" : " off";
  }
  return text;
}

TEST(ChannelFlags, EachChannelTextSetsItsRow) {
  // What a text without a row of its own gets. "IOS" lands here while "ios" has its row, so case
  // matters.
  constexpr Flags kAnyOther{2, true, true, true, true, true, false, false, false};
  const std::vector<std::pair<std::string, Flags>> cases = {
      {"", kAnyOther},
      {"desktop", kAnyOther},
      {"IOS", kAnyOther},
      {"ios", {3, true, true, false, false, false, true, false, false}},
      {"wp8", {2, true, false, true, true, true, false, false, false}},
      {"android_gp", {2, false, true, false, true, false, false, false, false}},
      {"android_my", {3, false, false, false, false, true, false, false, false}},
      {"android_ck", {1, false, false, false, false, false, false, false, false}},
      {"android_check", {1, false, false, false, false, false, false, true, false}},
      {"test", {3, true, false, false, false, false, true, false, true}},
  };
  for (const auto& [text, flags] : cases) {
    // A new log and channel for each case, so no flag or line carries over from the one before.
    test::CapturingLog log;
    Channel channel(log);
    channel.InitChannel(text);
    EXPECT_EQ(Describe(FlagsOf(channel)), Describe(flags)) << '"' << text << '"';
    EXPECT_EQ(channel.GetChannel(), text);
    EXPECT_EQ(log.lines, std::vector<std::string>{"InitChannel: " + text});
  }
}

TEST(ChannelFlags, StartValuesBeforeInitAreTheDefaultRow) {
  test::CapturingLog log;
  Channel channel(log);
  EXPECT_EQ(Describe(FlagsOf(channel)),
            Describe({2, true, true, true, true, true, false, false, false}));
  EXPECT_EQ(channel.GetChannel(), "");
}

TEST(ChannelFlags, TheGameTakesTheChannelOfItsUiManager) {
  test::TestHost host("android_check");
  host.Start();
  // This text gives index 1 and m_bcheck on, unlike the start values 2 and off, so an untouched
  // channel would fail here.
  EXPECT_EQ(host.game.channel.GetChannel(), "android_check");
  EXPECT_TRUE(host.game.channel.m_bcheck);
  EXPECT_EQ(host.game.channel.m_iap_index, 1);
}

TEST(Audio, SoundNamesMapToTheirFiles) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"bg_1", "audio/music_bg_1.ogg"},
      {"ball_pot", "audio/sfx_hilo_correct.ogg"},
      {"ball_collision", "audio/sfx_ball_collision.ogg"},
      {"applause", "audio/p_applause.ogg"},
      {"champion", "audio/t_champion.ogg"},
      {"countdown", "audio/countdown.ogg"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(game::Audio::GetSoundFile(name), file) << name;
  // Names match exactly: "Spin" has no file, though "spin" plays in the next test.
  for (const char* unlisted : {"ui_deal", "buy_crystal", "", "Spin"}) {
    EXPECT_FALSE(game::Audio::GetSoundFile(unlisted).has_value()) << unlisted;
  }
}

TEST(Audio, ListedSoundsPlayOnceOrLoopAndTheHandleStopsTheLoop) {
  test::CapturingLog log;
  test::RecordingAudio service;
  game::Audio audio(service, log);
  EXPECT_FALSE(audio.PlaySound("ui_deal").has_value());
  EXPECT_TRUE(service.played.empty());

  const auto once = audio.PlaySound("win");
  const auto loop = audio.PlaySound("spin", true);
  ASSERT_TRUE(once && loop);
  // Separate handles let StopSound end the loop without touching the other sound.
  EXPECT_NE(*once, *loop);
  // The second number is the loop count: 0 plays once, -1 repeats without end.
  const std::vector<std::pair<std::string, int>> played{{"audio/win.ogg", 0},
                                                        {"audio/spin.ogg", -1}};
  EXPECT_EQ(service.played, played);

  audio.StopSound(*loop);
  EXPECT_EQ(service.stopped, std::vector<platform::AudioService::Channel>{*loop});
}

TEST(Audio, UnlistedMusicLeavesTheTrackPlaying) {
  test::CapturingLog log;
  test::RecordingAudio service;
  game::Audio audio(service, log);
  audio.PlayMusic("bg_1");
  EXPECT_EQ(service.music, "audio/music_bg_1.ogg");
  EXPECT_EQ(service.music_loops, -1);
  // An unlisted name is still logged, but it neither stops nor replaces the track.
  audio.PlayMusic("bg_9");
  EXPECT_EQ(service.music, "audio/music_bg_1.ogg");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"PlayMusic: bg_1", "PlayMusic: bg_9"}));
}

}  // namespace
}  // namespace game
