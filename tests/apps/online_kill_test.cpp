// Games and the server die mid-way, as a crash or a pulled plug would end them: the game that is
// left never hangs and goes on by the rules of the moment, and a server started again on its
// data folder knows everything it had acknowledged before.

#include <gtest/gtest.h>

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
#include "support/driven_options.h"
#include "support/game_process.h"
#include "support/process_duo.h"

#ifndef BAIZE_DRIVE_PROGRAM
#error "BAIZE_DRIVE_PROGRAM must name the baize-drive program"
#endif
#ifndef BAIZE_SERVER_PROGRAM
#error "BAIZE_SERVER_PROGRAM must name the baize-server program"
#endif

namespace {

using namespace process_duo;

class OnlineKills : public TwoGameProcesses {
 protected:
  OnlineKills() : TwoGameProcesses("online-kill") {}
};

// A baize-server process on a data folder; started again, it listens where it listened before.
class ServerProcess {
 public:
  explicit ServerProcess(std::filesystem::path data) : data_(std::move(data)) {}

  // Starts the server on `listen` ("127.0.0.1:0" for a free port); the address it took.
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
  void Kill() { process_->Kill(); }
  const std::string& Address() const { return address_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<ChildProcess> process_;
  std::string address_;
  int starts_ = 0;
};

// Two games paired by the server's duel search in the first city, both at the loading page or in
// the match. Their coins before the fee are kept.
struct Duel {
  ServerProcess server;
  std::unique_ptr<Game> a, b;
  double a_coins = 0, b_coins = 0;
};

class OnlineKillsDuel : public OnlineKills {
 protected:
  // Two games at the city's card, both through the tutorial, signed in to one server.
  void Meet(Duel& duel) {
    const std::string address = duel.server.Start();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address;
    const std::string settings = PeopleOnly(folder).string();
    duel.a = std::make_unique<Game>(
        Folder("a"), "Ann",
        std::vector<std::string>{"--seed", "71", "--server", address, "--settings", settings});
    duel.b = std::make_unique<Game>(
        Folder("b"), "Bob",
        std::vector<std::string>{"--seed", "72", "--server", address, "--settings", settings});
    for (Game* side : {duel.a.get(), duel.b.get()}) {
      side->ToTheHub();
      side->Run("tap gamemodel/btn_model_pk");
      side->Run("until level 10");
      side->TurnTo(kCity);
    }
    duel.a_coins = duel.a->Coins();
    duel.b_coins = duel.b->Coins();
  }
  void Search(Duel& duel) {
    duel.a->Run("tap " + duel.a->FrontCard("btn_startgame"));
    duel.b->Run("tap " + duel.b->FrontCard("btn_startgame"));
  }
  // Searched, paired and loaded: one side has the turn.
  void IntoTheMatch(Duel& duel) {
    Meet(duel);
    ASSERT_FALSE(HasFatalFailure());
    Search(duel);
    Game& a = *duel.a;
    Game& b = *duel.b;
    ASSERT_TRUE(TogetherUntil(a, b, 40, [&] { return a.OurTurn() || b.OurTurn(); }))
        << "the search pairs them and both load the match\n"
        << a.Log() << "\n----\n"
        << b.Log();
    ASSERT_EQ(a.Match()["mode"], game::MODE_WIFI);
    ASSERT_EQ(b.Match()["mode"], game::MODE_WIFI);
  }
};

// Runs one game's frames until `done`, for at most `seconds` of the wall clock.
bool AloneUntil(Game& game, double seconds, const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
  while (Clock::now() < until) {
    if (done()) return true;
    game.Run("wait 0.25");
  }
  return done();
}

TEST_F(OnlineKillsDuel, APeerKilledOnItsTurnPausesTheMatchAndTheComputerPlaysItsSide) {
  Duel duel{ServerProcess(Folder("server")), nullptr, nullptr};
  IntoTheMatch(duel);
  ASSERT_FALSE(HasFatalFailure());
  Game& a = *duel.a;
  Game& b = *duel.b;
  const int fee = game::exl_level_data[kCity - 1].fee;
  // Strokes until it is Bob's turn; then Bob is gone.
  int a_strokes = 0, b_strokes = 0;
  for (int shot = 0; shot < 10 && !b.OurTurn(); ++shot) {
    PlayOneShot(a, b, a_strokes, b_strokes);
    ASSERT_FALSE(HasFatalFailure()) << a.Log() << "\n----\n" << b.Log();
    TogetherUntil(a, b, 5, [&] { return a.OurTurn() || b.OurTurn() || a.Over(); });
  }
  ASSERT_TRUE(b.OurTurn()) << "Bob gets the turn";
  b.Process().Kill();
  ASSERT_TRUE(AloneUntil(a, 10, [&] { return a.Shown("game/link_texttip"); }))
      << "the match pauses and says so\n"
      << a.Log();
  EXPECT_EQ(a.Match()["mode"], game::MODE_WIFI) << "the grace is not over yet";

  // Ann waits out the grace with the match standing, then the computer takes Bob's place.
  ASSERT_TRUE(AloneUntil(a, 50, [&] { return a.Match()["mode"] != game::MODE_WIFI; }))
      << "the computer takes the place of the peer that is gone\n"
      << a.Log();
  EXPECT_EQ(a.Match()["mode"], game::MODE_PK);
  EXPECT_TRUE(a.Match()["running"].get<bool>()) << "the match goes on";
  ASSERT_TRUE(AloneUntil(a, 60, [&] { return a.OurTurn() || a.Over(); }))
      << "the computer strikes in its turn and Ann gets hers\n"
      << a.Log();
  EXPECT_EQ(a.Coins(), duel.a_coins - fee) << "the fee, once, and nothing else yet";
  EXPECT_FALSE(HasFailure()) << a.Log();
}

TEST_F(OnlineKillsDuel, APeerKilledDuringTheLoadingLeavesAMatchAgainstTheComputer) {
  Duel duel{ServerProcess(Folder("server")), nullptr, nullptr};
  Meet(duel);
  ASSERT_FALSE(HasFatalFailure());
  Game& a = *duel.a;
  Game& b = *duel.b;
  Search(duel);
  const auto loading = [](Game& side) {
    const json pages = side.Run("pages");
    for (const json& page : pages["windows"])
      if (page == "loading") return true;
    return false;
  };
  std::string seen;
  ASSERT_TRUE(TogetherUntil(a, b, 40,
                            [&] {
                              seen += b.Run("pages").dump() + "\n";
                              return loading(b);
                            }))
      << "the search pairs them and Bob loads\n"
      << seen << b.Log();
  b.Process().Kill();

  ASSERT_TRUE(AloneUntil(a, 50,
                         [&] {
                           const json match = a.Match();
                           return match["mode"] == game::MODE_PK && match.value("running", false) &&
                                  !loading(a);
                         }))
      << "Ann plays the computer\n"
      << a.Log();
  ASSERT_TRUE(AloneUntil(a, 60, [&] { return a.OurTurn() || a.Over(); }))
      << "the match against the computer is played\n"
      << a.Log();
  EXPECT_FALSE(HasFailure()) << a.Log();
}

TEST_F(OnlineKillsDuel, AServerKilledMidMatchStartsAgainAndNeitherGameHangs) {
  Duel duel{ServerProcess(Folder("server")), nullptr, nullptr};
  IntoTheMatch(duel);
  ASSERT_FALSE(HasFatalFailure());
  Game& a = *duel.a;
  Game& b = *duel.b;
  int a_strokes = 0, b_strokes = 0;
  PlayOneShot(a, b, a_strokes, b_strokes);
  ASSERT_FALSE(HasFatalFailure()) << a.Log() << "\n----\n" << b.Log();

  const std::string address = duel.server.Address();
  duel.server.Kill();
  Together(a, b, "wait 1");
  ASSERT_EQ(duel.server.Start(address), address) << "the server takes its port again";

  // Either the relay comes back and the match between them goes on, or each side's rules give
  // the other side to the computer: in no case does a game stand still.
  ASSERT_TRUE(TogetherUntil(
      a, b, 60,
      [&] {
        const json here = a.Match(), there = b.Match();
        const bool both_people =
            here["mode"] == game::MODE_WIFI && there["mode"] == game::MODE_WIFI;
        const bool both_computer = here["mode"] == game::MODE_PK && there["mode"] == game::MODE_PK;
        const bool paused = a.Shown("game/link_texttip") || b.Shown("game/link_texttip");
        return (both_people && !paused && (a.OurTurn() || b.OurTurn())) ||
               (both_computer && (a.OurTurn() || a.Over()) && (b.OurTurn() || b.Over()));
      }))
      << "the match goes on after the restart\nAnn " << a.Run("pages").dump() << a.Match().dump()
      << a.Shown("game/link_texttip") << "\nBob " << b.Run("pages").dump() << b.Match().dump()
      << b.Shown("game/link_texttip") << "\n"
      << a.Log() << "\n----\n"
      << b.Log();
  if (a.Match()["mode"] == game::MODE_WIFI) {
    SCOPED_TRACE("Ann " + a.Run("pages").dump() + a.Match().dump() + "\nBob " +
                 b.Run("pages").dump() + b.Match().dump());
    PlayOneShot(a, b, a_strokes, b_strokes);
  }
  EXPECT_FALSE(HasFailure()) << a.Log() << "\n----\n" << b.Log();
}

}  // namespace
