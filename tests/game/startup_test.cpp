/*
 * Starts a whole game on a test host and checks what the start leaves behind: requests sent,
 * windows opened, music, camera profiles and the flags that depend on the channel. Each case
 * builds its own TestHost and sets the channel, remote numbers or stored record before it calls
 * Start, so that the start runs with them in place. LogPlace turns log lines into positions, which
 * lets a case compare the order of steps as well as their results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace game {
namespace {

using platform::Layer;
using platform::SystemEvent;

// The place of the first log line holding `text`, or the number of lines.
std::size_t LogPlace(const test::CapturingLog& log, std::string_view text) {
  const auto it = std::find_if(log.lines.begin(), log.lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  });
  return static_cast<std::size_t>(it - log.lines.begin());
}

TEST(Startup, RunsEveryStepOnceWithoutSavingAndOpensTheSplash) {
  test::TestHost host;
  host.Start();
  Game& game = host.game;

  // Calling front() on an empty list is undefined, so an empty request list has to end the case
  // here.
  ASSERT_FALSE(host.phone.requests.empty());
  EXPECT_EQ(host.phone.requests.front(), SystemEvent::SE_GAME_START);
  EXPECT_EQ(host.phone.Count(SystemEvent::SE_GAME_START), 1);
  EXPECT_TRUE(host.storage.records.contains("record_userdata"));
  EXPECT_TRUE(game.record_userdata.IsUnlockCue("cue_1"));
  const std::vector<std::pair<std::string, bool>> other_profiles{{"cue_1", false}};
  EXPECT_EQ(host.network.profile_requests, other_profiles);
  EXPECT_GT(game.game_mgr.GetOtherCount(false), 0);
  EXPECT_EQ(host.audio.music, "audio/music_bg_1.ogg");
  EXPECT_EQ(host.audio.music_loops, -1);
  EXPECT_EQ(host.OpenNames(Layer::kWindow), std::vector<std::string>{"tklogo"});
  EXPECT_TRUE(host.OpenNames(Layer::kDialog).empty());
  EXPECT_EQ(host.storage.saves, 0);

  // The channel is known before the record loads, and the load ends before the music starts.
  const std::size_t channel = LogPlace(host.log, "InitChannel: desktop");
  const std::size_t load_start = LogPlace(host.log, "load file start.");
  const std::size_t load_end = LogPlace(host.log, "load file end.");
  const std::size_t music = LogPlace(host.log, "PlayMusic: bg_1");
  EXPECT_LT(channel, load_start);
  EXPECT_LT(load_start, load_end);
  EXPECT_LT(load_end, music);
  // LogPlace gives the line count for a text that never came. The comparisons above catch that for
  // the earlier texts, but a missing music line would still lie after the load, so it is held
  // against the line count itself.
  EXPECT_LT(music, host.log.lines.size());
}

TEST(Startup, HandsTheCameraItsProfiles) {
  test::TestHost host;
  host.Start();
  const platform::CameraProfiles& profiles = host.camera.Profiles();
  EXPECT_EQ(profiles.mass, 10);
  EXPECT_EQ(profiles.fov, 0.5);
  EXPECT_DOUBLE_EQ(profiles.fov2, 1.0471666666666668);
  EXPECT_EQ(profiles.near_plane, 1);
  EXPECT_EQ(profiles.far_plane, 8000);
  EXPECT_EQ(profiles.camera_normal.type, platform::CameraKind::kFixed);
  EXPECT_EQ(profiles.camera_normal.pos, (platform::Vec3{90, 300, 0}));
  EXPECT_EQ(profiles.camera_trackball.type, platform::CameraKind::kTrackball);
  EXPECT_EQ(profiles.camera_trackball.mintheta, 0.2);
  EXPECT_EQ(profiles.camera_trackball.maxtheta, 1.2);
  EXPECT_EQ(profiles.camera_trackball.mindist, 50);
  EXPECT_EQ(profiles.camera_trackball.maxdist, 350);
  EXPECT_EQ(profiles.camera_trackpoint.type, platform::CameraKind::kTrackPoint);
  EXPECT_EQ(profiles.camera_trackpoint.dist, 300);
  EXPECT_EQ(profiles.camera_point.type, platform::CameraKind::kPoint);
  EXPECT_EQ(profiles.camera_point.dist, 300);
}

TEST(Startup, LoadsTheStoredRecordAndKeepsItsOpponentCaches) {
  test::TestHost first;
  first.Start();
  first.game.currency.m_cash = 900;
  first.game.record_userdata.data.otherinfo["peer_1"] = UserInfo{};
  first.game.record_userdata.data.othername = {{"name_only", 3}};
  ASSERT_TRUE(first.game.Save());

  test::TestHost second;
  // Only what Save stored passes to the second host. One opponent and no profile request show that
  // the start kept the loaded caches, where a start without a record asks for a profile.
  second.storage.stored = first.storage.stored;
  second.Start();
  EXPECT_EQ(second.game.currency.m_cash, 900);
  EXPECT_TRUE(second.network.profile_requests.empty());
  EXPECT_EQ(second.game.game_mgr.GetOtherCount(false), 1);
  EXPECT_EQ(second.storage.saves, 0);
}

TEST(Startup, FirstWindowFollowsTheChannel) {
  test::TestHost host("android_my");
  host.Start();
  EXPECT_EQ(host.OpenNames(Layer::kWindow), std::vector<std::string>{"jk_box"});
  // Zero activations also rule out a splash that opened and closed again, which the list of open
  // windows could not show.
  EXPECT_EQ(host.Page("tklogo").activations, 0);
}

TEST(Startup, StoreBuildsShowRatingAndExchangeOnceReleased) {
  struct Case {
    const char* channel;
    double release_state;
    bool rate, exchange;
  };
  // On ios both flags follow the release number. On android_gp only the exchange does, since
  // rating shows at 0 too. At 1, android_ck still shows neither and android_my only the exchange.
  const Case cases[] = {
      {"ios", 1, true, true},          {"ios", 0, false, false},
      {"android_gp", 1, true, true},   {"android_gp", 0, true, false},
      {"android_ck", 1, false, false}, {"android_my", 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + " release " + std::to_string(c.release_state));
    test::TestHost host(c.channel);
    host.remote.numbers["release/state"] = c.release_state;
    host.Start();
    EXPECT_EQ(host.game.channel.m_bRate, c.rate);
    EXPECT_EQ(host.game.channel.m_bExchange, c.exchange);
  }
}

}  // namespace
}  // namespace game
