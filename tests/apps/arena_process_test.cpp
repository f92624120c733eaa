// Two games, each a baize-drive process of its own, meet at an arena table of a baize-server
// process and play it through its final by real touches. After every stroke both tables are read
// and compared to the last bit and both judges must agree; at the end every coin of both players
// is accounted for against the table's fee chain, and the final's trophies are in the winner's
// profile and at the top of the ranking both games are shown.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/progression_tables.h"
#include "support/driven_options.h"
#include "support/game_process.h"

#ifndef BAIZE_DRIVE_PROGRAM
#error "BAIZE_DRIVE_PROGRAM must name the baize-drive program"
#endif
#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

namespace {

using nlohmann::json;
using testing_support::ChildProcess;
using testing_support::GameProcess;
using Clock = std::chrono::steady_clock;

constexpr auto kAnswerWithin = std::chrono::seconds(120);

// One room with one table of two rounds: fees of 100, 100 and 300 coins (250 raised to the next
// hundred), a pool of 500, three trophies for the final's winner.
constexpr int kRounds = 2;
constexpr double kTrophies = 3;
const std::vector<double> kFees = {100, 100, 300};
constexpr double kPool = 500;
constexpr const char* kArenaConfig = R"({"arena": {
  "rooms": [{"tables": [{"maxround": 2, "trophy": 3, "sceneindex": 1, "initprize": 100,
                         "mutipower": 2.5}]}],
  "prizes": [{"kind": "jeton", "amount": 500}]}})";

// A rule message as the other side reads it: the own "you" is the other's "he" or "him".
std::string AsTheOtherSees(const std::string& id) {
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

// The coins of the levels a player rose by, from `before` to `after`.
double LevelRewards(int before, int after) {
  double coins = 0;
  for (int level = before + 1; level <= after; ++level)
    coins += game::exl_grade_data.reward[static_cast<std::size_t>(level - 1)];
  return coins;
}

// One game in its own process; its log goes to a file in its folder, shown when a test fails.
class Game {
 public:
  Game(const std::filesystem::path& folder, std::string name, std::vector<std::string> options)
      : name_(std::move(name)),
        log_((folder / "drive.log").string()),
        process_(BAIZE_DRIVE_PROGRAM, WithData(folder, name_, std::move(options)), log_) {}

  json Run(const std::string& command) {
    json answer = process_.Run(command, kAnswerWithin);
    EXPECT_TRUE(answer.value("ok", false)) << name_ << " " << command << ": " << answer.dump();
    return answer;
  }
  void Send(const std::string& command) { process_.Process().WriteLine(command); }
  json Answer() {
    const auto line = process_.Process().ReadLine(kAnswerWithin);
    if (!line) return {{"ok", false}, {"error", "no answer"}};
    json answer = json::parse(*line, nullptr, false);
    return answer.is_discarded() ? json{{"ok", false}, {"error", *line}} : answer;
  }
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
  bool IsOpen(const std::string& page) {
    const json pages = Run("pages");
    for (const auto& layer : {pages["windows"], pages["dialogs"]}) {
      for (const auto& open : layer)
        if (open == page) return true;
    }
    return false;
  }
  json Match() { return Run("match"); }
  json Record() { return Run("record"); }
  double Coins() { return Record()["cash"].get<double>(); }
  const json Profile() { return Record()["data"]["data"]["userinfo"]; }
  int Level() { return game::RecordUserdata::GetLv(Profile()["exp"].get<double>()); }
  double Trophies() { return Profile().value("trophy", 0.0); }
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

  const std::string& Name() const { return name_; }
  std::string Log() const {
    std::ifstream in(log_);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.size() > 6000 ? all.substr(all.size() - 6000) : all;
  }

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
void Together(Game& a, Game& b, const std::string& command) {
  a.Send(command);
  b.Send(command);
  const json first = a.Answer();
  const json second = b.Answer();
  EXPECT_TRUE(first.value("ok", false)) << command << ": " << first.dump();
  EXPECT_TRUE(second.value("ok", false)) << command << ": " << second.dump();
}

// Both run frames until `done`, for at most `seconds` of the wall clock.
bool TogetherUntil(Game& a, Game& b, double seconds, const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    if (done()) return true;
    Together(a, b, "wait 0.25");
  }
  return done();
}

class ArenaProcesses : public ::testing::Test {
 protected:
  test::FreshFolder folder{"arena-process"};

  std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(path);
    return path;
  }

  // The side to strike plays one shot while the other runs its frames; then both run until the
  // shot is judged on both, and the tables and verdicts are compared.
  void PlayOneShot(Game& a, Game& b, int& strokes) {
    ASSERT_TRUE(TogetherUntil(a, b, 30, [&] { return a.OurTurn() || b.OurTurn(); }))
        << "one side gets the turn";
    const bool a_strikes = a.OurTurn();
    Game& shooter = a_strikes ? a : b;
    Game& other = a_strikes ? b : a;
    ++strokes;
    shooter.Send("autoplay 1");
    other.Send("wait 2");
    const json played = shooter.Answer();
    ASSERT_TRUE(played.value("ok", false)) << played.dump();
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
    EXPECT_EQ(here["in_hand"], there["in_hand"]);
    EXPECT_EQ(AsTheOtherSees(here["message"]), there["message"]) << "the same rule message";
    EXPECT_EQ(here["over"], there["over"]);
    if (here["over"].get<bool>()) {
      EXPECT_NE(here["won"], there["won"]) << "one wins, the other loses";
    }
  }

  // From the mode hub through the room list into the hall of room 1, the ranking panel slid away
  // from the tables.
  void IntoTheHall(Game& side, Game& other) {
    side.Run("tap gamemodel/btn_model_arena");
    ASSERT_TRUE(TogetherUntil(side, other, 20,
                              [&] { return side.Shown("arena_room_list/btn_join_room#1"); }))
        << "the server lists its rooms\n"
        << side.Log();
    side.Run("wait 1");
    side.Run("tap arena_room_list/btn_join_room#1");
    ASSERT_TRUE(TogetherUntil(side, other, 20, [&] {
      return side.IsOpen("arena") && side.Get("arena/dt_arena_round#1").value("text", "") == "1/2";
    })) << "the hall shows the table";
    side.Run("wait 1");
    side.Run("tap arena/btn_arenarank_hide");
    side.Run("wait 0.6");
  }
  void TakeTheSeat(Game& side, Game& other) {
    side.Run("tap arena/btn_arena_challenge#1");
    ASSERT_TRUE(TogetherUntil(side, other, 20, [&] { return side.IsOpen("arena_inside"); }))
        << "the server grants the seat\n"
        << side.Log();
    side.Run("wait 1");
  }
  // Closes what a round's end may lay over the table room or the hall.
  void CloseDialogs(Game& a, Game& b) {
    for (Game* side : {&a, &b}) {
      for (int key = 0; key < 6; ++key) {
        if (side->Run("pages")["dialogs"].empty()) break;
        side->Run("key 27");
        Together(a, b, "wait 0.5");
      }
      EXPECT_TRUE(side->Run("pages")["dialogs"].empty());
    }
  }
};

TEST_F(ArenaProcesses, TwoGamesPlayATableThroughItsFinalThroughAServer) {
  const std::filesystem::path config = Folder("server") / "config.json";
  std::ofstream(config) << kArenaConfig;
  ChildProcess server(BAIZE_SERVER_PROGRAM,
                      {"--listen", "127.0.0.1:0", "--data", (Folder("server") / "data").string(),
                       "--config", config.string()},
                      (Folder("server") / "server.log").string());
  const auto said = server.ReadLine(std::chrono::seconds(20));
  ASSERT_TRUE(said) << "the server starts";
  const std::string address = said->substr(said->rfind(' ') + 1);
  ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << *said;
  Game a(Folder("a"), "Amara", {"--seed", "71", "--server", address});
  Game b(Folder("b"), "Jonas", {"--seed", "72", "--server", address});
  a.ToTheHub();
  b.ToTheHub();
  const double coins_before[2] = {a.Coins(), b.Coins()};
  const int levels_before[2] = {a.Level(), b.Level()};
  const double trophies_before[2] = {a.Trophies(), b.Trophies()};
  double fees[2] = {0, 0};

  IntoTheHall(a, b);
  IntoTheHall(b, a);
  ASSERT_FALSE(HasFatalFailure());
  TakeTheSeat(a, b);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(a.Coins(), coins_before[0] - kFees[0]) << "the champion's fee of round 1";
  fees[0] += kFees[0];
  TakeTheSeat(b, a);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(b.Coins(), coins_before[1]) << "a challenger pays on Ready";

  Game* champion = &a;
  Game* winner = nullptr;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Game& challenger = champion == &a ? b : a;
    const int n = &challenger == &a ? 0 : 1;
    ASSERT_TRUE(TogetherUntil(a, b, 20, [&] {
      return challenger.Enabled("arena_inside/btn_ready");
    })) << "the challenger may get ready";
    const double challenger_coins = challenger.Coins();
    const double champion_coins = champion->Coins();
    challenger.Run("tap arena_inside/btn_ready");
    ASSERT_TRUE(TogetherUntil(a, b, 60, [&] { return a.OurTurn() || b.OurTurn(); }))
        << "the countdown starts the match and both load it\n"
        << a.Log() << "\n----\n"
        << b.Log();
    const double fee = kFees[static_cast<std::size_t>(round)];
    EXPECT_EQ(challenger.Coins(), challenger_coins - fee) << "the challenger's fee, once";
    EXPECT_EQ(champion->Coins(), champion_coins);
    fees[n] += fee;
    EXPECT_EQ(a.Match()["bits"], b.Match()["bits"]) << "both rack the champion's order";
    EXPECT_EQ(a.Get("game/othername_game")["text"], b.Name());
    EXPECT_EQ(b.Get("game/othername_game")["text"], a.Name());

    int strokes = 0;
    for (int shot = 1; shot <= 250 && !(a.Over() && b.Over()); ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      PlayOneShot(a, b, strokes);
      ASSERT_FALSE(HasFatalFailure()) << a.Log() << "\n----\n" << b.Log();
    }
    ASSERT_TRUE(a.Over() && b.Over()) << "the round's match is played to its end";
    winner = a.Match()["won"].get<bool>() ? &a : &b;
    if (round == kRounds) break;
    ASSERT_TRUE(TogetherUntil(a, b, 60, [&] {
      return a.IsOpen("arena_inside") && b.IsOpen("arena_inside") &&
             a.Get("arena_inside/dt_aroom_round")["text"] == "2/2" &&
             b.Get("arena_inside/dt_aroom_round")["text"] == "2/2";
    })) << "both are back at the table for the final";
    CloseDialogs(a, b);
    champion = winner;
  }
  ASSERT_NE(winner, nullptr);

  // The final's end leads both to the hall; its winner is paid 80 % of the pool, rounded up.
  ASSERT_TRUE(TogetherUntil(a, b, 60, [&] { return a.IsOpen("arena") && b.IsOpen("arena"); }))
      << "both go to the hall";
  Together(a, b, "wait 1");
  const double prize = std::ceil(kPool * 0.8);
  Game* sides[2] = {&a, &b};
  for (int n = 0; n < 2; ++n) {
    Game& side = *sides[n];
    const bool won = &side == winner;
    EXPECT_EQ(side.Coins(), coins_before[n] - fees[n] + (won ? prize : 0) +
                                LevelRewards(levels_before[n], side.Level()))
        << side.Name() << ": the fees paid and the prize won";
    EXPECT_EQ(side.Trophies(), trophies_before[n] + (won ? kTrophies : 0)) << side.Name();
  }
  EXPECT_EQ(fees[0] + fees[1], kPool) << "every fee of the chain went into the pool";
  CloseDialogs(a, b);
  for (Game* side : {&a, &b}) {
    ASSERT_TRUE(TogetherUntil(a, b, 10, [&] {
      return side->Get("arena/dt_arenarank_item_name#1")["text"] == winner->Name();
    })) << "the ranking that the server sends names the final's winner first";
    EXPECT_EQ(side->Get("arena/dt_arenarank_item_trophy#1")["text"], "3");
    EXPECT_EQ(side->Run("audit")["problems"], json::array());
  }
  EXPECT_FALSE(HasFailure()) << a.Log() << "\n----\n" << b.Log();
}

}  // namespace
