// The shop's roads, end to end on the real host and game with the virtual clock, by real touches:
// cues bought for each currency, the shortfall road there and back, a rental run out and its end
// offer, the coin, crystal and head tabs, the store's sheet and the free video answered both ways,
// and the monkey let loose on every channel. Each road ends with the balances the shop's prices
// and the VIP discount give.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/scripts/tables/head_icon_table.h"
#include "game/ui/pages/shop_page.h"
#include "support/driven_options.h"
#include "support/road_session.h"

namespace apps {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;
using game::RecordUserdata;
using game::ShopPage;

constexpr double kDay = 24 * 3600;

// One run of the program on a data folder: started as the window starts it.
struct Session : test::RoadSession {
  Session(const std::filesystem::path& folder, const std::string& language,
          const std::string& channel = "desktop", platform::TimeRecord now = test::kMorning)
      : RoadSession(test::DrivenOptionsIn(folder, 34, channel, language, now)) {}

  bool SheetOpen() { return driver.Run("pages").contains("sheet"); }

  double Coins() { return game.currency.m_cash; }
  double Crystals() { return game.currency.m_crystal; }
  double Trophies() { return record().data.userinfo.trophy; }
  RecordUserdata& record() { return game.record_userdata; }
  ShopPage& Shop() { return *game.ui.Script<ShopPage>("iapshop"); }

  // The place from 1 of a cue in the cue list the shop shows.
  int PlaceOf(const std::string& cue) {
    const auto& list = Shop().m_cue_data[static_cast<std::size_t>(Shop().m_cuetype - 1)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i]->name == cue) return static_cast<int>(i) + 1;
    }
    ADD_FAILURE() << cue << " is not in cue list " << Shop().m_cuetype;
    return 1;
  }
  // A control of a cue's card, as the driver names it: every card of the list shown is shown.
  std::string Card(const std::string& control, const std::string& cue) {
    return "iapshop/" + control + "#" + std::to_string(PlaceOf(cue));
  }
  // A control of a cue's card, shown or not.
  platform::Control& CardChild(const std::string& cue, const std::string& name) {
    platform::Control* list = host.Ui().GetPage("iapshop")->Root().FindChild("win_type_shop1");
    return *list->Child(PlaceOf(cue) - 1)->FindChild(name);
  }
  void TapCue(const std::string& cue) { Run("tap " + Card("btn_cue_use_or_buy", cue)); }

  // Two touches of a control between two frames of the game: a finger that taps twice faster
  // than a frame, or a host that lets a touch through while the store's sheet stands.
  void TapTwiceInOneFrame(const std::string& control) {
    const json rect = Get(control)["rect"];
    ASSERT_TRUE(rect.is_array()) << control;
    const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
    const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
    for (int tap = 0; tap < 2; ++tap) {
      host.Ui().Touch(platform::TouchKind::kBegin, 7, x, y);
      host.Ui().Touch(platform::TouchKind::kEnd, 7, x, y);
    }
    Run("wait 0.05");
  }

  // Closes what stands above the page with the back key, as a player does, until only `keep`
  // stays.
  void BackTo(const Strings& keep) {
    for (int key = 0; key < 6 && Dialogs() != keep; ++key) {
      Do("key 27");
      Do("wait 0.3");
    }
    EXPECT_EQ(Dialogs(), keep);
  }
};

// From the splash to the mode hub, with the money of the road in hand.
void ToTheHub(Session& run, double coins, double crystals, double trophies = 0) {
  run.FinishTheTutorial();
  run.Do("until mainmenu 30");
  run.BackTo({});
  run.Do("tap mainmenu/btn_startgame_main");
  run.Do("until gamemodel 10");
  run.BackTo({});
  run.game.currency.m_cash = coins;
  run.game.currency.m_crystal = crystals;
  run.record().data.userinfo.trophy = trophies;
}

// The top bar's shop button on the mode hub.
void OpenTheShopFromTheBar(Session& run) {
  run.Do("tap gamemodel/btn_shop");
  run.Do("until iapshop 5");
  ASSERT_EQ(run.Shop().m_type, game::SHOP_CUES);
}

void PlayToTheEnd(Session& run) {
  for (int shot = 0; shot < 200 && !run.Match()["over"]; ++shot) {
    for (int step = 0; step < 40 && run.Match()["moving"]; ++step) run.Do("wait 0.5");
    if (run.Match()["over"]) break;
    run.Do("autoplay 1");
  }
  ASSERT_TRUE(run.Match()["over"]) << "the match is played to its end";
}

class ShopRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(ShopRoad, CuesAreBoughtWithEachCurrencyAndEveryShortfallComesBackToTheHub) {
  const test::FreshFolder folder("shop-road");
  {
    Session run(folder, GetParam());
    ToTheHub(run, 1000, 0, 25);
    const std::string first_cue = run.record().data.userinfo.cue;
    OpenTheShopFromTheBar(run);

    // A crystal cue with no crystals: the crystal tab with the hint, and nothing else.
    run.TapCue("cue_2");
    EXPECT_EQ(run.Shop().m_type, game::SHOP_CRYSTALS);
    EXPECT_TRUE(run.Shown("iapshop/no_cash_tip"));
    EXPECT_TRUE(run.Shown("iapshop/win_type_shop3"));
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"}) << "no coin pack for crystals";
    EXPECT_FALSE(run.record().IsUnlockCue("cue_2"));

    // The first crystal pack (12 crystals, 6 VIP points): declined, then taken. Its points make
    // the player VIP level 1, 5 % off the shop's prices.
    run.Do("tap iapshop/win_crystal#1");
    ASSERT_TRUE(run.SheetOpen());
    run.Do("decline");
    EXPECT_EQ(run.Crystals(), 0);
    EXPECT_EQ(run.record().data.userinfo.vipexp, 0);
    EXPECT_EQ(run.record().data.buyiapcount, 0);
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"}) << "a declined purchase shows no gain";
    run.Do("tap iapshop/win_crystal#1");
    run.Do("accept");
    EXPECT_EQ(run.Crystals(), 12);
    EXPECT_EQ(run.record().data.userinfo.vipexp, 6);
    ASSERT_TRUE(run.record().IsActiveVip());
    ASSERT_EQ(run.record().GetVipLv(), 1);
    run.BackTo({"iapshop"});

    // The cue of 900 coins shows 900 and 855 with the level's badge and costs 855; the cue of 4
    // crystals costs 4 (3.8 rounded up) and shows a single price.
    run.Do("tap iapshop/rbtn_shop1");
    ASSERT_EQ(run.Shop().m_cuetype, game::CUELIST_SALE);
    EXPECT_EQ(run.CardChild("cue_3", "st_cueprice1").Text(), "900");
    EXPECT_EQ(run.CardChild("cue_3", "st_cueprice2").Text(), "855");
    EXPECT_TRUE(run.CardChild("cue_3", "icon_iapshop_buycue_vip").IsVisible());
    EXPECT_EQ(run.CardChild("cue_3", "icon_iapshop_buycue_vip").Symbol(), "vip_lv1");
    EXPECT_EQ(run.CardChild("cue_2", "st_cueprice").Text(), "4");
    EXPECT_FALSE(run.CardChild("cue_2", "icon_iapshop_buycue_vip").IsVisible());

    run.TapTwiceInOneFrame(run.Card("btn_cue_use_or_buy", "cue_3"));
    EXPECT_EQ(run.Coins(), 1000 - 855) << "a double tap pays once";
    EXPECT_TRUE(run.record().IsUnlockCue("cue_3"));
    EXPECT_EQ(run.record().data.userinfo.cue, "cue_3");
    EXPECT_EQ(run.Dialogs(), (Strings{"iapshop", "info_getcue"}));
    EXPECT_EQ(run.Symbol("info_getcue/dt_getcue_name"), "name_cue_3");
    run.Do("tap info_getcue/btn_getcue_ok");
    run.TapCue("cue_2");
    EXPECT_EQ(run.Crystals(), 12 - 4);
    EXPECT_EQ(run.record().data.userinfo.cue, "cue_2");
    run.Do("tap info_getcue/btn_getcue_ok");

    // A coin cue too dear (1200, 1140 with the discount): the coin tab with the hint and the
    // one-time coin pack above it; closing the pack takes nothing.
    run.TapCue("cue_5");
    EXPECT_EQ(run.Shop().m_type, game::SHOP_COINS);
    EXPECT_TRUE(run.Shown("iapshop/no_cash_tip"));
    EXPECT_EQ(run.Windows(), Strings{"gamemodel"}) << "the page beneath stays";
    EXPECT_EQ(run.Dialogs(), (Strings{"iapshop", "jetonpack"}));
    run.Do("tap jetonpack/btn_close_jeton");
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"});
    EXPECT_FALSE(run.record().IsUnlockCue("cue_5"));

    // Trophies: 20 of the 25 for a trophy cue, never discounted; one of 30 only says so.
    run.Do("tap iapshop/rbtn_shop1");
    run.Do("tap iapshop/rbtn_cuetype2");
    EXPECT_EQ(run.CardChild("cue_31", "st_cueprice").Text(), "20");
    EXPECT_EQ(run.CardChild("cue_31", "s_cuepricetype").Symbol(), "jb_on");
    run.TapCue("cue_31");
    EXPECT_EQ(run.Trophies(), 5);
    EXPECT_EQ(run.record().data.userinfo.cue, "cue_31");
    run.Do("tap info_getcue/btn_getcue_ok");
    run.TapCue("cue_37");
    EXPECT_EQ(run.Dialogs(), (Strings{"iapshop", "info"}));
    EXPECT_EQ(run.Symbol("info/dt_info_content"), "gd_go_to_arena");
    run.Do("tap info/btn_info");
    EXPECT_FALSE(run.record().IsUnlockCue("cue_37"));

    // The own list holds the cues bought; the first cue's button puts it back on, free.
    run.Do("tap iapshop/rbtn_cuetype4");
    run.TapCue(first_cue);
    EXPECT_EQ(run.record().data.userinfo.cue, first_cue);

    // Closing the shop comes back to the hub, which works as before.
    run.Do("tap iapshop/btn_close_shop");
    run.Do("wait 0.5");
    EXPECT_EQ(run.Windows(), Strings{"gamemodel"});
    EXPECT_EQ(run.Dialogs(), Strings{});
    run.Do("tap gamemodel/btn_model_pk");
    run.Do("until level 10");

    EXPECT_EQ(run.Coins(), 145);
    EXPECT_EQ(run.Crystals(), 8);
    EXPECT_EQ(run.Trophies(), 5);
    EXPECT_EQ(run.record().GetDailyTaskCount("daily_task_buy_cue"), 3);
    EXPECT_EQ(run.Problems(), Strings{});
  }
  // Every purchase was saved as it was made.
  Session again(folder, GetParam());
  EXPECT_EQ(again.Coins(), 145);
  EXPECT_EQ(again.Crystals(), 8);
  EXPECT_EQ(again.Trophies(), 5);
  for (const char* cue : {"cue_2", "cue_3", "cue_31"}) {
    EXPECT_TRUE(again.record().IsUnlockCue(cue)) << cue;
  }
  EXPECT_FALSE(again.record().IsUnlockCue("cue_5"));
}

TEST_P(ShopRoad, TheHudOpensTheShopAndTheMatchStaysPlayableThroughShortfallsAndTheCoinPack) {
  const test::FreshFolder folder("shop-road");
  {
    Session run(folder, GetParam());
    ToTheHub(run, 1000, 0);
    run.Do("tap gamemodel/btn_model_local");
    run.Do("until game 40");
    run.UntilFirstTurn();
    const bool own_turn = run.Match()["turn"] == 1;
    const auto table_cue = [&run] { return run.game.game_mgr.m_playerInfoList[0].cueStick; };

    run.Do("tap game/btn_changecue");
    run.Do("until iapshop 5");
    run.TapCue("cue_3");  // 900 coins, no VIP
    EXPECT_EQ(run.Coins(), 100);
    EXPECT_EQ(run.record().data.userinfo.cue, "cue_3");
    // On the player's own turn the table takes the cue at once, else at the player's next turn.
    EXPECT_EQ(table_cue() == "cue_3", own_turn);
    run.Do("tap info_getcue/btn_getcue_ok");

    run.TapCue("cue_5");  // 1200 coins
    EXPECT_EQ(run.Dialogs(), (Strings{"iapshop", "jetonpack"}));
    EXPECT_EQ(run.Windows(), Strings{"game"}) << "the match keeps its screen";

    // The one-time coin pack (40000 coins, 12 VIP points): declined at the store, then taken;
    // from then on a shortfall no longer offers it.
    run.Do("tap jetonpack/btn_buyjeton");
    run.Do("decline");
    EXPECT_EQ(run.Coins(), 100);
    EXPECT_FALSE(run.record().data.bbuyjetonpack);
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"});
    run.Do("tap iapshop/rbtn_shop1");
    run.TapCue("cue_5");
    run.Do("tap jetonpack/btn_buyjeton");
    run.Do("accept");
    EXPECT_EQ(run.Coins(), 40100);
    EXPECT_TRUE(run.record().data.bbuyjetonpack);
    ASSERT_EQ(run.record().GetVipLv(), 1);
    run.BackTo({"iapshop"});
    run.Do("tap iapshop/rbtn_shop1");
    run.TapCue("cue_5");  // 1200 less 5 %
    EXPECT_EQ(run.Coins(), 40100 - 1140);
    run.Do("tap info_getcue/btn_getcue_ok");
    run.TapCue("cue_41");  // 45000 less 5 %: too dear
    run.Do("wait 0.5");
    EXPECT_EQ(run.Shop().m_type, game::SHOP_COINS);
    EXPECT_TRUE(run.Shown("iapshop/no_cash_tip"));
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"}) << "the pack taken is not offered again";

    run.BackTo({});
    EXPECT_EQ(run.Windows(), Strings{"game"});
    const json match = run.Match();
    EXPECT_TRUE(match["running"]);
    EXPECT_FALSE(match["over"]);
    EXPECT_EQ(run.Do("autoplay 1")["shots"], 1) << "the shot controls still answer";
    for (int shot = 0; shot < 20 && !run.Match()["over"]; ++shot) {
      for (int step = 0; step < 40 && run.Match()["moving"]; ++step) run.Do("wait 0.5");
      run.Do("wait 1");
      if (run.Match()["turn"] == 1) break;
      run.Do("autoplay 1");
    }
    ASSERT_EQ(run.Match()["turn"], 1);
    EXPECT_EQ(table_cue(), "cue_5") << "the player's turn plays the cue bought last";
    EXPECT_EQ(run.Coins(), 38960);
    EXPECT_FALSE(run.record().IsUnlockCue("cue_41"));
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

TEST_P(ShopRoad, ARentalRunsOutAndItsEndOfferIsTakenTheNextDay) {
  const test::FreshFolder folder("shop-road");
  std::string equipped;
  {
    Session run(folder, GetParam());
    ToTheHub(run, 0, 40);
    equipped = run.record().data.userinfo.cue;
    OpenTheShopFromTheBar(run);
    run.Do("tap iapshop/rbtn_cuetype3");
    EXPECT_EQ(run.CardChild("cue_34", "st_cueprice").Text(), "3");
    run.TapCue("cue_34");  // one day for 3 crystals
    EXPECT_EQ(run.Crystals(), 37);
    EXPECT_TRUE(run.record().IsTrial("cue_34"));
    EXPECT_EQ(run.record().data.trial_curcue, "cue_34");
    EXPECT_EQ(run.record().data.userinfo.cue, equipped);
    EXPECT_TRUE(run.Shown("info_getcue/label_getcue_time"));
    run.Do("tap info_getcue/btn_getcue_ok");
    // Renting it again in its own list charges nothing.
    run.Do("tap iapshop/rbtn_cuetype4");
    run.TapCue("cue_34");
    EXPECT_EQ(run.Crystals(), 37);
    run.Do("tap iapshop/btn_close_shop");
    run.Do("clock 3600");
    run.Do("wait 0.5");
    EXPECT_TRUE(run.record().IsTrial("cue_34")) << "an hour in, the rental runs";
  }
  // A day and a minute later the program starts again: the rental is over, and the connecting
  // page offers the cue for 80 % of its 30 crystals.
  Session again(folder, GetParam(), "desktop", {2025, 3, 5, 10, 1, 0});
  again.Do("until mainmenu 30");
  again.Do("until endtrial 5");
  EXPECT_FALSE(again.record().IsTrial("cue_34"));
  EXPECT_FALSE(again.record().data.trial_curcue.has_value());
  EXPECT_EQ(again.Symbol("endtrial/dt_endtrial_title"), "trial_over");
  EXPECT_EQ(again.Text("endtrial/dt_endtrial_price_1"), "30");
  EXPECT_EQ(again.Text("endtrial/dt_endtrial_price_2"), "24");
  EXPECT_EQ(again.Symbol("endtrial/icon_endtrial_money"), "bar_dia");
  again.TapTwiceInOneFrame("endtrial/btn_endtrial_ok");
  EXPECT_EQ(again.Crystals(), 37 - 24) << "a double tap pays once";
  EXPECT_TRUE(again.record().IsUnlockCue("cue_34"));
  EXPECT_EQ(again.record().data.userinfo.cue, equipped) << "bought, not worn";
  EXPECT_EQ(again.Dialogs(), Strings{"info_getcue"});
  again.BackTo({});
  EXPECT_EQ(again.Windows(), Strings{"mainmenu"});
  EXPECT_EQ(again.Problems(), Strings{});
}

TEST_P(ShopRoad, ARentalRunsOutWhileTheShopShowsAndItsOfferIsDeclinedAfterTheMatch) {
  const test::FreshFolder folder("shop-road");
  {
    Session run(folder, GetParam());
    ToTheHub(run, 500, 20);
    const std::string equipped = run.record().data.userinfo.cue;
    OpenTheShopFromTheBar(run);
    run.Do("tap iapshop/rbtn_cuetype3");
    run.TapCue("cue_45");  // three days for 12 crystals
    EXPECT_EQ(run.Crystals(), 8);
    run.Do("tap info_getcue/btn_getcue_ok");

    // The countdown on the own list, and the rental's end within the frame the clock passes it.
    run.Do("tap iapshop/rbtn_cuetype4");
    run.Do("clock " + std::to_string(2 * kDay + 3600));
    run.Do("wait 0.1");
    EXPECT_TRUE(run.CardChild("cue_45", "dt_cue_time").Text().starts_with(" 22"))
        << run.CardChild("cue_45", "dt_cue_time").Text();
    run.Do("clock " + std::to_string(kDay));
    run.Do("wait 0.1");
    EXPECT_FALSE(run.record().IsTrial("cue_45"));
    EXPECT_FALSE(run.record().data.trial_curcue.has_value());
    for (const game::CueRow* row : run.Shop().m_cue_data[game::CUELIST_MINE - 1]) {
      EXPECT_NE(row->name, "cue_45") << "the lists were rebuilt";
    }
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"}) << "the offer waits for the match";
    run.Do("tap iapshop/btn_close_shop");

    // A practice match on the equipped cue; its end brings the offer: 80 % of 60000 coins.
    run.Do("tap gamemodel/btn_model_local");
    run.Do("until game 40");
    run.UntilFirstTurn();
    EXPECT_EQ(run.game.game_mgr.m_playerInfoList[0].cueStick, equipped);
    PlayToTheEnd(run);
    run.Do("until endtrial 30");
    EXPECT_EQ(run.Symbol("endtrial/dt_endtrial_title"), "trial_over");
    EXPECT_EQ(run.Text("endtrial/dt_endtrial_price_1"), "60000");
    EXPECT_EQ(run.Text("endtrial/dt_endtrial_price_2"), "48000");
    EXPECT_EQ(run.Symbol("endtrial/icon_endtrial_money"), "bar_gold");

    // Leaving asks first; "no" keeps the offer, "yes" gives it up.
    run.Do("tap endtrial/btn_endtrial_close");
    run.Do("until dual_choice 5");
    run.Do("tap dual_choice/btn_dual_1");
    run.Do("wait 0.5");
    EXPECT_TRUE(run.game.ui.IsOpen("endtrial"));
    EXPECT_EQ(run.Text("endtrial/dt_endtrial_price_2"), "48000");
    run.Do("tap endtrial/btn_endtrial_close");
    run.Do("until dual_choice 5");
    run.Do("tap dual_choice/btn_dual_2");
    run.Do("wait 0.5");
    EXPECT_FALSE(run.game.ui.IsOpen("endtrial"));
    EXPECT_FALSE(run.game.ui.IsOpen("dual_choice"));

    EXPECT_EQ(run.Coins(), 500) << "practice pays nothing and the offer was declined";
    EXPECT_EQ(run.Crystals(), 8);
    EXPECT_FALSE(run.record().IsUnlockCue("cue_45"));
    EXPECT_EQ(run.record().data.userinfo.cue, equipped);
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

TEST_P(ShopRoad, PacksHeadsAndTheFreeVideoPayOnlyWhatIsTakenAndOnlyOnce) {
  const test::FreshFolder folder("shop-road");
  {
    Session run(folder, GetParam());
    ToTheHub(run, 0, 0);
    OpenTheShopFromTheBar(run);
    run.Do("tap iapshop/rbtn_shop2");

    // The first coin pack, 10000 coins and 6 VIP points: declined, then taken.
    run.Do("tap iapshop/win_clonecash#1");
    run.Do("decline");
    EXPECT_EQ(run.Coins(), 0);
    EXPECT_EQ(run.record().data.buyiapcount, 0);
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"});
    run.Do("tap iapshop/win_clonecash#1");
    run.Do("accept");
    EXPECT_EQ(run.Coins(), 10000);
    EXPECT_EQ(run.record().data.userinfo.vipexp, 6);
    ASSERT_EQ(run.record().GetVipLv(), 1);
    run.BackTo({"iapshop"});

    // Two taps in one frame ask the store once; a tap while its sheet stands asks nothing more.
    run.TapTwiceInOneFrame("iapshop/win_clonecash#1");
    ASSERT_TRUE(run.SheetOpen());
    EXPECT_FALSE(run.driver.Run("tap iapshop/win_clonecash#1")["ok"]) << "the sheet covers";
    run.TapTwiceInOneFrame("iapshop/win_clonecash#2");
    run.Do("accept");
    EXPECT_FALSE(run.SheetOpen());
    EXPECT_EQ(run.Coins(), 20000) << "one pack of the first row, nothing of the second";
    EXPECT_EQ(run.record().data.buyiapcount, 2);
    run.BackTo({"iapshop"});

    // A trade of crystals for coins with no crystals moves to the crystal tab without the hint.
    run.Do("tap iapshop/win_clonecash#7");
    EXPECT_EQ(run.Shop().m_type, game::SHOP_CRYSTALS);
    EXPECT_FALSE(run.Shown("iapshop/no_cash_tip"));
    EXPECT_EQ(run.Coins(), 20000);

    // A head of 500 coins costs 475 at VIP level 1 and shows both prices; a double tap buys it
    // once, and the head the player had is chosen again for nothing.
    run.Do("tap iapshop/rbtn_shop4");
    const int first_head = run.record().data.userinfo.head;
    int place = 0;
    for (std::size_t i = 0; i < run.Shop().m_headdata.size(); ++i) {
      if (run.Shop().m_headdata[i]->icon == "tou9") place = static_cast<int>(i) + 1;
    }
    ASSERT_GT(place, 0);
    const std::string head_card = "iapshop/win_headicon#" + std::to_string(place);
    platform::Control* card = run.host.Ui().GetPage("iapshop")->Root().FindChild("win_type_shop4");
    card = card->Child(place - 1);
    EXPECT_EQ(card->FindChild("head_price_1")->Text(), "500");
    EXPECT_EQ(card->FindChild("head_price_2")->Text(), "475");
    run.TapTwiceInOneFrame(head_card);
    EXPECT_EQ(run.Coins(), 20000 - 475);
    EXPECT_EQ(run.record().data.userinfo.head, 11);
    EXPECT_EQ(run.Symbol("iapshop/headpic_shop"), "tou9");
    int own_place = 0;
    for (std::size_t i = 0; i < run.Shop().m_headdata.size(); ++i) {
      if (run.Shop().m_headdata[i]->index == first_head) own_place = static_cast<int>(i) + 1;
    }
    ASSERT_GT(own_place, 0);
    run.Do("tap iapshop/win_headicon#" + std::to_string(own_place));
    EXPECT_EQ(run.record().data.userinfo.head, first_head);
    EXPECT_EQ(run.Coins(), 20000 - 475);

    // The free coins of a video: a video stopped early grants nothing; one watched to its end
    // grants 40 coins with the 10 % of VIP level 1.
    run.Do("tap iapshop/btn_free_shop");
    run.Do("until pop_main 5");
    run.Do("tap pop_main/btn_pop_watch_video");
    ASSERT_TRUE(run.SheetOpen());
    run.Do("decline");
    run.Do("wait 6");
    EXPECT_EQ(run.Coins(), 20000 - 475);
    run.Do("tap pop_main/btn_pop_watch_video");
    run.Do("wait 6");
    EXPECT_EQ(run.Coins(), 20000 - 475 + 44);
    run.BackTo({"iapshop"});
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShopRoad, ::testing::Values("en", "chs"));

// What the player holds, as the record stores it: no count of money, items, fragments, chests or
// cue energy may be below 0.
void ExpectNothingBelowZero(const json& answer, int step) {
  EXPECT_GE(answer["cash"].get<double>(), 0) << "after step " << step;
  EXPECT_GE(answer["crystal"].get<double>(), 0) << "after step " << step;
  const json& data = answer["data"]["data"];  // the stored form holds the money beside it
  EXPECT_GE(data["userinfo"]["trophy"].get<double>(), 0) << "after step " << step;
  for (const char* counts : {"itemData", "cue_chips", "chest", "limit_pack", "dailyTask"}) {
    if (!data.contains(counts)) continue;
    for (const auto& [name, count] : data[counts].items()) {
      EXPECT_GE(count.get<double>(), 0) << counts << " " << name << " after step " << step;
    }
  }
  if (data.contains("cueData")) {
    for (const auto& [name, state] : data["cueData"].items()) {
      if (state.contains("energy")) {
        EXPECT_GE(state["energy"].get<double>(), 0) << name << " after step " << step;
      }
    }
  }
}

class ShopMonkey : public ::testing::TestWithParam<const char*> {};

TEST_P(ShopMonkey, NoBalanceEverFallsBelowZero) {
  const test::FreshFolder folder("shop-road");
  {
    Session run(folder, "en", GetParam());
    run.FinishTheTutorial();
    run.Do("until mainmenu 30");
    constexpr int kSteps = 5000;
    constexpr int kStretch = 250;  // steps between two looks at the record
    int done = 0;
    while (done < kSteps) {
      const int stretch = std::min(kStretch, kSteps - done);
      const json answer = run.driver.Run("monkey " + std::to_string(stretch));
      ExpectNothingBelowZero(run.driver.Run("record"), done);
      // No road leaves the screen empty, not even one to a page this build lacks.
      ASSERT_TRUE(answer["ok"]) << answer.dump();
      done += answer["steps"].get<int>();
    }
    EXPECT_EQ(done, kSteps);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryChannel, ShopMonkey,
                         ::testing::Values("desktop", "android_gp", "android_ck", "android_my",
                                           "wp8", "test"));

}  // namespace
}  // namespace apps
