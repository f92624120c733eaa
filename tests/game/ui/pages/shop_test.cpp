// The shop on the real host and game with the virtual clock, driven by real touches: cues bought
// for coins, crystals and trophies, the shortfall road, a rental that runs out while the cue tab
// shows, the coin, crystal and head tabs, and the rules of the tabs and the hint.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/system/manual_clock.h"
#include "engine/ui/widget.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/head_icon_table.h"
#include "game/ui/pages/shop_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The text id a control shows.
std::string TextIdOf(platform::Control& control) {
  return static_cast<engine::ui::Widget&>(control).TextId();
}

// The game as the player's program starts it, with its first pages closed again and the money
// of the test in hand.
struct Shop : test::DriverChecks {
  explicit Shop(const std::string& channel = "desktop")
      : DriverChecks(driver, host), options(test::DrivenOptions("shop-test", 13, channel)) {
    game.Init();
    game.OnLoaded();
    for (const platform::Layer layer : {platform::Layer::kDialog, platform::Layer::kWindow}) {
      for (platform::Page* page : host.Ui().OpenPages(layer)) host.Ui().Close(*page);
    }
  }
  ~Shop() { std::filesystem::remove_all(options.data_folder); }

  void Money(double coins, double crystals, double trophies = 0) {
    game.currency.m_cash = coins;
    game.currency.m_crystal = crystals;
    record().data.userinfo.trophy = trophies;
  }
  void Vip(double points) {
    record().data.userinfo.vipexp = points;
    record().data.bactive_vip = true;
  }
  // The popups that a purchase opens above the shop, which other parts of the game show.
  void CloseAbove() {
    for (const char* popup : {"info_getcue", "getbox", "vipup", "jetonpack", "info"})
      game.ui.Close(popup);
  }
  ShopPage& Page() { return *game.ui.Script<ShopPage>("iapshop"); }

  json Get(const std::string& control) { return Do("get iapshop/" + control); }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  void Tap(const std::string& control) { Run("tap iapshop/" + control); }
  double Coins() { return game.currency.m_cash; }
  double Crystals() { return game.currency.m_crystal; }
  RecordUserdata& record() { return game.record_userdata; }
  engine::ManualClock& Clock() { return dynamic_cast<engine::ManualClock&>(host.Services().clock); }
  // The place from 1 of a cue in the cue list shown.
  int PlaceOf(const std::string& cue) {
    const auto& list = Page().m_cue_data[static_cast<std::size_t>(Page().m_cuetype - 1)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->name == cue) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << cue << " is not in list " << Page().m_cuetype;
    return 1;
  }
  std::string Card(const std::string& control, const std::string& cue) {
    return control + "#" + std::to_string(PlaceOf(cue));
  }
  // A control of a card by the cue's place; hidden controls count too, so this reads the card's
  // own child rather than the Nth shown one.
  platform::Control& CardChild(const std::string& cue, const std::string& name) {
    platform::Control* list = host.Ui().GetPage("iapshop")->Root().FindChild("win_type_shop1");
    platform::Control* card = list->Child(PlaceOf(cue) - 1);
    return *card->FindChild(name);
  }

  // A control of the card at a place from 1 in a tab's list, shown or not.
  platform::Control& TabChild(int tab, int place, const std::string& name) {
    platform::Control* list =
        host.Ui().GetPage("iapshop")->Root().FindChild("win_type_shop" + std::to_string(tab));
    return *list->Child(place - 1)->FindChild(name);
  }
  platform::Control& HeadChild(int place, const std::string& name) {
    return TabChild(SHOP_HEADS, place, name);
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 5};
};

TEST(ShopCues, TheCardButtonBuysForCoinsCrystalsAndTrophiesAndEquipsOnce) {
  Shop s;
  s.Money(5000, 50, 40);
  s.Run("open iapshop 1");
  ASSERT_EQ(s.Page().m_cuetype, CUELIST_SALE);

  s.Tap(s.Card("btn_cue_use_or_buy", "cue_3"));  // 900 coins
  EXPECT_EQ(s.Coins(), 4100);
  EXPECT_TRUE(s.record().IsUnlockCue("cue_3"));
  EXPECT_EQ(s.record().data.userinfo.cue, "cue_3");
  EXPECT_EQ(s.record().GetDailyTaskCount("daily_task_buy_cue"), 1);
  EXPECT_EQ(s.Dialogs().front(), "iapshop");
  EXPECT_EQ(TextIdOf(s.CardChild("cue_3", "iap_text3_1")), "text_curuse");
  EXPECT_TRUE(s.CardChild("cue_3", "iap_text3_1").IsVisible());
  s.CloseAbove();

  // The equipped cue's button equips it again for nothing, however often it is pressed.
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_3"));
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_3"));
  EXPECT_EQ(s.Coins(), 4100);
  EXPECT_EQ(s.record().GetDailyTaskCount("daily_task_buy_cue"), 1);

  s.Tap(s.Card("btn_cue_use_or_buy", "cue_2"));  // 4 crystals
  EXPECT_EQ(s.Crystals(), 46);
  EXPECT_EQ(s.record().data.userinfo.cue, "cue_2");
  EXPECT_EQ(s.CardChild("cue_3", "iap_text3_1").IsVisible(), false)
      << "in the sale list an owned cue shows its state only while equipped";
  s.CloseAbove();

  s.Tap("rbtn_cuetype2");
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_31"));  // 20 trophies
  EXPECT_EQ(s.record().data.userinfo.trophy, 20);
  EXPECT_EQ(s.Coins(), 4100);
  EXPECT_EQ(s.Crystals(), 46);
  EXPECT_EQ(s.record().data.userinfo.cue, "cue_31");
  s.CloseAbove();

  // A purchase redraws the cards; the list is rebuilt only when it is chosen again.
  EXPECT_EQ(s.Page().m_cue_data[CUELIST_TROPHY - 1].front()->name, "cue_31");
  s.Tap("rbtn_cuetype4");
  s.Tap("rbtn_cuetype2");
  EXPECT_NE(s.Page().m_cue_data[CUELIST_TROPHY - 1].front()->name, "cue_31");
  EXPECT_EQ(s.Problems(), Strings{});
}

TEST(ShopCues, TheVipDiscountShowsBothPricesWhereItLowersThem) {
  Shop s;
  s.Money(5000, 50, 40);
  s.Vip(6);  // level 1: 5 % off
  s.Run("open iapshop 1");

  EXPECT_FALSE(s.CardChild("cue_3", "st_cueprice").IsVisible());
  EXPECT_EQ(s.CardChild("cue_3", "st_cueprice1").Text(), "900");
  EXPECT_EQ(s.CardChild("cue_3", "st_cueprice2").Text(), "855");
  EXPECT_TRUE(s.CardChild("cue_3", "icon_iapshop_buycue_vip").IsVisible());
  EXPECT_EQ(s.CardChild("cue_3", "icon_iapshop_buycue_vip").Symbol(), "vip_lv1");
  // 4 crystals less 5 % round up to 4 again: one price, no badge.
  EXPECT_EQ(s.CardChild("cue_2", "st_cueprice").Text(), "4");
  EXPECT_TRUE(s.CardChild("cue_2", "st_cueprice").IsVisible());
  EXPECT_FALSE(s.CardChild("cue_2", "icon_iapshop_buycue_vip").IsVisible());

  s.Tap(s.Card("btn_cue_use_or_buy", "cue_3"));
  EXPECT_EQ(s.Coins(), 5000 - 855);
  s.CloseAbove();
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_2"));
  EXPECT_EQ(s.Crystals(), 46);
  s.CloseAbove();
  s.Tap("rbtn_cuetype2");
  EXPECT_EQ(s.CardChild("cue_31", "st_cueprice").Text(), "20");
  EXPECT_EQ(s.CardChild("cue_31", "s_cuepricetype").Symbol(), "jb_on");
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_31"));
  EXPECT_EQ(s.record().data.userinfo.trophy, 20) << "trophies are never discounted";

  // The rental list shows the rental price as it stands and charges it discounted.
  s.CloseAbove();
  s.Vip(28);  // level 2: 10 % off
  s.Tap("rbtn_cuetype3");
  EXPECT_EQ(s.CardChild("cue_45", "st_cueprice").Text(), "12");
  EXPECT_FALSE(s.CardChild("cue_45", "icon_iapshop_buycue_vip").IsVisible());
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_45"));
  EXPECT_EQ(s.Crystals(), 46 - 11);
  EXPECT_TRUE(s.record().IsTrial("cue_45"));
}

TEST(ShopCues, AShortfallOpensTheRightTabWithTheHintAndLeavesTheOpenerOpen) {
  Shop s;
  s.Money(100, 0, 0);
  s.Run("open mainmenu");
  s.Run("open iapshop 1");

  s.Tap(s.Card("btn_cue_use_or_buy", "cue_3"));
  EXPECT_EQ(s.Page().m_type, SHOP_COINS);
  EXPECT_TRUE(s.Visible("no_cash_tip"));
  EXPECT_TRUE(s.Visible("win_type_shop2"));
  EXPECT_FALSE(s.Visible("win_type_shop1"));
  EXPECT_EQ(s.Windows(), Strings{"mainmenu"});
  const Strings above =
      s.host.Ui().HasPage("jetonpack") ? Strings{"iapshop", "jetonpack"} : Strings{"iapshop"};
  EXPECT_EQ(s.Dialogs(), above);
  EXPECT_EQ(s.Coins(), 100);
  EXPECT_FALSE(s.record().IsUnlockCue("cue_3"));
  s.CloseAbove();

  s.Tap("rbtn_shop1");
  EXPECT_TRUE(s.Visible("no_cash_tip")) << "a tab chosen by hand keeps the hint";
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_2"));
  EXPECT_EQ(s.Page().m_type, SHOP_CRYSTALS);
  EXPECT_TRUE(s.Visible("no_cash_tip"));
  EXPECT_EQ(s.Dialogs(), Strings{"iapshop"}) << "no coin pack for crystals";

  s.Tap("rbtn_shop1");
  s.Tap("rbtn_cuetype2");
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_31"));
  EXPECT_EQ(s.Page().m_type, SHOP_CUES) << "too few trophies only say so";
  EXPECT_EQ(s.Dialogs(), (Strings{"iapshop", "info"}));
  EXPECT_FALSE(s.record().IsUnlockCue("cue_31"));
  s.CloseAbove();

  // A shortcut opens the tab alone and hides the hint; an opening without parameters keeps both.
  s.Run("open iapshop 4");
  EXPECT_FALSE(s.Visible("no_cash_tip"));
  s.game.ui.Close("iapshop");
  s.Run("open iapshop");
  EXPECT_EQ(s.Page().m_type, SHOP_HEADS);
  EXPECT_FALSE(s.Visible("no_cash_tip"));
  s.Tap("btn_close_shop");
  EXPECT_EQ(s.Windows(), Strings{"mainmenu"});
  EXPECT_EQ(s.Dialogs(), Strings{});
}

TEST(ShopCues, ARentalCountsDownAndEndsWhileTheCueTabShows) {
  Shop s;
  s.Money(0, 10);
  s.Run("open iapshop 1");
  s.Tap("rbtn_cuetype3");
  EXPECT_EQ(s.CardChild("cue_34", "dt_cue_time").Text(), " 1" + s.host.Ui().Text("gift_day"));

  s.Tap(s.Card("btn_cue_use_or_buy", "cue_34"));  // one day for 3 crystals
  EXPECT_EQ(s.Crystals(), 7);
  EXPECT_TRUE(s.record().IsTrial("cue_34"));
  EXPECT_EQ(s.record().data.trial_curcue, "cue_34");
  EXPECT_EQ(s.record().data.userinfo.cue, "cue_1") << "the equipped cue waits for the rental's end";
  s.CloseAbove();
  s.Clock().Advance(3600 + 2 * 60 + 5);
  s.Run("wait 0.1");
  // A day less an hour, two minutes and five seconds, and the few frames since.
  EXPECT_TRUE(s.CardChild("cue_34", "dt_cue_time").Text().starts_with(" 22h 57m 5"))
      << s.CardChild("cue_34", "dt_cue_time").Text();
  EXPECT_TRUE(s.CardChild("cue_34", "label_cue_time").IsVisible());
  EXPECT_EQ(TextIdOf(s.CardChild("cue_34", "iap_text3_1")), "text_curuse");

  // Its button in the player's own list charges nothing again; its card offers to keep it.
  s.Tap("rbtn_cuetype4");
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_34"));
  EXPECT_EQ(s.Crystals(), 7);
  s.Tap(s.Card("win_clonecue", "cue_34"));
  if (s.host.Ui().HasPage("endtrial")) {
    EXPECT_EQ(s.Dialogs(), (Strings{"iapshop", "endtrial"}));
  }
  s.game.ui.Close("endtrial");

  s.Clock().Advance(86400);
  s.Run("wait 0.1");
  EXPECT_FALSE(s.record().IsTrial("cue_34"));
  EXPECT_FALSE(s.record().data.trial_curcue.has_value());
  EXPECT_TRUE(s.game.g_poptrialcue);
  EXPECT_EQ(s.game.g_poptrialcuename, "cue_34");
  const auto& mine = s.Page().m_cue_data[CUELIST_MINE - 1];
  EXPECT_EQ(mine.size(), 1U) << "the list was rebuilt";
  EXPECT_EQ(mine.front()->name, "cue_1");
  // The record was saved as the rental ended.
  s.game.record_userdata.data.trial_curcue = "cue_34";
  s.host.Services().storage.Load();
  EXPECT_FALSE(s.record().data.trial_curcue.has_value());
}

TEST(ShopCues, TheOwnListShowsLevelStarsAndTheBattery) {
  Shop s;
  RecordUserdata& record = s.record();
  record.UnlockCue("cue_3");
  record.SetCueLevel("cue_3", 2);
  const double full = s.game.data_cue.GetCueDataByName("cue_3")->energy;
  record.CheckCueData("cue_3").energy = 0.25 * full;
  s.Page().SetCueType(CUELIST_MINE);
  s.Run("open iapshop 1");

  for (int star = 1; star <= 5; ++star) {
    EXPECT_EQ(s.CardChild("cue_3", "icon_shop_cue_star_" + std::to_string(star)).IsVisible(),
              star <= 2)
        << star;
  }
  EXPECT_TRUE(s.CardChild("cue_3", "icon_iapshop_cue_battery").IsVisible());
  EXPECT_EQ(s.CardChild("cue_3", "bar_shop_battery").Symbol(), "gan_line11");
  EXPECT_EQ(TextIdOf(s.CardChild("cue_3", "iap_text3_1")), "text_have");

  // Its card opens the cue's care; its button equips it.
  s.Tap(s.Card("win_clonecue", "cue_3"));
  if (s.host.Ui().HasPage("cueupdate")) {
    EXPECT_EQ(s.Dialogs(), (Strings{"iapshop", "cueupdate"}));
  }
  EXPECT_EQ(record.data.userinfo.cue, "cue_1");
  s.game.ui.Close("cueupdate");
  s.Tap(s.Card("btn_cue_use_or_buy", "cue_3"));
  EXPECT_EQ(record.data.userinfo.cue, "cue_3");
  EXPECT_EQ(TextIdOf(s.CardChild("cue_1", "iap_text3_1")), "text_have");
  EXPECT_EQ(TextIdOf(s.CardChild("cue_3", "iap_text3_1")), "text_curuse");
}

TEST(ShopOffers, CoinRowsSellProductsAndTradeCrystalsOnTheSpot) {
  Shop s;
  s.Money(0, 15);
  s.Run("open iapshop 2");
  EXPECT_EQ(s.Symbol("s_coin_icon#1"), "cm_lv1");
  EXPECT_EQ(s.Text("st_count_coin#1"), "10000");
  EXPECT_EQ(s.Symbol("st_price_coin#1"), "PRICE_USD_0_99");
  EXPECT_EQ(s.Text("dt_coins_vp#1"), "+6");
  EXPECT_EQ(s.Text("st_count_coin#7"), "7500");
  EXPECT_EQ(s.Text("st_price_coin#7"), "10");

  // A product goes through the store: declined, it grants nothing; taken, its coins.
  s.Tap("win_clonecash#1");
  s.Run("decline");
  EXPECT_EQ(s.Coins(), 0);
  s.Tap("win_clonecash#1");
  s.Run("accept");
  EXPECT_EQ(s.Coins(), 10000);
  s.CloseAbove();

  s.Tap("win_clonecash#7");
  EXPECT_EQ(s.Crystals(), 5);
  EXPECT_EQ(s.Coins(), 17500);
  EXPECT_EQ(s.Dialogs(), (Strings{"iapshop", "getbox"}));
  s.CloseAbove();
  s.Tap("win_clonecash#7");
  EXPECT_EQ(s.Crystals(), 5);
  EXPECT_EQ(s.Coins(), 17500);
  EXPECT_EQ(s.Page().m_type, SHOP_CRYSTALS);
  EXPECT_FALSE(s.Visible("no_cash_tip")) << "the exchange's shortfall shows no hint";
  EXPECT_EQ(s.Symbol("s_crystal_icon#6"), "cp_lv6");
  EXPECT_EQ(s.Problems(), Strings{});
}

TEST(ShopOffers, TheReviewBuildHidesTheVipPointsAndItsProfileButtonShowsTheHeads) {
  Shop s("android_check");
  s.Run("open iapshop 3");
  EXPECT_FALSE(s.TabChild(SHOP_CRYSTALS, 1, "jjbg_6").IsVisible());
  s.Tap("rbtn_shop2");
  EXPECT_FALSE(s.TabChild(SHOP_COINS, 1, "jjbg_5").IsVisible());
  EXPECT_EQ(s.TabChild(SHOP_COINS, 1, "dt_coins_vp").Text(), "+6");
  s.Tap("btn_userinfo_shop");
  EXPECT_EQ(s.Page().m_type, SHOP_HEADS);
  EXPECT_EQ(s.Dialogs(), Strings{"iapshop"});
}

TEST(ShopOffers, HeadsAreBoughtAndChosenTheOwnedOnesFirst) {
  Shop s;
  s.Money(1000, 0);
  s.Run("open iapshop 4");
  // Heads 9 and 10 are every player's: the later of them in the table first.
  EXPECT_EQ(s.Symbol("headicon_1#1"), "icon_w");
  EXPECT_EQ(s.Symbol("headicon_1#2"), "icon_m");
  EXPECT_EQ(s.Symbol("headicon_1#3"), "tou9");
  EXPECT_EQ(TextIdOf(s.HeadChild(2, "head_price")), "text_curuse") << "head 9 is in use";
  EXPECT_TRUE(s.HeadChild(2, "win_chooese").IsVisible());
  EXPECT_EQ(TextIdOf(s.HeadChild(1, "head_price")), "text_have");
  EXPECT_FALSE(s.HeadChild(1, "head_price_1").IsVisible());
  EXPECT_EQ(s.HeadChild(3, "head_price_1").Text(), "500");
  EXPECT_EQ(s.HeadChild(3, "head_price_2").Text(), "500") << "both prices without a discount";

  s.Tap("win_headicon#3");  // head 11 for 500 coins
  EXPECT_EQ(s.Coins(), 500);
  EXPECT_EQ(s.record().data.userinfo.head, 11);
  EXPECT_TRUE(s.record().IsUnlockHead(11));
  EXPECT_EQ(s.Symbol("headpic_shop"), "tou9");
  EXPECT_EQ(s.Symbol("headicon_1#3"), "tou9") << "the card keeps its place until drawn again";
  EXPECT_EQ(TextIdOf(s.HeadChild(3, "head_price")), "text_curuse");
  EXPECT_EQ(TextIdOf(s.HeadChild(2, "head_price")), "text_have");
  EXPECT_FALSE(s.HeadChild(2, "win_chooese").IsVisible());

  s.Tap("win_headicon#1");
  EXPECT_EQ(s.Coins(), 500) << "an owned head is chosen for nothing";
  EXPECT_EQ(s.record().data.userinfo.head, 10);

  s.Vip(28);  // level 2: 10 % off; the page draws its prices again
  s.Run("wait 0.1");
  EXPECT_EQ(s.Symbol("headicon_1#1"), "tou9") << "the owned heads lead, the newest first";
  EXPECT_EQ(s.Symbol("headicon_1#4"), "tou10");
  EXPECT_EQ(s.HeadChild(4, "head_price_1").Text(), "500");
  EXPECT_EQ(s.HeadChild(4, "head_price_2").Text(), "450");
  s.Tap("win_headicon#4");  // head 12
  EXPECT_EQ(s.Coins(), 50);
  s.Tap("win_headicon#7");  // head 19 for 5 crystals, with none held
  EXPECT_EQ(s.Page().m_type, SHOP_CRYSTALS);
  EXPECT_TRUE(s.Visible("no_cash_tip"));
  EXPECT_EQ(s.record().data.userinfo.head, 12);
  EXPECT_FALSE(s.record().IsUnlockHead(19));

  // The dragon the shop never lists shows once owned.
  const auto listed = [&s](int head) {
    for (const HeadIconRow* row : s.Page().m_headdata) {
      if (row->index == head) return true;
    }
    return false;
  };
  s.Tap("rbtn_shop4");
  EXPECT_FALSE(listed(21));
  s.record().UnlockHead(21);
  s.Tap("rbtn_shop1");
  s.Tap("rbtn_shop4");
  EXPECT_TRUE(listed(21));
  EXPECT_EQ(s.Problems(), Strings{});
}

}  // namespace
}  // namespace game
