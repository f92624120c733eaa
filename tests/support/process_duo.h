#pragma once
// Two games driven as processes of their own (baize-drive), and the steps the tests that set them
// against each other share: a game's commands and answers, the two running their frames side by
// side, one shot played by one side with both tables and verdicts compared after it, and a server
// process in whose duel search the two meet.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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
#include "support/match_checks.h"
#include "support/net_proxy.h"

#ifndef BAIZE_DRIVE_PROGRAM
#error "BAIZE_DRIVE_PROGRAM must name the baize-drive program"
#endif
#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

namespace process_duo {

using nlohmann::json;
using testing_support::ChildProcess;
using testing_support::GameProcess;
using Clock = std::chrono::steady_clock;

constexpr int kCity = 1;
constexpr double kScreenMiddle = 640;  // of the driver's 1280 x 720 screen
constexpr auto kAnswerWithin = std::chrono::seconds(120);

using test::AsTheOtherSees;
using test::LevelRewards;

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

  // A control as the driver's `get` answers, without failing the test when it is not there.
  json Get(const std::string& control) { return process_.Run("get " + control, kAnswerWithin); }
  bool Shown(const std::string& control) {
    const json answer = Get(control);
    return answer.value("ok", false) && answer.value("visible", false);
  }
  bool Enabled(const std::string& control) {
    const json answer = Get(control);
    return answer.value("ok", false) && answer.value("visible", false) &&
           answer.value("enabled", false);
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
  // The page is open, as a window or as a dialog.
  bool IsOpen(const std::string& page) {
    const json pages = Run("pages");
    for (const char* layer : {"windows", "dialogs"}) {
      for (const json& open : pages[layer])
        if (open == page) return true;
    }
    return false;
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

  const std::string& Name() const { return name_; }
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

// The popups of a match's or a round's end (a level's reward, the gain, a gift pack) closed by
// the back key, while the other side runs its frames.
inline void CloseDialogs(Game& a, Game& b) {
  for (Game* side : {&a, &b}) {
    for (int key = 0; key < 6; ++key) {
      if (side->Run("pages")["dialogs"].empty()) break;
      side->Run("key 27");
      Together(a, b, "wait 0.5");
    }
    EXPECT_TRUE(side->Run("pages")["dialogs"].empty());
  }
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
    test::ExpectTheSameVerdict(here, there);
  }
};

// Runs one game's frames until `done`, for at most `seconds` of the wall clock.
inline bool AloneUntil(Game& game, double seconds, const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    if (done()) return true;
    game.Run("wait 0.25");
  }
  return done();
}

// A baize-server process on a data folder; started again, it listens where it listened before.
class ServerProcess {
 public:
  explicit ServerProcess(std::filesystem::path data) : data_(std::move(data)) {}

  // Starts the server on `listen` ("127.0.0.1:0" for a free port); the address it took, empty
  // when it did not start.
  std::string Start(const std::string& listen = "127.0.0.1:0") {
    ++starts_;
    process_ = std::make_unique<ChildProcess>(
        BAIZE_SERVER_PROGRAM,
        std::vector<std::string>{"--listen", listen, "--data", data_.string()},
        (data_.parent_path() / ("server" + std::to_string(starts_) + ".log")).string());
    const auto said = process_->ReadLine(std::chrono::seconds(20));
    if (!said) return {};
    address_ = said->substr(said->rfind(' ') + 1);
    return address_;
  }
  // Ends it at once, as a crash or a pulled plug would.
  void Kill() { process_->Kill(); }
  const std::string& Address() const { return address_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<ChildProcess> process_;
  std::string address_;
  int starts_ = 0;
};

// Two games as processes of their own that meet in the duel search of a baize-server process, in
// the first city; they reach the server directly, or through a proxy that delays everything.
class DuelProcesses : public TwoGameProcesses {
 protected:
  using TwoGameProcesses::TwoGameProcesses;

  // Both games at the city's card, through the tutorial, signed in; their coins and levels kept.
  // With a delay, every piece between a game and the server waits that long each way.
  void Meet(std::chrono::milliseconds delay = {}) {
    server = std::make_unique<ServerProcess>(Folder("server"));
    const std::string address = server->Start();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;
    if (delay.count() > 0) proxy = std::make_unique<testing_support::NetProxy>(address, delay);
    const std::string reached = proxy ? proxy->Address() : address;
    const std::string settings = PeopleOnly(folder).string();
    a = std::make_unique<Game>(
        Folder("a"), "Ann",
        std::vector<std::string>{"--seed", "71", "--server", reached, "--settings", settings});
    b = std::make_unique<Game>(
        Folder("b"), "Bob",
        std::vector<std::string>{"--seed", "72", "--server", reached, "--settings", settings});
    for (Game* side : {a.get(), b.get()}) {
      side->ToTheHub();
      side->Run("tap gamemodel/btn_model_pk");
      side->Run("until level 10");
      side->TurnTo(kCity);
    }
    a_coins = a->Coins();
    b_coins = b->Coins();
    a_level = a->Level();
    b_level = b->Level();
    if (proxy) {
      EXPECT_GE(proxy->Connections(), 2) << "both reach the server through the proxy";
    }
  }
  // Both start the search, Ann first: she has waited longer and hosts the room.
  void Search() {
    a->Run("tap " + a->FrontCard("btn_startgame"));
    b->Run("tap " + b->FrontCard("btn_startgame"));
  }
  // Met, searched, paired and loaded: one side has the turn.
  void IntoTheMatch(std::chrono::milliseconds delay = {}) {
    Meet(delay);
    ASSERT_FALSE(HasFatalFailure());
    Search();
    ASSERT_TRUE(TogetherUntil(*a, *b, 60, [&] { return a->OurTurn() || b->OurTurn(); }))
        << "the search pairs them and both load the match\n"
        << a->Log() << "\n----\n"
        << b->Log();
    ASSERT_EQ(a->Match()["mode"], game::MODE_WIFI);
    ASSERT_EQ(b->Match()["mode"], game::MODE_WIFI);
  }
  // The coins a game holds once it has paid the city's fee from `coins` at `level`: with the pot
  // and the rewards of the levels risen to, when its match is over and won.
  static double AfterTheFee(Game& side, double coins, int level) {
    const game::LevelData& city = game::exl_level_data[kCity - 1];
    const json match = side.Match();
    const bool won = match.value("over", false) && match.value("won", false);
    return coins - city.fee + (won ? city.prize : 0) + LevelRewards(level, side.Level());
  }
  // Stroke after stroke, both tables and verdicts compared after each, until the match is over on
  // both sides.
  void PlayToTheEnd() {
    for (int shot = 1; shot <= 200 && !(a->Over() && b->Over()); ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      PlayOneShot(*a, *b, a_strokes, b_strokes);
      ASSERT_FALSE(HasFatalFailure()) << a->Log() << "\n----\n" << b->Log();
    }
    ASSERT_TRUE(a->Over() && b->Over()) << "the match is played to its end";
  }

  // In this order, so that the games go first, then the proxy, then the server.
  std::unique_ptr<ServerProcess> server;
  std::unique_ptr<testing_support::NetProxy> proxy;
  std::unique_ptr<Game> a, b;
  double a_coins = 0, b_coins = 0;
  int a_level = 0, b_level = 0;
  int a_strokes = 0, b_strokes = 0;
};

}  // namespace process_duo
