// A player's road through the chests, end to end on the real host and game with the virtual
// clock, by real touches only: crystals found short and bought in the shop, three chests bought,
// one opened and its reveal watched, and a wood sold from the bag. The record tells what each
// step cost and gave, and a restart finds it all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/scripts/tables/economy_tables.h"
#include "game/scripts/tables/item_table.h"
#include "support/driven_options.h"
#include "support/road_session.h"

namespace apps {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// One run of the program on a data folder: started as the window starts it.
struct Session : test::RoadSession {
  Session(const std::filesystem::path& folder, const std::string& language)
      : RoadSession(test::DrivenOptionsIn(folder, 21, "desktop", language)) {}

  double Crystals() { return driver.Run("record")["crystal"].get<double>(); }
  double Coins() { return driver.Run("record")["cash"].get<double>(); }
  double Chests(int level) {
    return game.record_userdata.GetChestCount("chest" + std::to_string(level));
  }
  double Items(const std::string& name) { return game.record_userdata.GetItemCount(name); }
};

// "x" and a whole number, as the reveal's labels show a count.
double Counted(const std::string& text) {
  EXPECT_TRUE(text.starts_with("x")) << text;
  return text.starts_with("x") ? std::stod(text.substr(1)) : -1;
}

class ChestRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ChestRoad, CrystalsFromTheShopBuyThreeChestsOneOpensAndAWoodIsSold) {
  const std::string language = GetParam();
  const test::FreshFolder folder("chest-road");
  double coins = 0, crystals = 0, wood_count = 0;
  std::string wood;
  {
    Session run(folder, language);
    run.game.currency.m_crystal = 60;  // ten short of three silver chests
    run.FinishTheTutorial();
    run.ToTheHub();
    const double coins_at_start = run.Coins();
    ASSERT_EQ(run.Chests(2), 0);

    run.Do("tap gamemodel/btn_model_minigame");
    run.Do("until minigames 10");
    run.Do("tap minigames/rbtn_spin3");
    run.Do("wait 0.5");
    EXPECT_EQ(run.Text("minigames/st_chestcount2"), "0");

    // With none held, the silver chest's button leads to its purchase.
    run.Do("tap minigames/btn_openbox2");
    run.Do("until buychest 3");
    EXPECT_EQ(run.Text("buychest/st_buyone"), "25");
    EXPECT_EQ(run.Text("buychest/st_buythree"), "70");
    run.Do("tap buychest/btn_buychest3");
    run.Do("until iapshop 3");
    EXPECT_EQ(run.Dialogs(), (Strings{"buychest", "iapshop"}))
        << "the shop comes above the purchase, which waits beneath";
    EXPECT_EQ(run.Crystals(), 60) << "nothing is taken for a purchase not made";
    EXPECT_EQ(run.Chests(2), 0);

    // The first crystal pack: declined at the device's sheet, then taken.
    const game::IapOffer& pack = game::PriceRow(run.game.channel.m_iap_index).iap_crystal[0];
    run.Do("tap iapshop/win_crystal#1");
    run.Do("decline");
    run.Do("wait 0.5");
    EXPECT_EQ(run.Crystals(), 60) << "a declined purchase grants nothing";
    run.Do("tap iapshop/win_crystal#1");
    run.Do("accept");
    run.Do("wait 0.5");
    EXPECT_EQ(run.Crystals(), 60 + pack.count);
    while (run.Dialogs().back() != "iapshop") {
      run.Do("key 27");  // the gain popup
      run.Do("wait 0.5");
    }
    run.Do("tap iapshop/btn_close_shop");
    run.Do("wait 0.6");
    EXPECT_EQ(run.Dialogs(), Strings{"buychest"}) << "back to the purchase";

    // Three chests at once for 70 crystals; the hurried second touch buys nothing more.
    run.DoubleTap("buychest/btn_buychest3");
    EXPECT_EQ(run.Crystals(), 60 + pack.count - 70);
    EXPECT_EQ(run.Chests(2), 3);
    EXPECT_EQ(run.Text("buychest/st_buychest_held"), "3");
    run.Do("tap buychest/btn_close_buychest");
    run.Do("wait 0.6");
    EXPECT_EQ(run.Dialogs(), Strings{});
    EXPECT_EQ(run.Text("minigames/st_chestcount2"), "3");

    // One opens; its content is the player's at once, and the reveal shows exactly that.
    const double coins_before = run.Coins();
    const double woods_before[] = {run.Items("item_upgrade_2"), run.Items("item_upgrade_3")};
    run.DoubleTap("minigames/btn_openbox2");
    EXPECT_EQ(run.Dialogs(), Strings{"chestopen"});
    EXPECT_EQ(run.Chests(2), 2) << "a double tap opens one chest";
    const double won = run.Coins() - coins_before;
    EXPECT_GE(won, 10000);
    EXPECT_LE(won, 50000);
    const double woods_won[] = {run.Items("item_upgrade_2") - woods_before[0],
                                run.Items("item_upgrade_3") - woods_before[1]};
    EXPECT_TRUE((woods_won[0] == 3 && woods_won[1] == 0) ||
                (woods_won[0] == 0 && woods_won[1] == 2))
        << woods_won[0] << " oak, " << woods_won[1] << " mahogany";
    wood = woods_won[0] > 0 ? "item_upgrade_2" : "item_upgrade_3";

    EXPECT_FALSE(run.Shown("chestopen/btn_chestopen_quit"));
    for (int step = 0; step < 60 && !run.Shown("chestopen/btn_chestopen_quit"); ++step)
      run.Do("wait 0.1");
    ASSERT_TRUE(run.Shown("chestopen/btn_chestopen_quit")) << "the button comes after the coins";
    EXPECT_EQ(Counted(run.Text("chestopen/dt_chestopen_coin_count")), won);
    EXPECT_EQ(run.Get("chestopen/dt_chestopen_item_name")["symbol"], "name_" + wood);
    EXPECT_EQ(Counted(run.Text("chestopen/dt_chestopen_item_count")), woods_won[0] + woods_won[1]);
    EXPECT_EQ(run.Coins(), coins_before + won) << "watching the reveal grants nothing more";
    run.DoubleTap("chestopen/btn_chestopen_quit");
    EXPECT_EQ(run.Dialogs(), Strings{});
    EXPECT_EQ(run.Chests(2), 2) << "the second touch opens no other chest";
    EXPECT_EQ(run.Text("minigames/st_chestcount2"), "2");

    // The bag, from the hub's top bar: one of the woods goes back for its price.
    run.Do("tap minigames/btn_return");
    run.Do("until gamemodel 10");
    run.Do("tap gamemodel/btn_inventory");
    run.Do("until inventory 5");
    const game::ItemRow& sold = *game::FindItem(wood);
    int row = 0;
    for (int n = 1; n <= 8 && row == 0; ++n) {
      const json icon = run.Get("inventory/icon_inventory_item#" + std::to_string(n));
      if (icon["ok"] && icon["symbol"] == sold.icon) row = n;
    }
    ASSERT_GT(row, 0) << "the won wood has its row";
    const double held = run.Items(wood);
    const double coins_before_sale = run.Coins();
    run.Do("tap inventory/item_inventory#" + std::to_string(row));
    EXPECT_EQ(run.Text("inventory/dt_inventory_price"),
              std::to_string(static_cast<int>(sold.price_coin_sell)));
    run.DoubleTap("inventory/btn_iventory_sell");
    EXPECT_EQ(run.Coins(), coins_before_sale + sold.price_coin_sell) << "a double tap sells one";
    EXPECT_EQ(run.Items(wood), held - 1);
    run.Do("tap inventory/btn_return");
    run.Do("wait 0.6");
    EXPECT_EQ(run.Windows(), Strings{"gamemodel"});
    EXPECT_EQ(run.Dialogs(), Strings{});

    coins = run.Coins();
    EXPECT_EQ(coins, coins_at_start + won + sold.price_coin_sell);
    crystals = run.Crystals();
    wood_count = run.Items(wood);
    EXPECT_EQ(run.Problems(), Strings{});
  }
  // Every step was saved as it happened.
  Session again(folder, language);
  EXPECT_EQ(again.Coins(), coins);
  EXPECT_EQ(again.Crystals(), crystals);
  EXPECT_EQ(again.Chests(2), 2);
  EXPECT_EQ(again.Items(wood), wood_count);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChestRoad, ::testing::Values("en", "chs"));

}  // namespace
}  // namespace apps
