// The shop's cue lists, prices with the VIP discount, and what a cue card's button takes and
// grants.

#include "game/scripts/economy/shop_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/match/peer_commands.h"
#include "game/scripts/tables/level_table.h"
#include "support/fake_balls.h"
#include "support/started_game.h"

namespace game {
namespace {

// These tests take the shop from its lists to the cue in the player's hand. BuildCueLists sorts
// the table's rows by what the record owns and rents, the price functions apply the VIP share, and
// BuyCue uses cue, list and record to decide between buying, renting and merely putting a cue in
// use. An owned cue in use is named in userinfo.cue and a rented one in trial_curcue. During a
// match, putting a cue in use also sends a command to the peer.
constexpr double kVipLevel1 = 6;  // VIP points at which each level begins
constexpr double kVipLevel2 = 28;
constexpr double kVipLevel6 = 638;

// The name must stand in the cue table; the check puts a misspelled one into the failure message.
const CueRow& Row(std::string_view name) {
  const CueRow* row = FindCue(name);
  EXPECT_NE(row, nullptr) << name;
  return *row;
}

std::vector<std::string> Names(const std::vector<const CueRow*>& list) {
  std::vector<std::string> names;
  for (const CueRow* row : list) names.emplace_back(row->name);
  return names;
}

class ShopRules : public test::StartedGame {
 protected:
  // The discount needs both halves, the points that give the level and the active mark, so a test
  // can set them apart.
  void Vip(double points, bool active = true) {
    record().data.userinfo.vipexp = points;
    record().data.bactive_vip = active;
  }
  Currency& money() { return host.game.currency; }
};

TEST_F(ShopRules, EachCueStandsInTheListsItsStateAndOffersGiveInIndexOrder) {
  // Holds the fields that decide a cue's lists; each name says which state the row stands for.
  struct Offer {
    const char* name;
    int index;
    bool shop;
    int trophy, days, rent;
  };
  // Out of index order on purpose.
  const Offer offers[] = {
      {"owned", 9, true, 0, 0, 0},          {"rented", 3, true, 0, 1, 5},
      {"trophy", 7, false, 20, 0, 0},       {"trophy_rentable", 8, false, 20, 3, 9},
      {"owned_trophy", 1, false, 20, 0, 0}, {"rent", 5, false, 0, 3, 12},
      {"rent_free", 4, true, 0, 3, 0},      {"shop", 2, true, 0, 0, 0},
      {"hidden", 6, false, 0, 0, 0},        {"rented_trophy", 10, false, 20, 0, 0},
  };
  // The lists hold pointers to rows, so the vector is filled completely before they are built.
  std::vector<CueRow> rows;
  for (const Offer& o : offers) {
    CueRow row;
    row.name = o.name;
    row.index = o.index;
    row.shop = o.shop;
    row.price_coin = 100;
    row.price_trophy = o.trophy;
    row.trial_time_day = o.days;
    row.trial_price_crystal = o.rent;
    rows.push_back(row);
  }
  record().data.cue["owned"] = true;
  record().data.cue["owned_trophy"] = true;
  record().Trial("rented", 1);
  record().Trial("rented_trophy", 1);

  const CueLists lists = BuildCueLists(record(), rows);
  using List = std::vector<std::string>;
  // The list constants count from 1 and the array from 0. A cue with a paid rental offer is for
  // sale even without the shop mark, and so is a rented one, whether or not it costs trophies. The
  // hidden cue has neither and appears nowhere.
  EXPECT_EQ(Names(lists[CUELIST_SALE - 1]),
            (List{"shop", "rented", "rent_free", "rent", "rented_trophy"}));
  EXPECT_EQ(Names(lists[CUELIST_TROPHY - 1]), (List{"trophy", "trophy_rentable"}));
  // Renting needs both days and a price, so rent_free is left out; a cue whose rental is running
  // is left out too, and so are trophy cues.
  EXPECT_EQ(Names(lists[CUELIST_RENT - 1]), (List{"rent"}));
  // A running rental counts as the player's own here, while the same cue also stays in the sale
  // list.
  EXPECT_EQ(Names(lists[CUELIST_MINE - 1]),
            (List{"owned_trophy", "rented", "owned", "rented_trophy"}));

  // Ends the rental by its mark alone; the entry itself stays in the record.
  record().data.trial_cue["rented"].btrial = false;
  EXPECT_EQ(Names(BuildCueLists(record(), rows)[CUELIST_RENT - 1]), (List{"rented", "rent"}))
      << "a rental that ended can be taken again";
}

TEST_F(ShopRules, CoinAndCrystalPricesTakeTheVipShareRoundedUpAndTrophiesNever) {
  struct Case {
    double vip;
    bool active;
    const char* cue;
    CueCurrency currency;
    int list_price, paid;
  };
  // Level 1 takes 5 %, level 2 takes 10 % and level 6 takes 30 %. Rounding up can swallow the
  // discount: 4 crystals less 5 % are 3.8 and still cost 4. The first two rows show that points
  // without the active mark give nothing, and neither does the mark without points.
  const Case cases[] = {
      {kVipLevel6, false, "cue_3", CueCurrency::coin, 900, 900},
      {0, true, "cue_3", CueCurrency::coin, 900, 900},
      {kVipLevel1, true, "cue_3", CueCurrency::coin, 900, 855},
      {kVipLevel1, true, "cue_2", CueCurrency::crystal, 4, 4},  // 3.8
      {kVipLevel2, true, "cue_3", CueCurrency::coin, 900, 810},
      {kVipLevel6, true, "cue_2", CueCurrency::crystal, 4, 3},  // 2.8
      {kVipLevel6, true, "cue_31", CueCurrency::trophy, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cue) + " at " + std::to_string(c.vip));
    Vip(c.vip, c.active);
    const CuePrice price = PurchasePrice(record(), Row(c.cue));
    EXPECT_EQ(price.currency, c.currency);
    EXPECT_EQ(price.list_price, c.list_price);
    EXPECT_EQ(price.paid, c.paid);
  }

  Vip(kVipLevel1);
  const CuePrice rental = RentalPrice(record(), Row("cue_73"));
  EXPECT_EQ(rental.currency, CueCurrency::crystal);
  EXPECT_EQ(rental.list_price, 50) << "the card shows the rental undiscounted";
  EXPECT_EQ(rental.paid, 48);  // 47.5
}

// The list decides as well as the cue: cue_73 has a rental offer and is still bought outright in
// the sale list. The cue in the last check has no such offer and cannot be rented in any list.
TEST_F(ShopRules, OnlyARentableCueOutsideTheSaleListIsRented) {
  EXPECT_FALSE(RentsInList(Row("cue_73"), CUELIST_SALE)) << "bought, never rented";
  EXPECT_TRUE(RentsInList(Row("cue_73"), CUELIST_RENT));
  EXPECT_TRUE(RentsInList(Row("cue_73"), CUELIST_MINE));
  EXPECT_FALSE(RentsInList(Row("cue_3"), CUELIST_RENT));
}

TEST(ShopRulesBuy, APurchaseTakesTheDiscountedPriceOrNothing) {
  struct Case {
    const char* cue;
    int list;
    double cash, crystal, trophy;
    CueButtonResult result;
    double cash_after, crystal_after, trophy_after;
  };
  using R = CueButtonResult;
  // The coin price of 900 less 5 % is 855, so 855 is just enough and 854.5 is not. The 247
  // crystals are 260 less 5 %, the purchase price of cue_73 and not its rental.
  const Case cases[] = {
      {"cue_3", CUELIST_SALE, 855, 9, 0, R::bought, 0, 9, 0},
      {"cue_3", CUELIST_SALE, 854.5, 9, 0, R::lackCoins, 854.5, 9, 0},
      {"cue_2", CUELIST_SALE, 50, 4, 0, R::bought, 50, 0, 0},
      {"cue_2", CUELIST_SALE, 50, 3.9, 0, R::lackCrystals, 50, 3.9, 0},
      {"cue_31", CUELIST_TROPHY, 50, 9, 20, R::bought, 50, 9, 0},
      {"cue_31", CUELIST_TROPHY, 50, 9, 19, R::lackTrophies, 50, 9, 19},
      {"cue_73", CUELIST_SALE, 50, 247, 0, R::bought, 50, 0, 0},  // bought in the sale list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cue) + " with " + std::to_string(c.cash) + " coins, " +
                 std::to_string(c.crystal) + " crystals, " + std::to_string(c.trophy) +
                 " trophies");
    // A new host for each case, since a bought cue would otherwise be owned in a later case and
    // cost nothing.
    test::TestHost host;
    host.Start();
    Game& g = host.game;
    RecordUserdata& record = g.record_userdata;
    record.data.userinfo.vipexp = kVipLevel1;
    g.currency.m_cash = c.cash;
    g.currency.m_crystal = c.crystal;
    record.data.userinfo.trophy = c.trophy;
    const std::string equipped = record.data.userinfo.cue;
    const int saves = host.storage.saves;
    // Drops what the start of the game reported, so the first event left belongs to the purchase.
    host.analytics.events.clear();

    EXPECT_EQ(BuyCue(g, Row(c.cue), c.list), c.result);
    EXPECT_EQ(g.currency.m_cash, c.cash_after);
    EXPECT_EQ(g.currency.m_crystal, c.crystal_after);
    EXPECT_EQ(record.data.userinfo.trophy, c.trophy_after);

    const bool bought = c.result == R::bought;
    EXPECT_EQ(record.IsUnlockCue(c.cue), bought);
    EXPECT_FALSE(record.IsTrial(c.cue));
    // A refused purchase must leave the equipped cue as it was.
    EXPECT_EQ(record.data.userinfo.cue, bought ? std::string(c.cue) : equipped);
    EXPECT_EQ(record.GetDailyTaskCount("daily_task_buy_cue"), bought ? 1 : 0);
    EXPECT_EQ(host.storage.saves > saves, bought);
    const bool announced =
        !host.analytics.events.empty() && host.analytics.events.front().first == "buy_cue";
    EXPECT_EQ(announced, bought && c.list != CUELIST_TROPHY) << "trophy cues send no event";
    // Missing trophies are the one shortage for which BuyCue itself opens the info page; for coins
    // and crystals the result alone tells the caller.
    EXPECT_EQ(host.Page("info").activations, c.result == R::lackTrophies ? 1 : 0);
  }
}

TEST_F(ShopRules, ARentalIsPaidOnceAndThenOnlyPutsTheCueInUse) {
  Vip(kVipLevel6);
  money().m_crystal = 40;
  const std::string equipped = record().data.userinfo.cue;

  EXPECT_EQ(BuyCue(host.game, Row("cue_73"), CUELIST_RENT), CueButtonResult::rented);
  EXPECT_EQ(money().m_crystal, 5);  // 50 less 30 %
  // The rental goes through the same BuyCue as a purchase; the rent list is what turns it into
  // one.
  EXPECT_TRUE(record().IsTrial("cue_73"));
  EXPECT_EQ(record().GetTrialTime("cue_73"), 7 * 24 * 3600);
  EXPECT_EQ(record().data.trial_curcue, "cue_73");
  // The owned cue keeps its place while the rented one is in use, so there is something to go back
  // to.
  EXPECT_EQ(record().data.userinfo.cue, equipped);
  EXPECT_FALSE(record().IsUnlockCue("cue_73"));
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_buy_cue"), 0);

  // Takes the cue out of use while its rental goes on, the state in which the next call must not
  // charge again.
  record().data.trial_curcue.reset();
  const int saves = host.storage.saves;
  EXPECT_EQ(BuyCue(host.game, Row("cue_73"), CUELIST_MINE), CueButtonResult::usedRented);
  EXPECT_EQ(money().m_crystal, 5);
  EXPECT_EQ(record().data.trial_curcue, "cue_73");
  EXPECT_GT(host.storage.saves, saves);

  // The 5 crystals left do not cover this rental, and the refusal leaves the other rented cue in
  // use.
  EXPECT_EQ(BuyCue(host.game, Row("cue_79"), CUELIST_RENT), CueButtonResult::lackCrystals);
  EXPECT_FALSE(record().IsTrial("cue_79"));
  EXPECT_EQ(record().data.trial_curcue, "cue_73");
  EXPECT_EQ(money().m_crystal, 5);
}

TEST_F(ShopRules, BuyingTheRentedCueInUseEndsTheRentalAndEquipsIt) {
  record().Trial("cue_73", 7);
  record().data.trial_curcue = "cue_73";
  // Without VIP points the full price of 260 is due, and the running rental takes nothing off it.
  money().m_crystal = 260;

  EXPECT_EQ(BuyCue(host.game, Row("cue_73"), CUELIST_SALE), CueButtonResult::bought);
  EXPECT_EQ(money().m_crystal, 0);
  EXPECT_TRUE(record().IsUnlockCue("cue_73"));
  EXPECT_FALSE(record().IsTrial("cue_73"));
  // The rental in use has to be cleared along with the rental itself, or it would still name a cue
  // that is no longer rented.
  EXPECT_FALSE(record().data.trial_curcue.has_value());
  EXPECT_EQ(record().data.userinfo.cue, "cue_73");
  EXPECT_TRUE(host.game.g_poptrialcue) << "the end offer comes and closes itself";
}

TEST_F(ShopRules, AnOwnedCueIsEquippedFreeAndTheRentalWaits) {
  record().UnlockCue("cue_3");
  record().Trial("cue_73", 7);
  record().data.trial_curcue = "cue_73";
  const double cash = money().m_cash;
  const int saves = host.storage.saves;

  EXPECT_EQ(BuyCue(host.game, Row("cue_3"), CUELIST_MINE), CueButtonResult::equipped);
  EXPECT_EQ(money().m_cash, cash);
  EXPECT_EQ(record().data.userinfo.cue, "cue_3");
  // Equipping an owned cue empties the rented cue's place, so just one of the two is in use.
  EXPECT_FALSE(record().data.trial_curcue.has_value());
  EXPECT_TRUE(record().IsTrial("cue_73")) << "still rented, only not in use";
  EXPECT_GT(host.storage.saves, saves);
}

TEST_F(ShopRules, InAMatchThePeerHearsAtOnceAndTheTableTakesTheCueOnTheOwnTurn) {
  GameMgr& mgr = host.game.game_mgr;
  // The level data, the mode and InitGame have to come before the player entries are used below.
  mgr.SetLevelData(*FindLevel(1));
  mgr.SetLevel(MODE_WIFI, 1);
  mgr.InitGame();
  test::FakeCueBall cue_ball;
  host.game.g_player = &cue_ball;
  record().UnlockCue("cue_3");
  record().Trial("cue_73", 7);
  // A reference, so the commands sent later show up in it.
  const auto& sent = host.network.play_commands;

  EquipCue(host.game, Row("cue_3"));
  // A prepared match does not count as running until the game window is open, so equipping stays a
  // local matter here.
  EXPECT_TRUE(sent.empty()) << "no HUD, no match";

  host.game.ui.OpenWindow("game");
  // Entry 0 is the player and entry 1 the peer, so this makes it the peer's turn.
  mgr.m_curPlayerInfo = &mgr.m_playerInfoList[1];
  EquipCue(host.game, Row("cue_3"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kCmdChangeCue);
  EXPECT_EQ(sent[0].number, -1);
  // The command carries the cue's name as text, and the number stays at -1.
  EXPECT_EQ(sent[0].text, "cue_3");
  EXPECT_NE(mgr.m_playerInfoList[0].cueStick, "cue_3") << "from the next turn";

  mgr.m_curPlayerInfo = &mgr.m_playerInfoList[0];
  UseRentedCue(host.game, Row("cue_73"));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].text, "cue_73");
  // On the own turn the player's entry takes the cue in the same call, and a rented cue goes the
  // same way as an owned one.
  EXPECT_EQ(mgr.m_playerInfoList[0].cueStick, "cue_73");
}

}  // namespace
}  // namespace game
