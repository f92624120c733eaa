#pragma once
// Two games driven as processes of their own (baize-drive), and the steps the tests that set them
// against each other share: a game's commands and answers, the two running their frames side by
// side, and one shot played by one side with both tables and verdicts compared after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/scripts/codes.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/level_table.h"
#include "game/scripts/tables/progression_tables.h"
#include "support/driven_options.h"
#include "support/game_process.h"

#ifndef BAIZE_DRIVE_PROGRAM
#error "BAIZE_DRIVE_PROGRAM must name the baize-drive program"
#endif

namespace process_duo {

using nlohmann::json;
using testing_support::ChildProcess;
using testing_support::GameProcess;
using Clock = std::chrono::steady_clock;

constexpr int kCity = 1;
constexpr double kScreenMiddle = 640;  // of the driver's 1280 x 720 screen
constexpr auto kAnswerWithin = std::chrono::seconds(120);

// A rule message as the other side reads it: the own "you" is the other's "he" or "him".
inline std::string AsTheOtherSees(const std::string& id) {
  const auto swap = [&](const std::string& from, const std::string& to) {
    return id.rfind(from, 0) == 0 ? to + id.substr(from.size()) : std::string();
  };
  for (const auto& [mine, theirs] :
       {std::pair{"rule_you_turn", "rule_him_turn"}, std::pair{"rule_you_call", "rule_him_call"},
        std::pair{"rule_you_", "rule_he_"}}) {
    if (std::string seen = swap(mine, theirs); !seen.empty()) return seen;
    if (std::string seen = swap(theirs, mine); !seen.empty()) return seen;
  }
  return id;
}

// One game in its own process; its log goes to a file in its data folder, shown when a test fails.
class Game {
 public:
  Game(const std::filesystem::path& folder, const std::string& name,
       std::vector<std::string> options)
      : name_(name),
        log_((folder / "drive.log").string()),
        process_(BAIZE_DRIVE_PROGRAM, WithData(folder, name, std::move(options)), log_) {}

  json Run(const std::string& command) {
    json answer = process_.Run(command, kAnswerWithin);
    EXPECT_TRUE(answer.value("ok", false)) << name_ << " " << command << ": " << answer.dump();
    return answer;
  }
  // A command sent, its answer read later: for two games that must run their frames together.
  void Send(const std::string& command) { process_.Process().WriteLine(command); }
  json Answer() {
    const auto line = process_.Process().ReadLine(kAnswerWithin);
    if (!line) return {{"ok", false}, {"error", "no answer"}};
    json answer = json::parse(*line, nullptr, false);
    return answer.is_discarded() ? json{{"ok", false}, {"error", *line}} : answer;
  }

  bool Shown(const std::string& control) {
    const json answer = process_.Run("get " + control, kAnswerWithin);
    return answer.value("ok", false) && answer.value("visible", false);
  }
  json Match() { return Run("match"); }
  double Coins() { return Run("record")["cash"].get<double>(); }
  int Level() {
    return game::RecordUserdata::GetLv(
        Run("record")["data"]["data"]["userinfo"]["exp"].get<double>());
  }
  bool Over() {
    const json match = Match();
    return match.value("running", false) && match.value("over", false);
  }
  // This side may strike: the match stands still, it is this side's turn (slot 1 is always the
  // player at this device) and the shot controls are out.
  bool OurTurn() {
    const json match = Match();
    return match.value("running", false) && !match.value("over", false) &&
           !match.value("moving", true) && match.value("turn", 0) == 1 && Shown("game/touch");
  }

  // From the splash through the first-play tutorial (left at once) to the mode hub.
  void ToTheHub() {
    Run("until mainmenu 30");
    Run("tap mainmenu/btn_startgame_main");
    Run("until info 40");
    Run("tap info/btn_info");
    Run("wait 1");
    Run("key 27");
    Run("until quitgame 5");
    Run("tap quitgame/btn_sureleave");
    Run("until gamemodel 10");
  }
  // The shown control of a name on the city card in front, the one nearest the screen's middle.
  std::string FrontCard(const std::string& name) {
    std::string best;
    double nearest = 1e9;
    for (int n = 1; n <= 3; ++n) {
      const std::string path = "level/" + name + "#" + std::to_string(n);
      const json found = process_.Run("get " + path, kAnswerWithin);
      if (!found.value("ok", false) || !found.value("visible", false)) continue;
      const double middle = found["rect"][0].get<double>() + found["rect"][2].get<double>() / 2;
      if (std::abs(middle - kScreenMiddle) < nearest) {
        nearest = std::abs(middle - kScreenMiddle);
        best = path;
      }
    }
    return best;
  }
  int FrontCity() {
    const std::string name = FrontCard("text_levelname");
    if (name.empty()) return 0;
    const std::string symbol = Run("get " + name)["symbol"].get<std::string>();
    return symbol.starts_with("lvtxt_") ? std::stoi(symbol.substr(6)) : 0;
  }
  // The city carousel turned by drags until the city's card is in front.
  void TurnTo(int city) {
    for (int drag = 0; drag < 10 && FrontCity() != city; ++drag) {
      const int front = FrontCity();
      ASSERT_NE(front, 0) << "a city's card is in front";
      Run("drag " + FrontCard("btn_startgame") + (front > city ? " 160" : " -160") + " 0 0.5");
      Run("wait 1");
    }
    ASSERT_EQ(FrontCity(), city);
  }

  std::string Log() const {
    std::ifstream in(log_);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.size() > 6000 ? all.substr(all.size() - 6000) : all;
  }
  ChildProcess& Process() { return process_.Process(); }

 private:
  static std::vector<std::string> WithData(const std::filesystem::path& folder,
                                           const std::string& name,
                                           std::vector<std::string> options) {
    options.insert(options.end(), {"--data", (folder / "data").string(), "--name", name});
    return options;
  }

  std::string name_;
  std::string log_;
  GameProcess process_;
};

// Both games run the same command at once, so that neither's frames stand while the other's run.
inline void Together(Game& a, Game& b, const std::string& command) {
  a.Send(command);
  b.Send(command);
  const json first = a.Answer();
  const json second = b.Answer();
  EXPECT_TRUE(first.value("ok", false)) << command << ": " << first.dump();
  EXPECT_TRUE(second.value("ok", false)) << command << ": " << second.dump();
}

// Both run frames until `done`, for at most `seconds` of the wall clock.
inline bool TogetherUntil(Game& a, Game& b, double seconds, const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    if (done()) return true;
    Together(a, b, "wait 0.25");
  }
  return done();
}

// A settings file that sends every duel search to people: the computer never stands in.
inline std::filesystem::path PeopleOnly(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "people_only.json";
  std::ofstream(file) << R"({"remote": {"dif": {"switchToAI": 0.99}}})";
  return file;
}

// Two games as processes of their own, in a fresh folder named for the test.
class TwoGameProcesses : public ::testing::Test {
 protected:
  explicit TwoGameProcesses(const char* name) : folder{name} {}

  test::FreshFolder folder;

  std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path);
    return path;
  }

  // The side to strike plays one shot by autoplay while the other runs its frames; then both run
  // until the shot is judged on both. The tables and the verdicts are then compared.
  void PlayOneShot(Game& a, Game& b, int& a_strokes, int& b_strokes) {
    ASSERT_TRUE(TogetherUntil(a, b, 30, [&] { return a.OurTurn() || b.OurTurn(); }))
        << "one side gets the turn";
    const bool a_strikes = a.OurTurn();
    Game& shooter = a_strikes ? a : b;
    Game& other = a_strikes ? b : a;
    ++(a_strikes ? a_strokes : b_strokes);
    shooter.Send("autoplay 1");
    other.Send("wait 2");
    const json played = shooter.Answer();
    ASSERT_TRUE(played.value("ok", false)) << played.dump();
    ASSERT_EQ(played["shots"], 1) << played.dump();
    other.Answer();
    json here, there;
    ASSERT_TRUE(TogetherUntil(a, b, 60, [&] {
      here = a.Match();
      there = b.Match();
      if (here.value("over", false) && there.value("over", false)) return true;
      return !here.value("moving", true) && !there.value("moving", true) &&
             here["round"] == there["round"] && here["turn"] != there["turn"];
    })) << "both tables come to rest and judge the shot";
    EXPECT_EQ(here["bits"], there["bits"]) << "the same table to the last bit";
    EXPECT_EQ(here["turn"].get<int>(), 3 - there["turn"].get<int>()) << "the same player's turn";
    EXPECT_EQ(here["groups"][0], there["groups"][1]);
    EXPECT_EQ(here["groups"][1], there["groups"][0]);
    EXPECT_EQ(here["in_hand"], there["in_hand"]);
    EXPECT_EQ(AsTheOtherSees(here["message"]), there["message"]) << "the same rule message";
    EXPECT_EQ(here["over"], there["over"]);
    if (here["over"].get<bool>()) {
      EXPECT_NE(here["won"], there["won"]) << "one wins, the other loses";
    }
  }
};

}  // namespace process_duo
