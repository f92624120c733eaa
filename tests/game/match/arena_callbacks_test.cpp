// The arena server's reports to the match manager on the real game: the fee chain, table
// descriptions and seat updates with what they refuse, the opponent-left road, the connection
// events, the notices for everyone and the ranking reward. The pages that hear of them are
// stand-ins, but for the arena's own connection pages and the match screen.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "platform/arena_lobby.h"
#include "support/arena_rig.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;
using platform::Layer;

// NaN is unequal even to itself, so the refusals below are seen by an empty chain or an unchanged
// table, not by looking for the value.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

platform::TableDescription Rules(int maxround, double initprize, double mutipower, int city = 1) {
  platform::TableDescription d;
  d.maxround = maxround;
  d.trophy = 2;
  d.sceneindex = city;
  d.initprize = initprize;
  d.mutipower = mutipower;
  return d;
}

platform::TableSeats Seats(int round, bool cansit, int head1, int head2) {
  platform::TableSeats s;
  s.round = round;
  s.cansit = cansit;
  s.head1 = head1;
  s.head2 = head2;
  s.name1 = "Marta";
  s.name2 = head2 > 0 ? "Jonas" : "";
  s.country1 = "ES";
  s.country2 = "SE";
  s.rank_score1 = 1310;
  s.rank_score2 = 0;
  return s;
}

TEST(ArenaFeeChain, GrowsByTheFactorInWholeHundredsFromTheThirdEntry) {
  struct Case {
    double initprize, mutipower;
    int maxround;
    std::vector<double> chain;
  };
  // An empty chain means refused. A free table is not refused: its chain has its full length, all
  // zeros. In the last row both inputs are finite, but 1e300 times 1e300 overflows to infinity, so
  // the results have to be checked as well as the inputs.
  const Case cases[] = {
      {100, 2.5, 2, {100, 100, 300}},          // 250 is raised to 300
      {100, 2.5, 1, {100, 100}},               // round 1 is the final
      {150, 1, 3, {150, 150, 200, 200}},       // the hundreds begin at the third entry
      {200, 2, 2, {200, 200, 400}},            // a whole hundred stays
      {300, 1.1, 2, {300, 300, 400}},          // 330 is raised, however it rounds in binary
      {1000, 0.7, 3, {1000, 1000, 700, 500}},  // 700 stays although 0.7 is no exact double
      {0, 3, 2, {0, 0, 0}},                    // a free table stays free
      {100, 2.5, 0, {}},                       // no rounds
      {100, 2.5, kMaxArenaRounds + 1, {}},     // more rounds than any table has
      {-100, 2, 2, {}},                        // a fee below nothing
      {100, 0, 2, {}},                         // no growth factor
      {kNan, 2, 2, {}},
      {100, kInf, 2, {}},
      {1e300, 1e300, 3, {}},  // a chain that leaves the numbers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.initprize) + " x " + std::to_string(c.mutipower) + ", " +
                 std::to_string(c.maxround) + " rounds");
    EXPECT_EQ(FeeChain(c.initprize, c.mutipower, c.maxround), c.chain);
  }
}

struct Arena : test::ArenaRig {
  Arena()
      : ArenaRig({"arena_inside", "game", "loading", "rewards", "notice", "arena",
                  "arena_room_list", "gamemodel", "info"}) {}
};

TEST(ArenaTables, ADescriptionStoresTheRulesTheChainAndItsTotal) {
  Arena rig;
  rig.InRoom(2, 3);
  rig.Mgr().GetTableInfo(1, Rules(2, 100, 2.5, 4));
  const TableInfo& table = rig.Mgr().m_tableinfo.at(1);
  EXPECT_TRUE(table.described);
  EXPECT_FALSE(table.seated);
  EXPECT_EQ(table.maxround, 2);
  EXPECT_EQ(table.trophy, 2);
  EXPECT_EQ(table.sceneindex, 4);
  EXPECT_EQ(table.prizeList, (std::vector<double>{100, 100, 300}));
  EXPECT_EQ(table.prizeTotal, 500) << "the pool of the final";
  // The round is the index into the chain: round 2 reads the third entry, 300. Entry 0 exists and
  // is part of the total, 100 + 100 + 300, yet round 0 is refused.
  EXPECT_EQ(RoundFee(table, 1), 100);
  EXPECT_EQ(RoundFee(table, 2), 300);
  EXPECT_EQ(RoundFee(table, 3), std::nullopt) << "a round the table does not have";
  EXPECT_EQ(RoundFee(table, 0), std::nullopt);
}

TEST(ArenaTables, ADescriptionDropsTheTablesAboveTheRoomsCountAndRefusesWhatIsOutOfRange) {
  Arena rig;
  rig.InRoom(1, 5);
  for (int table = 1; table <= 5; ++table) rig.Mgr().GetTableInfo(table, Rules(3, 100, 2));
  rig.Mgr().UpdateTableInfo(5, Seats(1, true, 3, 0));
  ASSERT_EQ(rig.Mgr().m_tableinfo.size(), 5u);

  // Into a room of three tables: the first description there drops tables 4 and 5.
  rig.InRoom(2, 3);
  // The drop goes by number alone. Tables 2 and 3 stay with the rules they got in the first room,
  // chain 100, 100, 200, 400, until they are described anew.
  rig.Mgr().GetTableInfo(1, Rules(2, 200, 2));
  std::vector<int> kept;
  for (const auto& [table, info] : rig.Mgr().m_tableinfo) kept.push_back(table);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rig.Mgr().m_tableinfo.at(1).prizeList, (std::vector<double>{200, 200, 400}));

  struct Refused {
    const char* why;
    int table;
    platform::TableDescription rules;
  };
  const Refused refused[] = {
      {"a table above the room's count", 4, Rules(2, 100, 2)}, {"no table 0", 0, Rules(2, 100, 2)},
      {"a city without a row", 2, Rules(2, 100, 2, 99)},       {"no rounds", 2, Rules(0, 100, 2)},
      {"a fee that is no number", 2, Rules(2, kNan, 2)},
  };
  // The size shows that no entry was added for table 4 or 0, the chain that table 2 was not
  // overwritten: it holds four entries from the first room, and Rules(2, 100, 2) would leave
  // three.
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.why);
    const auto before = rig.Mgr().m_tableinfo.size();
    const std::vector<double> chain = rig.Mgr().m_tableinfo.at(2).prizeList;
    rig.Mgr().GetTableInfo(r.table, r.rules);
    EXPECT_EQ(rig.Mgr().m_tableinfo.size(), before);
    EXPECT_EQ(rig.Mgr().m_tableinfo.at(2).prizeList, chain);
  }
  platform::TableDescription trophies = Rules(2, 100, 2);
  trophies.trophy = -1;
  rig.Mgr().GetTableInfo(2, trophies);
  EXPECT_EQ(rig.Mgr().m_tableinfo.at(2).trophy, 2) << "trophies below nothing are refused";

  // With no listing there is no table count to hold the description against, so table 1 keeps its
  // 2 rounds instead of the 4 offered.
  rig.net.room = 7;  // a room the lobby never listed
  rig.Mgr().GetTableInfo(1, Rules(4, 900, 2));
  EXPECT_EQ(rig.Mgr().m_tableinfo.at(1).maxround, 2);
}

// The description has to come first because it sets maxround, the upper bound for the round of a
// seat update. With 3 rounds, 0 and 4 are refused and 3, the last, is taken further down.
TEST(ArenaTables, SeatsAreTakenOnlyForADescribedTableAndARoundItHas) {
  Arena rig;
  rig.InRoom(1, 4);
  rig.Mgr().UpdateTableInfo(1, Seats(1, true, 3, 0));
  EXPECT_EQ(rig.Mgr().m_tableinfo.count(1), 0u) << "no seats before the description";

  rig.Mgr().GetTableInfo(1, Rules(3, 100, 2));
  for (const int round : {0, 4}) {
    rig.Mgr().UpdateTableInfo(1, Seats(round, true, 3, 0));
    EXPECT_FALSE(rig.Mgr().m_tableinfo.at(1).seated) << "round " << round;
  }
  // The second seat is empty here, head2 being 0, and still its unusable score refuses the whole
  // update.
  platform::TableSeats unknown = Seats(1, true, 3, 0);
  unknown.rank_score2 = kNan;
  rig.Mgr().UpdateTableInfo(1, unknown);
  EXPECT_FALSE(rig.Mgr().m_tableinfo.at(1).seated);

  test::ArenaStandIn& room = rig.StandIn("arena_inside");
  rig.host.Ui().Open(*rig.game.ui.GetPage("arena_inside"), Layer::kWindow);
  room.calls.clear();
  rig.Mgr().UpdateTableInfo(1, Seats(3, false, 3, 14));
  const TableInfo& table = rig.Mgr().m_tableinfo.at(1);
  EXPECT_TRUE(table.seated);
  EXPECT_EQ(table.round, 3);
  EXPECT_FALSE(table.cansit);
  EXPECT_EQ(table.name2, "Jonas");
  EXPECT_EQ(table.country1, "ES");
  EXPECT_EQ(table.rank_score1, 1310);
  EXPECT_EQ(rig.Mgr().GetTableUserCount(1), 2);
  EXPECT_EQ(room.calls, Calls{"UpdateUser"}) << "the open table room redraws its seats";

  rig.Mgr().GetTableInfo(1, Rules(3, 500, 2));
  EXPECT_TRUE(rig.Mgr().m_tableinfo.at(1).seated) << "a new description keeps the seats";
  EXPECT_EQ(rig.Mgr().m_tableinfo.at(1).head2, 14);
}

TEST(ArenaTables, WhenTheServiceKnowsNoRoomTheTablesAreThoseOfTheRoomThePlayerChose) {
  // The host's own service without a server, as the driver runs it: it knows of no room.
  const test::FreshFolder folder("arena-offline");
  apps::HostOptions options = test::DrivenOptionsIn(folder, 3);
  // The game is built on the host's services, and locals are destroyed in reverse order, so the
  // host has to stand before the game to outlive it.
  apps::DesktopHost host{options};
  Game game{host.Services()};
  game.Init();
  GameMgr& mgr = game.game_mgr;
  mgr.GetLobblyRoomCount(3, 10, 2);
  mgr.GetTableInfo(1, Rules(2, 100, 2));
  EXPECT_EQ(mgr.m_tableinfo.size(), 0u) << "no room chosen yet";
  // Listing room 3 above did not choose it. This number takes the place of the one the service
  // would give, and table 2 then fits the room's count while table 3 does not.
  mgr.m_lobby_roomid = 3;
  mgr.GetTableInfo(2, Rules(2, 100, 2));
  mgr.GetTableInfo(3, Rules(2, 100, 2));
  EXPECT_EQ(mgr.m_tableinfo.size(), 1u);
  EXPECT_EQ(mgr.m_tableinfo.count(2), 1u) << "room 3 has two tables";
}

TEST(ArenaOtherLeave, ReachesTheFirstOpenOfTheTableRoomTheMatchScreenAndTheLoadingPage) {
  struct Case {
    std::vector<const char*> open;
    const char* hears;  // nullptr: it waits
  };
  // The first three cases open one page fewer each time, down to the page that comes next in the
  // order of preference. The hall, arena, is not among the listeners, so there the report waits.
  const Case cases[] = {
      {{"loading", "game", "arena_inside"}, "arena_inside"},
      {{"loading", "game"}, "game"},
      {{"loading"}, "loading"},
      {{"arena"}, nullptr},
  };
  for (const Case& c : cases) {
    Arena rig;
    for (const char* page : c.open) rig.host.Ui().Open(*rig.game.ui.GetPage(page), Layer::kWindow);
    // Raised beforehand so that a delivery can be seen to lower it. That the report raises it by
    // itself is shown by the next test, which starts without this line.
    rig.Mgr().m_ohherleave = true;
    rig.Mgr().OtherLeave();
    int heard = 0;
    for (const char* page : {"arena_inside", "game", "loading", "arena"}) {
      const Calls& calls = rig.StandIn(page).calls;
      const bool got = std::find(calls.begin(), calls.end(), "desktop OtherLeave") != calls.end();
      heard += got ? 1 : 0;
      if (c.hears != nullptr && std::string(page) == c.hears) {
        EXPECT_TRUE(got) << page;
      }
    }
    EXPECT_EQ(heard, c.hears != nullptr ? 1 : 0) << "exactly one page hears it";
    EXPECT_EQ(rig.Mgr().m_ohherleave, c.hears == nullptr) << "it waits only when none is open";
  }
}

TEST(ArenaOtherLeave, AReportThatWaitedIsTakenUpByTheNextMatchScreen) {
  test::ArenaRig rig({"arena_inside", "loading"});
  rig.Mgr().OtherLeave();
  ASSERT_TRUE(rig.Mgr().m_ohherleave);
  rig.Mgr().m_chairid = 2;
  rig.Mgr().SetLevelData(*FindLevel(1));
  rig.Mgr().SetLevel(MODE_WIFI, 1);
  rig.game.ui.OpenWindow("game");
  rig.Frames(0.2);
  EXPECT_FALSE(rig.Mgr().m_ohherleave);
  EXPECT_EQ(rig.Mgr().m_chairid, 1) << "the player whose opponent left holds the table";
}

TEST(ArenaConnection, ACompleteRoomListEndsTheWaitAndMaintenanceAndShowsTheRooms) {
  Arena rig;
  test::ArenaStandIn& list = rig.StandIn("arena_room_list");
  rig.game.ui.OpenWindow("in_out_room", 1.0);
  rig.Mgr().MsgMaintenance();
  EXPECT_TRUE(rig.Mgr().m_bserver_maintain);
  EXPECT_EQ(rig.StandIn("notice").calls, Calls{"notice notice_maintain"});

  rig.Mgr().GetLobblyRoomCountOver();
  EXPECT_FALSE(rig.Mgr().m_bserver_maintain);
  EXPECT_FALSE(rig.IsOpen("in_out_room"));
  // SetType comes before open, so the page knows its type by the time it opens. The log is not
  // cleared before the second completion, so the later check holds these two calls plus the one
  // UpdateInfo.
  EXPECT_EQ(list.calls, (Calls{"SetType 1", "open"}));
  EXPECT_EQ(rig.OpenNames(Layer::kWindow).back(), "arena_room_list");

  rig.Mgr().GetLobblyRoomCountOver();
  EXPECT_EQ(list.calls, (Calls{"SetType 1", "open", "UpdateInfo"})) << "an open list redraws";
}

// The two losses differ in reach. LostServer puts a dialog over the page and leaves gamemodel open
// beneath it; LostNatServer clears the dialogs, that one included, and leaves arena as the one
// open window.
TEST(ArenaConnection, ALostServerCoversThePageAndALostPeerServerGoesBackToTheHall) {
  Arena rig;
  rig.game.ui.OpenWindow("gamemodel");
  rig.Mgr().LostServer();
  EXPECT_EQ(rig.OpenNames(Layer::kDialog).back(), "lostserver");
  EXPECT_TRUE(rig.IsOpen("gamemodel"));

  rig.Mgr().LostNatServer();
  EXPECT_EQ(rig.OpenNames(Layer::kDialog), std::vector<std::string>{});
  EXPECT_EQ(rig.OpenNames(Layer::kWindow), (std::vector<std::string>{"arena"}));
}

// The names pass in the order given, and the word final is added only when the flag is true.
TEST(ArenaNotices, RoundsRanksAndRewardsReachTheirPages) {
  Arena rig;
  rig.Mgr().MsgArenaRoundOver("Marta", "Jonas", true);
  rig.Mgr().MsgArenaRoundOver("Jonas", "Marta", false);
  rig.Mgr().MsgRankChange("Kenji", 3);
  EXPECT_EQ(rig.StandIn("notice").calls,
            (Calls{"beat Marta Jonas final", "beat Jonas Marta", "rank Kenji 3"}));

  rig.Mgr().GetAreanaReward(2, "jeton", "500");
  EXPECT_EQ(rig.StandIn("rewards").calls, (Calls{"SetData 2 jeton 500", "open"}));
  EXPECT_EQ(rig.OpenNames(Layer::kDialog).back(), "rewards");
}

}  // namespace
}  // namespace game
