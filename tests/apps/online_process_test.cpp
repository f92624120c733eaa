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
#include "support/process_duo.h"

namespace {

using namespace process_duo;

// Supplies the folder name to the shared fixture; each test then starts its own processes as
// locals, so they end with the test and neither test inherits a room, a port or coins from the
// other.
class OnlineProcesses : public TwoGameProcesses {
 protected:
  OnlineProcesses() : TwoGameProcesses("online-process") {}
};

// The order is fixed by the screens: the host picks a city and opens the room, the guest enters it
// from the list, and only then does the host start the match.
TEST_F(OnlineProcesses, TwoGamesPlayAMatchOnTheLocalNetwork) {
  // Both games get the same port, or the guest would not hear the announcement. It is taken from
  // the process id so that test runs side by side seldom meet: id 12345 gives 41000 + 12345 =
  // 53345, and the result stays within 41000 to 60999.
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
  // Zero would make the table index below wrap round to a huge number, so the test stops here.
  ASSERT_NE(city, 0);
  // Read before the room is opened, so that a fee taken at any later step shows in the difference.
  const double host_coins = host.Coins(), guest_coins = guest.Coins();
  host.Run("tap " + host.FrontCard("btn_startgame"));
  ASSERT_TRUE(
      TogetherUntil(host, guest, 15, [&] { return guest.Shown("wifibox3/btn_enter_room#1"); }))
      << "the guest hears the room\n"
      << guest.Log();
  guest.Run("tap wifibox3/btn_enter_room#1");
  // The host's start button serves as the sign that the guest has arrived. An answer without the
  // field counts as not enabled, and the wait goes on.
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
  // A side that cannot pay the whole fee pays nothing: with a fee of 500, 800 coins become 300,
  // but 300 stay 300.
  EXPECT_EQ(host.Coins(), host_coins >= fee ? host_coins - fee : host_coins);
  EXPECT_EQ(guest.Coins(), guest_coins >= fee ? guest_coins - fee : guest_coins);

  int host_strokes = 0, guest_strokes = 0;
  for (int shot = 1; shot <= 4 && !host.Over(); ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    PlayOneShot(host, guest, host_strokes, guest_strokes);
    // A fatal failure inside PlayOneShot returns only from that helper, so the loop has to look
    // for it. Breaking instead of returning still reaches the check below that prints both logs.
    if (HasFatalFailure()) break;
  }
  EXPECT_GT(host_strokes + guest_strokes, 1);
  EXPECT_FALSE(HasFailure()) << host.Log() << "\n----\n" << guest.Log();
}

// The server comes up first because both games need its address on their command line. Being
// declared before them, it is also destroyed after them.
TEST_F(OnlineProcesses, TwoGamesDuelThroughTheServerTalkAndPlayAgain) {
  // Port 0 lets the system choose a free port, so the real one is known only from what the server
  // prints.
  ChildProcess server(BAIZE_SERVER_PROGRAM,
                      {"--listen", "127.0.0.1:0", "--data", Folder("server").string()},
                      (Folder("server") / "server.log").string());
  const auto said = server.ReadLine(std::chrono::seconds(20));
  ASSERT_TRUE(said) << "the server starts";
  // Takes the text after the last space. With no space, rfind gives npos, and adding 1 wraps to 0,
  // which keeps the whole line.
  const std::string address = said->substr(said->rfind(' ') + 1);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << *said;
  const std::string settings = PeopleOnly(folder).string();
  Game a(Folder("a"), "Ann", {"--seed", "61", "--server", address, "--settings", settings});
  Game b(Folder("b"), "Bob", {"--seed", "62", "--server", address, "--settings", settings});
  const game::LevelData& city = game::exl_level_data[kCity - 1];

  // Both sides stand at the same city before either one starts its search.
  for (Game* side : {&a, &b}) {
    side->ToTheHub();
    side->Run("tap gamemodel/btn_model_pk");
    side->Run("until level 10");
    side->TurnTo(kCity);
  }
  // Coins and levels from before the search are the base for the fee check and for the reckoning
  // after the match.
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
  // Unlike the local match, nothing here allows for a purse smaller than the fee: both players
  // must start with enough coins.
  EXPECT_EQ(a.Coins(), a_coins - city.fee) << "the fee, once";
  EXPECT_EQ(b.Coins(), b_coins - city.fee);

  // A typed line, a ready phrase and an emoticon cross, each into the other's bubble.
  a.Run("tap game/btn_talk");
  a.Run("until talkbox 5");
  a.Run("tap talkbox/btn_wirtetext");
  // The underscore is not in the text expected on the other side: hello_there shows up as
  // hellothere.
  a.Run("accept hello_there");
  EXPECT_TRUE(TogetherUntil(a, b, 10, [&] {
    return b.Run("get game/talktext2").value("text", "") == "hellothere";
  })) << "the typed line reaches the other side";
  b.Run("tap game/btn_talk");
  b.Run("until talkbox 5");
  // The number of the button picks the symbol: the third phrase shows as talk_3, and the fifth
  // emoticon below as dadot5.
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
  // The loop runs until both sides report the end, since one may know it before the other. The
  // limit of 200 keeps a match that never ends from running forever, and the assertion after the
  // loop tells the two exits apart.
  for (int shot = 1; shot <= 200 && !(a.Over() && b.Over()); ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    PlayOneShot(a, b, a_strokes, b_strokes);
    ASSERT_FALSE(HasFatalFailure()) << a.Log() << "\n----\n" << b.Log();
  }
  ASSERT_TRUE(a.Over() && b.Over()) << "the match is played to its end";
  EXPECT_GT(a_strokes, 0);
  EXPECT_GT(b_strokes, 0);
  // One side's verdict settles both reckonings below: if both games claimed the win, Bob's coins
  // would not add up.
  const bool a_won = a.Match()["won"];

  ASSERT_TRUE(TogetherUntil(a, b, 30, [&] {
    return a.Shown("vs/btn_gambling_room_start") && b.Shown("vs/btn_gambling_room_start");
  })) << "both see the result";
  // Apart from level rewards, a fee of 100 and a prize of 200 would leave the winner 100 up and
  // the loser 100 down.
  EXPECT_EQ(a.Coins(),
            a_coins - city.fee + (a_won ? city.prize : 0) + LevelRewards(a_level, a.Level()))
      << "the pot is the city's prize, and goes to the winner";
  EXPECT_EQ(b.Coins(),
            b_coins - city.fee + (a_won ? 0 : city.prize) + LevelRewards(b_level, b.Level()));
  CloseDialogs(a, b);
  // Both buttons must be enabled before either is tapped.
  ASSERT_TRUE(TogetherUntil(a, b, 15, [&] {
    return a.Run("get vs/btn_gambling_room_start").value("enabled", false) &&
           b.Run("get vs/btn_gambling_room_start").value("enabled", false);
  })) << "each side has heard the other's request for another match";
  // A fresh base, because the pot and the level rewards have changed the coins since the search.
  const double a_mid = a.Coins(), b_mid = b.Coins();
  a.Run("tap vs/btn_gambling_room_start");
  b.Run("tap vs/btn_gambling_room_start");
  ASSERT_TRUE(TogetherUntil(a, b, 60, [&] { return a.OurTurn() || b.OurTurn(); }))
      << "the second match loads on both sides";
  EXPECT_EQ(a.Coins(), a_mid - city.fee) << "the second match's fee, once";
  EXPECT_EQ(b.Coins(), b_mid - city.fee);
  EXPECT_EQ(a.Match()["bits"], b.Match()["bits"]);
  PlayOneShot(a, b, a_strokes, b_strokes);
  // The audit comes last, so it covers the state left by both matches.
  for (Game* side : {&a, &b}) EXPECT_EQ(side->Run("audit")["problems"], json::array());
}

}  // namespace
