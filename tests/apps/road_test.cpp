// The roads a player takes, end to end on the real host and game with the virtual clock, by real
// touches only: what the player sees decides each step, and the record tells what it cost.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"

namespace apps {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

std::filesystem::path FreshFolder() {
  static std::atomic<int> count{0};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("baize-road-" + std::to_string(getpid()) + "-" + std::to_string(count++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

HostOptions OptionsFor(const std::filesystem::path& folder, const std::string& language) {
  HostOptions options;
  options.data_folder = folder;
  options.channel = "desktop";
  options.language = language;
  options.assets = BAIZE_ASSETS;
  options.seed = 21;
  options.virtual_now = platform::TimeRecord{2025, 3, 4, 10, 0, 0};
  options.sound = false;
  return options;
}

// One run of the program on a data folder: started as the window starts it.
struct Session {
  Session(const std::filesystem::path& folder, const std::string& language)
      : options(OptionsFor(folder, language)) {
    game.Init();
    game.OnLoaded();
  }

  json Do(const std::string& line) {
    json answer = driver.Run(line);
    EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
    return answer;
  }
  bool Shown(const std::string& control) {
    const json answer = driver.Run("get " + control);
    return answer["ok"] && answer["visible"];
  }
  Strings Windows() { return driver.Run("pages")["windows"].get<Strings>(); }
  Strings Dialogs() { return driver.Run("pages")["dialogs"].get<Strings>(); }
  json Record() { return driver.Run("record"); }
  json Match() { return driver.Run("match"); }
  // What the audit finds but the pages of parts of the game still to come.
  Strings Problems() {
    Strings problems = driver.Run("audit")["problems"].get<Strings>();
    std::erase_if(problems, [&](const std::string& p) {
      return p.starts_with("page ") && !p.starts_with("page script ") &&
             !host.Ui().HasPage(p.substr(5));
    });
    return problems;
  }

  HostOptions options;
  DesktopHost host{options};
  CheckedServices checked{host, options.assets};
  game::Game game{checked.Get()};
  Driver driver{host, game, 5};
};

// The tutorial's first shot as a beginner plays it: the cue turned by drags on the table until
// its line meets the yellow ball and the power bar comes out, then a pull of the bar.
void AimAtTheYellowBallAndShoot(Session& run, double pull) {
  for (int drag = 0; drag < 80 && !run.Shown("game/touch"); ++drag) {
    run.Do("drag game/aim_area 6 0 0.1");
    run.Do("wait 0.1");
  }
  ASSERT_TRUE(run.Shown("game/touch")) << "the power bar comes out once the cue is on the ball";
  run.Do("drag game/touch 0 " + std::to_string(-pull) + " 0.4");
  EXPECT_TRUE(run.Match()["moving"]) << "the cue ball is struck";
  run.Do("wait 6");
}

class Road : public ::testing::TestWithParam<const char*> {};

TEST_P(Road, ANewPlayerGoesFromTheSplashThroughTheTutorialIntoAWonDuelAndKeepsIt) {
  const std::string language = GetParam();
  const std::filesystem::path folder = FreshFolder();
  double cash_before_duel = 0, cash_after = 0;
  double rank_after = 0;
  {
    Session run(folder, language);
    run.Do("until linkpage 10");
    run.Do("until mainmenu 20");
    run.Do("tap mainmenu/btn_startgame_main");
    run.Do("until game 20");
    run.Do("until info 5");
    run.Do("tap info/btn_info");
    run.Do("wait 6");  // the hand shows how the cue turns

    // A miss: a touch of the bar sends the cue ball nowhere near a pocket; it comes back to its
    // spot and the lesson goes on.
    AimAtTheYellowBallAndShoot(run, 12);
    const json after_miss = run.Match();
    EXPECT_EQ(after_miss["balls"].size(), 2u) << after_miss.dump();
    EXPECT_EQ(after_miss["balls"][0], json({0, 26.88, -76.88}));
    EXPECT_FALSE(run.Shown("info/dt_info_content"));
    // Then a pot, played as a good player plays it.
    run.Do("autoplay 1");
    run.Do("until info 10");
    EXPECT_EQ(run.driver.Run("get info/dt_info_content")["symbol"], "gd_you_r_ready");
    cash_before_duel = run.Record()["cash"].get<double>();
    run.Do("tap info/btn_info");
    run.Do("until vs 10");

    // Straight into a duel in the first city: the search finds the computer, the stakes go in.
    run.Do("until game 40");
    const double fee = run.game.game_mgr.m_level_data.fee;
    const double prize = run.game.game_mgr.m_level_data.prize;
    EXPECT_EQ(run.game.game_mgr.m_level, 1);
    EXPECT_EQ(run.Record()["cash"].get<double>(), cash_before_duel - fee) << "the fee, once";
    run.Do("autoplay");
    const json match = run.Match();
    ASSERT_TRUE(match["over"]);
    ASSERT_TRUE(match["won"]) << "this seed's duel is won";

    // The result view: the pot goes to the winner and the ladder moves.
    run.Do("until vs 30");
    run.Do("wait 3");  // the pot counts over, then the ladder's change shows
    const int rise = run.game.game_mgr.m_scoreToAdd;
    EXPECT_GT(rise, 0);
    EXPECT_EQ(run.driver.Run("get vs/dt_ladder_score_dif")["text"],
              "(+" + std::to_string(rise) + ")");
    // The first win also raises the level, whose coins come in their own popup.
    EXPECT_EQ(run.Dialogs(), Strings{"getbox"});
    run.Do("key 27");
    const double level_up = run.Record()["cash"].get<double>() - (cash_before_duel - fee + prize);
    EXPECT_GE(level_up, 0) << "the prize is paid";
    cash_after = run.Record()["cash"].get<double>();
    rank_after = run.game.record_userdata.data.userinfo.rank_score;
    EXPECT_EQ(run.Problems(), Strings{});
  }
  // A restart on the same folder finds it all.
  Session again(folder, language);
  EXPECT_EQ(again.Record()["cash"].get<double>(), cash_after);
  EXPECT_EQ(again.game.record_userdata.data.userinfo.rank_score, rank_after);
  EXPECT_TRUE(again.game.record_userdata.IsTutorialDone());
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Road, ::testing::Values("en", "chs"));

}  // namespace
}  // namespace apps
