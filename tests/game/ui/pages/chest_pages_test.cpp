// The chest purchase, the chest opening and the item bag on the real host and game with the
// virtual clock, driven by real touches, with stand-ins for the pages of other parts that they
// open or redraw.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/cue_table.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// A page of another part: it keeps its open parameters, and as the mini-games page it counts the
// redraws of its chest tab.
class StandInPage final : public platform::PageScript, public ChestCounts {
 public:
  // Keeps a pair for each call, in order, so a test can check how many times the page was opened
  // as well as with what.
  void SetType(const platform::Value& first, const platform::Value& second) override {
    parameters.emplace_back(first, second);
  }
  // The back key gets 1 as its answer and any other key gets 0.
  int EventKeyUp(int key) override { return key == platform::kKeyBack ? 1 : 0; }
  // The purchase dialog reaches this through ChestCounts when it closes. Purchases made while it
  // stays open leave the count alone.
  void UpdateType3() override { ++chest_tab_redraws; }
  std::vector<std::pair<platform::Value, platform::Value>> parameters;
  int chest_tab_redraws = 0;
};

// Pages the chest code opens or redraws. StandIn works for these names only, because its cast
// needs the script behind the page to be a StandInPage.
constexpr const char* kOtherPages[] = {"iapshop", "minigames", "info_getcue"};

struct Chests : test::DriverChecks {
  // The base class is constructed before the members, so at this point driver and host are bare
  // references that it must not use yet.
  Chests() : DriverChecks(driver, host), options(test::DrivenOptions("chests-test", 5)) {
    game.Init();
    game.OnLoaded();
    // Tests compare the whole dialog list, so each one has to start with nothing open.
    game.ui.CloseAll();
    for (const char* name : kOtherPages) host.Ui().AddPage(name, std::make_unique<StandInPage>());
    game.record_userdata.data.bTutorial = true;
  }
  // This body runs before the members are destroyed, so options can still be read here. Stored has
  // nothing to read after this.
  ~Chests() { std::filesystem::remove_all(options.data_folder); }

  StandInPage& StandIn(std::string_view name) {
    // A cast to a reference throws std::bad_cast if another script stands behind the name, so a
    // wrong set-up ends the test at once.
    return dynamic_cast<StandInPage&>(host.Ui().GetPage(name)->Script());
  }
  UserData& Data() { return game.record_userdata.data; }
  // The record as it was last written to the data folder.
  json Stored() {
    std::ifstream in(options.data_folder / "record_userdata.json");
    // With no save yet the result is an empty object, whose missing keys read as null. A check on
    // a value that was never saved therefore fails as a plain mismatch.
    return in ? json::parse(in) : json::object();
  }
  // The conversion to bool throws when the answer has no such field. For a control that may not
  // exist, such as a removed row, the tests ask for "ok" instead.
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }

  void OpenBuyChest(int level) {
    // The level travels as a number parameter of the dialog and is passed as a double.
    game.ui.OpenDialog("buychest", static_cast<double>(level));
    // Taps go to what is on the screen, so the dialog must be up before a test touches it.
    Run("until buychest 2");
  }
  // Hands a chest over as the chest tab and the star chests do, then opens the reveal.
  void OpenChest(const ChestContents& content) {
    // An ASSERT leaves only the function it stands in, so this helper must return void, and the
    // calling test carries on after a failure here.
    ASSERT_NE(game.ui.Script<ChestOpening>("chestopen"), nullptr);
    // The content goes in before the page opens, so the reveal never starts with the chest of an
    // earlier opening. When this helper returns, the contents are already credited and saved.
    game.ui.Script<ChestOpening>("chestopen")->SetContent(content);
    game.ui.OpenDialog("chestopen");
  }
  // The bag as the top bar's shortcut opens it, from the mode hub that holds the bar.
  void OpenBag() {
    game.ui.OpenWindow("gamemodel");
    Run("until gamemodel 2");
    Run("tap gamemodel/btn_inventory");
    Run("until inventory 2");
  }

  // The order of these members matters. Each one is built from those above it: the host from the
  // options, the services from the host, the game from the services and the driver from host and
  // game. They are destroyed in reverse, so none outlives what it refers to.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 7};
};

TEST(BuyChest, ThreeChestsArePaidOnceAndAShortfallLeadsToTheCrystalShop) {
  Chests chests;
  // Exactly the price of three chests, to show that an equal balance is enough. Three cost 70
  // here, where three single ones at 25 would cost 75.
  chests.game.currency.m_crystal = 70;
  chests.OpenBuyChest(2);
  EXPECT_EQ(chests.Symbol("buychest/icon_chesttype"), "box_lv2");
  EXPECT_EQ(chests.Text("buychest/st_buyone"), "25");
  EXPECT_EQ(chests.Text("buychest/st_buythree"), "70");

  chests.Run("tap buychest/btn_buychest3");
  EXPECT_EQ(chests.game.currency.m_crystal, 0);
  EXPECT_EQ(chests.Data().chest["chest2"], 3);
  EXPECT_EQ(chests.Stored()["data"]["chest"]["chest2"], 3) << "saved at once";
  EXPECT_EQ(chests.Stored()["crystal"], 0);
  EXPECT_EQ(chests.Text("buychest/st_buychest_held"), "3");
  EXPECT_EQ(chests.Dialogs(), Strings{"buychest"}) << "it stays open for another purchase";
  EXPECT_TRUE(chests.StandIn("iapshop").parameters.empty());

  // One crystal short. The balance is changed in memory only while the file still holds 0, so a
  // save by the refused purchase would show up below as 69.
  chests.game.currency.m_crystal = 69;
  // Keeps this tap apart from the one before, since two quick taps on the button count as one.
  chests.Run("wait 0.5");
  chests.Run("tap buychest/btn_buychest3");
  EXPECT_EQ(chests.game.currency.m_crystal, 69);
  EXPECT_EQ(chests.Data().chest["chest2"], 3);
  EXPECT_EQ(chests.Stored()["crystal"], 0) << "nothing saved";
  EXPECT_EQ(chests.Dialogs(), (Strings{"buychest", "iapshop"})) << "above the purchase";
  ASSERT_EQ(chests.StandIn("iapshop").parameters.size(), 1u);
  // Tab 3 is the one for crystals, the money that is missing here.
  EXPECT_EQ(platform::AsNumber(chests.StandIn("iapshop").parameters[0].first), 3);
  EXPECT_EQ(chests.StandIn("iapshop").parameters[0].second, platform::Value{true});
}

TEST(BuyChest, EachTapBuysOnceADoubleTapOnceAndClosingRedrawsTheChestTab) {
  Chests chests;
  // A level 1 chest costs 10, so the balance goes from 35 to 25 and 15 with two separate taps, and
  // to 5 with the double tap.
  chests.game.currency.m_crystal = 35;
  chests.OpenBuyChest(1);
  chests.Run("tap buychest/btn_buychest1");
  chests.Run("wait 0.5");
  chests.Run("tap buychest/btn_buychest1");
  chests.Run("wait 0.5");
  EXPECT_EQ(chests.game.currency.m_crystal, 15);
  EXPECT_EQ(chests.Data().chest["chest1"], 2);
  // Only one more chest can be paid from 15. If the second touch counted, it would be a shortfall
  // and open the crystal shop.
  chests.DoubleTap("buychest/btn_buychest1");
  EXPECT_EQ(chests.game.currency.m_crystal, 5) << "a double tap pays once";
  EXPECT_EQ(chests.Data().chest["chest1"], 3);

  // Both ways out are tried, the back key here and the close button below. The redraw count goes
  // to 1 and then 2, so three purchases added nothing to it.
  chests.Run("key 27");
  EXPECT_EQ(chests.Dialogs(), Strings{});
  EXPECT_EQ(chests.StandIn("minigames").chest_tab_redraws, 1);
  chests.OpenBuyChest(3);
  chests.Run("tap buychest/btn_close_buychest");
  EXPECT_EQ(chests.Dialogs(), Strings{});
  EXPECT_EQ(chests.StandIn("minigames").chest_tab_redraws, 2);
}

TEST(ChestOpen, AChipThatCompletesACueOwnsItAndSavesBeforeTheReveal) {
  Chests chests;
  const CueRow& cue = *FindCue("cue_42");
  // With at least two fragments needed, the count set below is 1 or more and the cue is really
  // started but not complete.
  ASSERT_GT(cue.frag, 1);
  // One fragment short, so the single one in the chest is what completes the cue.
  chests.Data().cue_chips["cue_42"] = cue.frag - 1;
  const double coins = chests.game.currency.m_cash;
  ChestContents content;
  content.coins = 12000;
  content.item = ChestContents::Piece{"item_upgrade_3", 2};
  content.chip = ChestContents::Piece{"cue_42", 1};
  // The rank picks the chest's pictures: 2 gives box_lv2 and openbox_lv2.
  content.rank = 2;
  chests.OpenChest(content);

  // No time has been run since the opening, so what is checked from here to the next wait was done
  // by the opening itself and not by the animation.
  EXPECT_TRUE(chests.game.record_userdata.IsUnlockCue("cue_42"));
  // The list runs from the bottom up: the announcement of the new cue waits underneath and the
  // reveal covers it.
  EXPECT_EQ(chests.Dialogs(), (Strings{"info_getcue", "chestopen"}));
  const json stored = chests.Stored();
  EXPECT_EQ(stored["cash"], coins + 12000);
  EXPECT_EQ(stored["data"]["itemData"]["item_upgrade_3"], 2);
  // Completing the cue does not use up the fragments. The count stays at the full number beside
  // the ownership flag.
  EXPECT_EQ(stored["data"]["cue_chips"]["cue_42"], cue.frag);
  EXPECT_EQ(stored["data"]["cue"]["cue_42"], true);
  // A cue completed from fragments counts towards this daily task too.
  EXPECT_EQ(chests.Data().dailyTask["daily_task_buy_cue"], 1);

  // Early in the animation the chest is already dressed for its rank, but the rewards are still
  // hidden.
  chests.Run("wait 0.1");
  EXPECT_EQ(chests.Symbol("chestopen/icon_chestopen_closed"), "box_lv2");
  EXPECT_EQ(chests.Symbol("chestopen/icon_chestopen_open"), "openbox_lv2");
  EXPECT_FALSE(chests.Visible("chestopen/win_reward_chip"));
  chests.Run("wait 2");
  EXPECT_TRUE(chests.Visible("chestopen/win_reward_chip"));
  // The 1 before the slash is not the number held: the record has cue.frag fragments by now, which
  // is more than 1.
  EXPECT_EQ(chests.Text("chestopen/dt_chestopen_chip_name"),
            chests.host.Ui().Text(cue.ui_name) + "(1/" + std::to_string(cue.frag) + ")");
  EXPECT_EQ(chests.Text("chestopen/dt_chestopen_chip_count"), "x1");
  EXPECT_EQ(chests.Symbol("chestopen/win_reward_item"), "wood_lv3");
  EXPECT_EQ(chests.Symbol("chestopen/dt_chestopen_item_name"), "name_item_upgrade_3");
  EXPECT_EQ(chests.Text("chestopen/dt_chestopen_item_count"), "x2");
  // The coins were credited at the opening. Paying them again when they appear would give 24000
  // here.
  EXPECT_EQ(chests.game.currency.m_cash, coins + 12000) << "the reveal grants nothing more";
}

TEST(ChestOpen, TheQuitButtonComesOnlyOnceTheCoinsHaveLanded) {
  Chests chests;
  // A star chest: coins and a wood, never a fragment.
  const ChestContents content = chests.game.record_userdata.GetChestInfo("chest_daily_1");
  // Without coins the flight could not be seen, and a fragment would contradict the check for a
  // hidden chip below, so both are settled first.
  ASSERT_GT(content.coins, 0);
  ASSERT_FALSE(content.chip);
  const double coins = chests.game.currency.m_cash;
  chests.OpenChest(content);
  // The whole amount is there before any time passes. The flight of the coins only shows it.
  EXPECT_EQ(chests.game.currency.m_cash, coins + content.coins);

  double waited = 0;
  bool coins_seen = false;
  // Looks every tenth of a virtual second. The loop ends when the button shows or after about 6
  // seconds, so a button that never comes fails the upper limit below and does not hang the test.
  while (!chests.Visible("chestopen/btn_chestopen_quit") && waited < 6) {
    // Once true it stays true, so it is enough that the coins are visible at one of the looks
    // before the button.
    coins_seen = coins_seen || chests.Visible("chestopen/win_reward_coin");
    chests.Run("wait 0.1");
    waited += 0.1;
  }
  EXPECT_TRUE(coins_seen) << "the coins fly in before the button shows";
  EXPECT_GT(waited, 2.5);
  EXPECT_LT(waited, 6);
  // The cast to an integer is needed because std::to_string writes a double with six decimals,
  // such as 5000.000000.
  EXPECT_EQ(chests.Text("chestopen/dt_chestopen_coin_count"),
            "x" + std::to_string(static_cast<long long>(content.coins)));
  EXPECT_FALSE(chests.Visible("chestopen/win_reward_chip"));
  // Reads the item without asking whether there is one, so this star chest must hold a wood.
  EXPECT_EQ(chests.Text("chestopen/dt_chestopen_item_count"),
            "x" + std::to_string(static_cast<long long>(content.item->count)));

  chests.Run("tap chestopen/btn_chestopen_quit");
  EXPECT_EQ(chests.Dialogs(), Strings{});
  EXPECT_EQ(chests.game.currency.m_cash, coins + content.coins);
}

TEST(ChestOpen, TheBackKeyClosesAtOnceAndTheNextOpeningStartsOver) {
  Chests chests;
  ChestContents content;
  content.coins = 5000;
  content.rank = 3;
  chests.OpenChest(content);
  // Half a second is well before the quit button comes, so the back key cuts a reveal that is
  // still running.
  chests.Run("wait 0.5");
  chests.Run("key 27");
  EXPECT_EQ(chests.Dialogs(), Strings{});

  content.coins = 7000;
  // Taken after the first chest was paid, so that only the 7000 of the second one counts in the
  // last check.
  const double coins = chests.game.currency.m_cash;
  chests.OpenChest(content);
  // The button has to come between 2.2 and 3.7 seconds after this opening. Time left over from the
  // interrupted reveal would bring it forward.
  chests.Run("wait 2.2");
  EXPECT_FALSE(chests.Visible("chestopen/btn_chestopen_quit"));
  chests.Run("wait 1.5");
  EXPECT_TRUE(chests.Visible("chestopen/btn_chestopen_quit"));
  EXPECT_EQ(chests.Text("chestopen/dt_chestopen_coin_count"), "x7000");
  // This chest holds coins alone, so the place for an item stays hidden.
  EXPECT_FALSE(chests.Visible("chestopen/win_reward_item"));
  EXPECT_EQ(chests.game.currency.m_cash, coins + 7000);
}

TEST(ItemBag, SalesPayOnceATapAndTheLastOneRemovesItsRow) {
  Chests chests;
  // Set before the bag opens, which builds its rows from these counts. They become row 1 and row
  // 2, and the entry with a count of 0 gets no row.
  chests.Data().itemData = {{"item_upgrade_1", 1}, {"item_upgrade_3", 2}, {"item_vipup", 0}};
  const double coins = chests.game.currency.m_cash;
  chests.OpenBag();
  EXPECT_FALSE(chests.Visible("inventory/btn_shop")) << "the bar's lower strip gives way";
  EXPECT_EQ(chests.Symbol("inventory/icon_inventory_item#1"), "wood_lv1");
  EXPECT_EQ(chests.Text("inventory/dt_inventory_item_count#2"), "x2");
  EXPECT_FALSE(chests.Get("inventory/item_inventory#3")["ok"]) << "nothing held, no row";
  EXPECT_EQ(chests.Symbol("inventory/item_kit_force_info_1"), "name_item_upgrade_1");
  EXPECT_EQ(chests.Text("inventory/dt_inventory_price"), "100");

  chests.Run("tap inventory/item_inventory#2");
  EXPECT_EQ(chests.Symbol("inventory/dt_inventory_cur_item_info"), "info_item_upgrade_3");
  EXPECT_TRUE(chests.Visible("inventory/icon_inventory_selected#1"));
  chests.Run("tap inventory/btn_iventory_sell");
  // One item_upgrade_3 sells for 500. Later sales add 100 for the item_upgrade_1 and 500 for the
  // other item_upgrade_3, which makes 1100 in all.
  EXPECT_EQ(chests.game.currency.m_cash, coins + 500);
  EXPECT_EQ(chests.Text("inventory/dt_inventory_item_count#2"), "x1");
  EXPECT_EQ(chests.Text("inventory/dt_inventory_price"), "100") << "row 1 chosen again";

  chests.Run("wait 0.5");
  // Row 1 holds a single item_upgrade_1. If the second touch counted, it would sell the item that
  // moves up into its place, and the gain would be 1100 and not 600.
  chests.DoubleTap("inventory/btn_iventory_sell");
  EXPECT_EQ(chests.game.currency.m_cash, coins + 600) << "a double tap sells one";
  // The record keeps the entry with a count of 0. Only the row disappears.
  EXPECT_EQ(chests.Data().itemData["item_upgrade_1"], 0);
  EXPECT_EQ(chests.Stored()["data"]["itemData"]["item_upgrade_1"], 0);
  EXPECT_EQ(chests.Stored()["cash"], coins + 600);
  EXPECT_FALSE(chests.Get("inventory/item_inventory#2")["ok"]) << "the sold-out row is gone";
  // The remaining item has moved up to row 1 and is chosen, as its price below shows.
  EXPECT_EQ(chests.Symbol("inventory/icon_inventory_item#1"), "wood_lv3");
  EXPECT_EQ(chests.Text("inventory/dt_inventory_price"), "500");

  chests.Run("tap inventory/btn_iventory_sell");
  // Without this pause the refusal below could be put down to the guard against double taps.
  chests.Run("wait 0.5");
  // The driver is asked directly, since here a refused tap is the expected answer.
  EXPECT_FALSE(chests.driver.Run("tap inventory/btn_iventory_sell")["ok"])
      << "the last one is sold: the next tap finds no button";
  EXPECT_EQ(chests.game.currency.m_cash, coins + 1100);
  EXPECT_EQ(chests.Data().itemData["item_upgrade_3"], 0);
  EXPECT_TRUE(chests.Visible("inventory/st_inventory_empty"));
  EXPECT_FALSE(chests.Visible("inventory/panel_inventory_cur_item"));

  chests.Run("tap inventory/btn_return");
  EXPECT_EQ(chests.Dialogs(), Strings{});
  EXPECT_TRUE(chests.Visible("gamemodel/btn_shop")) << "the bar is back, whole, in the hub";
}

TEST(ItemBag, AnEmptyBagSaysSoAndShowsNoItem) {
  Chests chests;
  // The record of a new game holds no items, so the bag opens empty without any preparation.
  chests.OpenBag();
  EXPECT_TRUE(chests.Visible("inventory/st_inventory_empty"));
  EXPECT_FALSE(chests.Visible("inventory/panel_inventory_cur_item"));
  EXPECT_EQ(chests.Problems(), Strings{});
}

}  // namespace
}  // namespace game
