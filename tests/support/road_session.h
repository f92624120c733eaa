#pragma once
// One run of the program on a data folder, as the roads a player takes drive it: the real host
// and game on the virtual clock, started as the window starts them, and the steps those roads
// take again and again. A road's fixture derives from it with its own options (its folder,
// language, seed, channel and morning) and adds what only that road asks.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "apps/baize/desktop_host.h"
#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "support/driver_checks.h"

namespace test {

class RoadSession : public DriverChecks {
 public:
  explicit RoadSession(apps::HostOptions start)
      : DriverChecks(driver, host), options(std::move(start)) {
    game.Init();
    game.OnLoaded();
  }

  bool Shown(const std::string& control) {
    const nlohmann::json answer = Get(control);
    return answer["ok"] && answer["visible"];
  }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  nlohmann::json Match() { return driver.Run("match"); }

  // A returning player: the tutorial done and the day's free wheel spun, both marked in the
  // record, for they are roads of their own.
  void FinishTheTutorial() {
    game.record_userdata.data.spin_index = "spin_reward_golden";
    game.record_userdata.SetTutorialDone();
  }

  // From the splash to the mode hub, as a returning player goes.
  void ToTheHub() {
    Do("until mainmenu 30");
    Do("tap mainmenu/btn_startgame_main");
    Do("until gamemodel 10");
  }

  // Runs frames until the match's first turn has begun, where the ladder takes its toll.
  void UntilFirstTurn() {
    for (int step = 0; step < 40 && game.game_mgr.m_curRound == 0; ++step) Do("wait 0.25");
    ASSERT_GT(game.game_mgr.m_curRound, 0) << "the match's first turn begins";
  }

  // The shown control of a name on the city card in front: the one nearest the screen's middle.
  std::string FrontCard(const std::string& name) {
    std::string best;
    double nearest = 1e9;
    for (int n = 1; n <= 3; ++n) {
      const std::string path = "level/" + name + "#" + std::to_string(n);
      const nlohmann::json found = Get(path);
      if (!found["ok"] || !found["visible"]) continue;
      const nlohmann::json rect = found["rect"];
      const double middle = rect[0].get<double>() + rect[2].get<double>() / 2;
      const double off = std::abs(middle - host.Ui().ScreenSize().x / 2);
      if (off < nearest) {
        nearest = off;
        best = path;
      }
    }
    return best;
  }

  // The city of the card in front, from 1; 0 while no card's name is shown.
  int FrontCity() {
    const std::string name = FrontCard("text_levelname");
    if (name.empty()) return 0;
    const std::string symbol = Get(name)["symbol"].get<std::string>();
    return symbol.starts_with("lvtxt_") ? std::stoi(symbol.substr(6)) : 0;
  }

  // From the mode hub into a duel in a city: the carousel is turned by drags to the city's card
  // and its start button tapped; the search finds the computer and the match's page comes up.
  void StartDuelIn(int city) {
    Do("tap gamemodel/btn_model_pk");
    Do("until level 10");
    for (int drag = 0; drag < 10 && FrontCity() != city; ++drag) {
      const int front = FrontCity();
      ASSERT_NE(front, 0) << "a city's card is in front";
      Do("drag " + FrontCard("btn_startgame") + (front > city ? " 160" : " -160") + " 0 0.5");
      Do("wait 1");
    }
    ASSERT_EQ(FrontCity(), city);
    Do("tap " + FrontCard("btn_startgame"));
    Do("until vs 10");
    Do("until game 40");
    ASSERT_EQ(game.game_mgr.m_level, city);
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  game::Game game{checked.Get()};
  apps::Driver driver{host, game, 5};
};

}  // namespace test
