// The driver: commands in, one JSON answer each, on the real game with a virtual clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "apps/drive/driver.h"
#include "game/scripts/tables/level_table.h"

namespace apps {
namespace {

class Drive : public ::testing::Test {
 protected:
  static HostOptions Options() {
    HostOptions options;
    options.data_folder =
        std::filesystem::temp_directory_path() / ("baize-drive-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(options.data_folder);
    std::filesystem::create_directories(options.data_folder);
    options.assets = BAIZE_ASSETS;
    options.seed = 3;
    options.virtual_now = platform::TimeRecord{2025, 3, 4, 10, 0, 0};
    options.sound = false;
    return options;
  }
  void SetUp() override {
    game.Init();
    game.OnLoaded();
  }
  void TearDown() override { std::filesystem::remove_all(options.data_folder); }

  HostOptions options = Options();
  DesktopHost host{options};
  game::Game game{host.Services()};
  Driver driver{host, game};
};

TEST_F(Drive, AnswersEachCommandOnceAndSaysWhatFailed) {
  EXPECT_TRUE(driver.Run("").is_null());
  EXPECT_TRUE(driver.Run("# a comment").is_null());
  const double cash = game.currency.m_cash;
  EXPECT_TRUE(driver.Run("console gold 250")["ok"]);
  EXPECT_EQ(driver.Run("record")["cash"], cash + 250);
  const double before = host.Services().clock.SteadySeconds();
  EXPECT_TRUE(driver.Run("wait 2")["ok"]);
  EXPECT_NEAR(host.Services().clock.SteadySeconds() - before, 2, 1e-9) << "frames move the clock";
  for (const char* bad : {"wait", "wait -1", "place 1", "aim", "simulate [1]", "fly"}) {
    const nlohmann::json answer = driver.Run(bad);
    EXPECT_FALSE(answer["ok"]) << bad;
    EXPECT_TRUE(answer.contains("error")) << bad;
  }
}

TEST_F(Drive, SimulatesAShotWithThePhysicsAlone) {
  const nlohmann::json answer = driver.Run(
      R"(simulate {"balls": [[0, 0, -50], [1, 0, 0]], "toward": [0, 0], "speed": 2, "sample": 0.5})");
  ASSERT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_GT(answer["seconds"].get<double>(), 0);
  EXPECT_EQ(answer["events"][0]["kind"], "ball");
  EXPECT_EQ(answer["balls"].size(), 2u);
  EXPECT_GE(answer["track"].size(), 2u);
  EXPECT_FALSE(driver.Run(R"(simulate {"balls": [[1, 0, 0]], "toward": [0, 0], "speed": 2})")["ok"])
      << "the cue ball is needed";
}

TEST_F(Drive, ShowsAndArrangesARunningMatch) {
  EXPECT_FALSE(driver.Run("match")["running"]);
  game.g_gamemodel = game::G_MODE_LOCAL;
  game.game_mgr.SetLevelData(*game::FindLevel(1));
  game.game_mgr.SetLevel(game::MODE_LOCAL, 1);
  game.game_mgr.StartLevel();
  driver.Run("wait 1");
  nlohmann::json match = driver.Run("match");
  ASSERT_TRUE(match["running"]) << match.dump();
  EXPECT_EQ(match["balls"].size(), 16u);
  EXPECT_TRUE(match["in_hand"]);
  EXPECT_FALSE(driver.Run("place 2 0 50")["ok"]) << "a rack ball stands there";
  EXPECT_TRUE(driver.Run("remove 2")["ok"]);
  EXPECT_TRUE(driver.Run("place 0 0 -20")["ok"]);
  EXPECT_TRUE(driver.Run("aim 0 40")["ok"]);
  EXPECT_NEAR(host.Table().Cue().CueAngle(), 3.14159265358979 / 2, 1e-9);
  match = driver.Run("match");
  EXPECT_EQ(match["balls"].size(), 15u);
  EXPECT_TRUE(game.game_mgr.m_ballsMark[2]) << "a removed ball counts as potted earlier";
}

}  // namespace
}  // namespace apps
