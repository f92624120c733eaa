// Two games, each a baize-drive process of its own, play each other by real touches: on the local
// network, where one finds the other's room by its announcement, and through a baize-server
// process, where the duel search pairs them. After every stroke both tables are read and compared
// to the last bit, and both judges must agree; every coin is accounted for.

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
#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

namespace {

using nlohmann::json;
using testing_support::ChildProcess;
using testing_support::GameProcess;
using Clock = std::chrono::steady_clock;

constexpr int kCity = 1;
constexpr double kScreenMiddle = 640;  // of the driver's 1280 x 720 screen
constexpr auto kAnswerWithin = std::chrono::seconds(120);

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

// A settings file that sends every duel search to people: the computer never stands in.
std::filesystem::path PeopleOnly(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "people_only.json";
  std::ofstream(file) << R"({"remote": {"dif": {"switchToAI": 0.99}}})";
  return file;
}

class OnlineProcesses : public ::testing::Test {
 protected:
  test::FreshFolder folder{"online-process"};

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

TEST_F(OnlineProcesses, TwoGamesPlayAMatchOnTheLocalNetwork) {
  const std::string port = std::to_string(41000 + getpid() % 20000);
  Game host(Folder("host"), "Hosting Hana", {"--seed", "51", "--lan-port", port});
  Game guest(Folder("guest"), "Guest Gil", {"--seed", "52", "--lan-port", port});
  for (Game* side : {&host, &guest}) {
    side->ToTheHub();
    side->Run("pace on");
    side->Run("tap gamemodel/btn_model_wifi");
    side->Run("until wifibox3 10");
  }
  host.Run("tap wifibox3/btn_create_room");
  host.Run("until level 10");
  const int city = host.FrontCity();
  ASSERT_NE(city, 0);
  const double host_coins = host.Coins(), guest_coins = guest.Coins();
  host.Run("tap " + host.FrontCard("btn_startgame"));
  ASSERT_TRUE(
      TogetherUntil(host, guest, 15, [&] { return guest.Shown("wifibox3/btn_enter_room#1"); }))
      << "the guest hears the room\n"
      << guest.Log();
  guest.Run("tap wifibox3/btn_enter_room#1");
  ASSERT_TRUE(TogetherUntil(host, guest, 15, [&] {
    return host.Run("get wifibox1/btn_start_room").value("enabled", false);
  })) << "the guest is seated";
  host.Run("tap wifibox1/btn_start_room");
  ASSERT_TRUE(TogetherUntil(host, guest, 40, [&] { return host.OurTurn() || guest.OurTurn(); }))
      << "both load the match";
  EXPECT_EQ(host.Match()["mode"], game::MODE_WIFI);
  EXPECT_EQ(guest.Match()["mode"], game::MODE_WIFI);
  EXPECT_EQ(host.Match()["bits"], guest.Match()["bits"]) << "the guest racks the host's order";
  // The fee of the room's city, as far as the coins reach.
  const int fee = game::exl_level_data[static_cast<std::size_t>(city - 1)].fee;
  EXPECT_EQ(host.Coins(), host_coins >= fee ? host_coins - fee : host_coins);
  EXPECT_EQ(guest.Coins(), guest_coins >= fee ? guest_coins - fee : guest_coins);

  int host_strokes = 0, guest_strokes = 0;
  for (int shot = 1; shot <= 4 && !host.Over(); ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    PlayOneShot(host, guest, host_strokes, guest_strokes);
    if (HasFatalFailure()) break;
  }
  EXPECT_GT(host_strokes + guest_strokes, 1);
  EXPECT_FALSE(HasFailure()) << host.Log() << "\n----\n" << guest.Log();
}

// The coins of the levels a player rose by, from `before` to `after`.
int LevelRewards(int before, int after) {
  int coins = 0;
  for (int level = before + 1; level <= after; ++level)
    coins += game::exl_grade_data.reward[static_cast<std::size_t>(level - 1)];
  return coins;
}

// The popups of a match's end (a level's reward, the gain) closed by the back key.
void ClosePopups(Game& a, Game& b) {
  for (Game* side : {&a, &b}) {
    for (int key = 0; key < 5; ++key) {
      if (side->Run("pages")["dialogs"].empty()) break;
      side->Run("key 27");
      Together(a, b, "wait 0.5");
    }
    EXPECT_TRUE(side->Run("pages")["dialogs"].empty());
  }
}

TEST_F(OnlineProcesses, TwoGamesDuelThroughTheServerTalkAndPlayAgain) {
  ChildProcess server(BAIZE_SERVER_PROGRAM,
                      {"--listen", "127.0.0.1:0", "--data", Folder("server").string()},
                      (Folder("server") / "server.log").string());
  const auto said = server.ReadLine(std::chrono::seconds(20));
  ASSERT_TRUE(said) << "the server starts";
  const std::string address = said->substr(said->rfind(' ') + 1);
  ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << *said;
  const std::string settings = PeopleOnly(folder).string();
  Game a(Folder("a"), "Ann", {"--seed", "61", "--server", address, "--settings", settings});
  Game b(Folder("b"), "Bob", {"--seed", "62", "--server", address, "--settings", settings});
  const game::LevelData& city = game::exl_level_data[kCity - 1];

  for (Game* side : {&a, &b}) {
    side->ToTheHub();
    side->Run("tap gamemodel/btn_model_pk");
    side->Run("until level 10");
    side->TurnTo(kCity);
  }
  const double a_coins = a.Coins(), b_coins = b.Coins();
  const int a_level = a.Level(), b_level = b.Level();
  a.Run("tap " + a.FrontCard("btn_startgame"));
  b.Run("tap " + b.FrontCard("btn_startgame"));
  ASSERT_TRUE(TogetherUntil(a, b, 40, [&] { return a.OurTurn() || b.OurTurn(); }))
      << "the search pairs them and both load the match\n"
      << a.Log() << "\n----\n"
      << b.Log();
  EXPECT_EQ(a.Match()["mode"], game::MODE_WIFI) << "a match between people";
  EXPECT_EQ(b.Match()["mode"], game::MODE_WIFI);
  EXPECT_EQ(a.Match()["bits"], b.Match()["bits"]) << "both rack the host's order";
  EXPECT_EQ(a.Coins(), a_coins - city.fee) << "the fee, once";
  EXPECT_EQ(b.Coins(), b_coins - city.fee);

  // A typed line, a ready phrase and an emoticon cross, each into the other's bubble.
  a.Run("tap game/btn_talk");
  a.Run("until talkbox 5");
  a.Run("tap talkbox/btn_wirtetext");
  a.Run("accept hello_there");
  EXPECT_TRUE(TogetherUntil(a, b, 10, [&] {
    return b.Run("get game/talktext2").value("text", "") == "hellothere";
  })) << "the typed line reaches the other side";
  b.Run("tap game/btn_talk");
  b.Run("until talkbox 5");
  b.Run("tap talkbox/btn_default_text#3");
  EXPECT_TRUE(TogetherUntil(a, b, 10, [&] {
    return a.Run("get game/talktext2").value("symbol", "") == "talk_3";
  })) << "the ready phrase reaches the other side";
  a.Run("tap game/btn_emoticon");
  a.Run("until talkbox 5");
  a.Run("tap talkbox/btn_emotion#5");
  EXPECT_TRUE(TogetherUntil(a, b, 10, [&] {
    return b.Run("get game/emoticon_2").value("symbol", "") == "dadot5";
  })) << "the emoticon reaches the other side";

  int a_strokes = 0, b_strokes = 0;
  for (int shot = 1; shot <= 200 && !(a.Over() && b.Over()); ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    PlayOneShot(a, b, a_strokes, b_strokes);
    ASSERT_FALSE(HasFatalFailure()) << a.Log() << "\n----\n" << b.Log();
  }
  ASSERT_TRUE(a.Over() && b.Over()) << "the match is played to its end";
  EXPECT_GT(a_strokes, 0);
  EXPECT_GT(b_strokes, 0);
  const bool a_won = a.Match()["won"];

  ASSERT_TRUE(TogetherUntil(a, b, 30, [&] {
    return a.Shown("vs/btn_gambling_room_start") && b.Shown("vs/btn_gambling_room_start");
  })) << "both see the result";
  EXPECT_EQ(a.Coins(),
            a_coins - city.fee + (a_won ? city.prize : 0) + LevelRewards(a_level, a.Level()))
      << "the pot is the city's prize, and goes to the winner";
  EXPECT_EQ(b.Coins(),
            b_coins - city.fee + (a_won ? 0 : city.prize) + LevelRewards(b_level, b.Level()));
  ClosePopups(a, b);
  ASSERT_TRUE(TogetherUntil(a, b, 15, [&] {
    return a.Run("get vs/btn_gambling_room_start").value("enabled", false) &&
           b.Run("get vs/btn_gambling_room_start").value("enabled", false);
  })) << "each side has heard the other's request for another match";
  const double a_mid = a.Coins(), b_mid = b.Coins();
  a.Run("tap vs/btn_gambling_room_start");
  b.Run("tap vs/btn_gambling_room_start");
  ASSERT_TRUE(TogetherUntil(a, b, 60, [&] { return a.OurTurn() || b.OurTurn(); }))
      << "the second match loads on both sides";
  EXPECT_EQ(a.Coins(), a_mid - city.fee) << "the second match's fee, once";
  EXPECT_EQ(b.Coins(), b_mid - city.fee);
  EXPECT_EQ(a.Match()["bits"], b.Match()["bits"]);
  PlayOneShot(a, b, a_strokes, b_strokes);
  for (Game* side : {&a, &b}) EXPECT_EQ(side->Run("audit")["problems"], json::array());
}

}  // namespace
