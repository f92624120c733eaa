// The shop's popups on the real host and game with the virtual clock, driven by real touches: the
// rented-cue end offer, the cue-obtained popup with its rental countdown, the one-time coin pack
// through the device's purchase sheet, and the older cue list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/cue_table.h"
#include "game/ui/pages/shop_kit.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

constexpr double kVipTwoPoints =
    28;  // the first VIP points of level 2, whose shop discount is 10 %

// Keeps each event as one line of text, the name followed by a space and the value, or the name
// alone when the value is absent, so the tests can compare whole events as strings.
class Analytics final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value& value) override {
    events.push_back(std::string(name) + (platform::IsAbsent(value) ? "" : " " + Text(value)));
  }
  // A string value is kept as it is. Any other goes through AsNumber and loses its fraction, so
  // 3.9 is recorded as "3".
  static std::string Text(const platform::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(static_cast<long long>(platform::AsNumber(value)));
  }
  // Compares the whole recorded line, so "buy_cue cue_3" does not count "buy_cue end_trial_cue_3".
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  Strings events;
};

// Passes on every service of s except the analytics. The values are matched by position, so their
// order has to follow platform::Services; a service added there needs its place here too.
platform::Services With(platform::Services& s, platform::Analytics& analytics) {
  return {s.log,     s.clock, s.random,     s.storage,  s.phone,  s.remote,
          analytics, s.audio, s.camera,     s.identity, s.server, s.net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The real host and game, started as the player's program starts them, with the first pages
// closed again and the analytics the test's.
struct Popups : test::DriverChecks {
  // The base is constructed before the members driver and host, so it may keep references to them
  // but not use them yet. The closing wait moves the virtual clock on before the test's first
  // step.
  Popups() : DriverChecks(driver, host), options(test::DrivenOptions("popups-test", 5)) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.ui.Close("tklogo");
    Run("wait 0.1");
  }
  // Removes the saved data, so that no record is left behind for the next test.
  ~Popups() { std::filesystem::remove_all(options.data_folder); }

  RecordUserdata& record() { return game.record_userdata; }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  // Searches only what Dialogs() lists; a page outside that list counts as not open.
  bool IsOpen(const std::string& page) {
    const Strings open = Dialogs();
    return std::find(open.begin(), open.end(), page) != open.end();
  }
  // Whether the shop was opened, or asked for while its page is still to come.
  bool ShopAskedFor() {
    if (host.Ui().HasPage(kShopPage)) return IsOpen(std::string(kShopPage));
    // A request for a page the host does not have is looked for among the audit's problems, as
    // "page " and the page's name.
    const Strings all = driver.Run("audit")["problems"].get<Strings>();
    return std::find(all.begin(), all.end(), "page " + std::string(kShopPage)) != all.end();
  }
  // Writes the points and the active flag straight into the record. The tests call it before they
  // open a page, so that the first prices drawn already carry the discount.
  void SetVipLevelTwo() {
    record().data.userinfo.vipexp = kVipTwoPoints;
    record().data.bactive_vip = true;
  }
  // The end offer opened as the match end and the connecting page open it.
  void Offer(const std::string& title, const std::string& cue) {
    // The title goes in with the opening, but the cue is set on the page's script, which is looked
    // up only afterwards. The wait lets an offer that closes itself at once be gone before the
    // test looks.
    game.ui.OpenDialog("endtrial", title);
    if (auto* offer = game.ui.Script<TrialOffer>("endtrial")) offer->SetCue(cue);
    Run("wait 0.3");
  }
  // A card of the older cue list by its place, from the top.
  platform::Control& Card(int place) {
    // Places count from 0 here but from 1 in the driver's commands: Card(2) is the card that
    // "clone_changecue#3" taps. The changecue page must be open and have that many cards, as
    // nothing here checks for null.
    platform::Control* list = game.ui.GetPage("changecue")->Root().FindChild("list_changecue");
    return *list->Child(place);
  }
  std::string CardText(int place, std::string_view control) {
    return Card(place).FindChild(control)->Text();
  }
  std::string CueNameOn(int place) { return CardText(place, "text_cuename_1"); }
  // Turns a text id into the words shown, for comparison with what CardText reads from a control.
  std::string TextOf(std::string_view id) { return game.ui.m_uiMgr.Text(id); }

  // The order of these members matters, since each is built from ones above it: host from options,
  // checked from host, services from checked and analytics, game from services, driver from host
  // and game. They are destroyed in reverse.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Analytics analytics;
  platform::Services services = With(checked.Get(), analytics);
  Game game{services};
  apps::Driver driver{host, game, 7};
};

TEST(EndTrial, OffersEightyPercentOfTheVipPriceAndCharges) {
  struct Case {
    const char* cue;
    bool vip_two;
    const char* before;
    const char* offer;
    const char* money;
  };
  // The offer takes 20 % off the price the player would pay now: 900 gives 720, and at VIP 2 the
  // already reduced 810 gives 648. For cue_2, 4 crystals less 20 % are 3.2, which round up to 4
  // again, so both prices match.
  const Case cases[] = {{"cue_3", false, "900", "720", "bar_gold"},
                        {"cue_3", true, "810", "648", "bar_gold"},
                        {"cue_2", false, "4", "4", "bar_dia"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cue) + (c.vip_two ? " at VIP 2" : ""));
    // A new game for each case, so that neither the money nor a cue bought in the case before
    // carries over.
    Popups popups;
    if (c.vip_two) popups.SetVipLevelTwo();
    popups.Offer("trial_discount", c.cue);
    EXPECT_EQ(popups.Symbol("endtrial/dt_endtrial_title"), "trial_discount");
    EXPECT_EQ(popups.Text("endtrial/dt_endtrial_price_1"), c.before);
    EXPECT_EQ(popups.Text("endtrial/dt_endtrial_price_2"), c.offer);
    EXPECT_EQ(popups.Symbol("endtrial/icon_endtrial_money"), c.money);
    EXPECT_EQ(popups.Symbol("endtrial/dt_enttrial_name"), "name_" + std::string(c.cue));

    const bool coins = std::string(c.money) == "bar_gold";
    const double price = std::stod(c.offer);
    // The purse holds exactly the offered price in one currency and nothing in the other. Charging
    // the full 900 instead of 720 would fall short, so two empty purses and an unlocked cue prove
    // both the amount and the currency.
    popups.game.currency.m_cash = coins ? price : 0;
    popups.game.currency.m_crystal = coins ? 0 : price;
    popups.Run("tap endtrial/btn_endtrial_ok");
    EXPECT_EQ(popups.game.currency.m_cash, 0);
    EXPECT_EQ(popups.game.currency.m_crystal, 0);
    EXPECT_TRUE(popups.record().IsUnlockCue(c.cue));
    EXPECT_EQ(popups.Dialogs(), Strings{"info_getcue"});
    EXPECT_EQ(popups.analytics.Count("buy_cue end_trial_" + std::string(c.cue)), 1);
  }
}

TEST(EndTrial, BuyingTheExpiredCueOwnsItWithoutWearingItAndCountsNoTask) {
  Popups popups;
  RecordUserdata& record = popups.record();
  // A rental of a day that began two days ago, seen when the record is loaded again.
  record.Trial("cue_34", 1);
  record.data.trial_cue["cue_34"].trial_time = platform::TimeRecord{2025, 3, 2, 10, 0, 0};
  record.data.trial_curcue = "cue_34";
  const std::string worn = record.data.userinfo.cue;
  // The end of the rental is noticed on loading, so the backdated start has to be saved first or
  // Load would not bring it back. The reference record stays valid, as it names the game's own
  // record.
  popups.game.Save();
  popups.game.Load();
  EXPECT_FALSE(record.data.trial_curcue.has_value()) << "the rental is over";
  ASSERT_TRUE(popups.game.g_poptrialcue);

  // Takes the road through the connecting page instead of Offer(), so that the raised
  // g_poptrialcue is what brings up the offer once the main menu is reached.
  popups.game.ui.OpenWindow("linkpage");
  popups.Run("until mainmenu 10");
  ASSERT_EQ(popups.Dialogs(), Strings{"endtrial"});
  EXPECT_EQ(popups.Symbol("endtrial/dt_endtrial_title"), "trial_over");
  EXPECT_EQ(popups.Text("endtrial/dt_endtrial_price_1"), "30");
  EXPECT_EQ(popups.Text("endtrial/dt_endtrial_price_2"), "24");

  // Exactly the offered price, 30 crystals less 20 %.
  popups.game.currency.m_crystal = 24;
  const double tasks = record.GetDailyTaskCount("daily_task_buy_cue");
  popups.Run("tap endtrial/btn_endtrial_ok");
  EXPECT_EQ(popups.game.currency.m_crystal, 0);
  EXPECT_TRUE(record.IsUnlockCue("cue_34"));
  EXPECT_EQ(record.data.userinfo.cue, worn) << "owned, not worn";
  EXPECT_FALSE(record.data.trial_curcue.has_value());
  EXPECT_EQ(record.GetDailyTaskCount("daily_task_buy_cue"), tasks);
  EXPECT_EQ(popups.Dialogs(), Strings{"info_getcue"});
  EXPECT_EQ(popups.Symbol("info_getcue/dt_getcue_name"), "name_cue_34");
  EXPECT_FALSE(popups.Visible("info_getcue/label_getcue_time")) << "owned now";

  // The test itself does not save after the purchase, so the owned cue and the empty purse can
  // come only from a save made while buying.
  popups.game.Load();
  EXPECT_TRUE(record.IsUnlockCue("cue_34")) << "the purchase was saved";
  EXPECT_EQ(popups.game.currency.m_crystal, 0);
}

TEST(EndTrial, ADoubleTapPaysOnce) {
  Popups popups;
  popups.Offer("trial_discount", "cue_3");
  // Enough for two payments: one leaves 1280, a second would leave 560.
  popups.game.currency.m_cash = 2000;
  // The button is looked up once and pressed directly, with no frame run between the presses. The
  // second press therefore needs no lookup after the first has already bought the cue.
  platform::Control* ok = popups.game.ui.GetPage("endtrial")->Root().FindChild("btn_endtrial_ok");
  ok->Press();
  ok->Press();
  popups.Run("wait 0.2");
  EXPECT_EQ(popups.game.currency.m_cash, 1280);
  EXPECT_EQ(popups.analytics.Count("buy_cue end_trial_cue_3"), 1);
}

TEST(EndTrial, AShortfallOpensTheShopAndKeepsTheOfferAtItsPrice) {
  struct Case {
    const char* cue;
    double coins, crystals;
    bool coin_pack;
  };
  // Each purse is one short of the price, 719 of 720 coins and 3 of 4 crystals, while the other
  // currency is plentiful. That shows the two are not exchanged for each other without asking.
  for (const Case& c : {Case{"cue_3", 719, 100, true}, Case{"cue_2", 5000, 3, false}}) {
    SCOPED_TRACE(c.cue);
    Popups popups;
    popups.Offer("trial_over", c.cue);
    const std::string price = popups.Text("endtrial/dt_endtrial_price_2");
    popups.game.currency.m_cash = c.coins;
    popups.game.currency.m_crystal = c.crystals;
    popups.Run("tap endtrial/btn_endtrial_ok");
    EXPECT_EQ(popups.game.currency.m_cash, c.coins);
    EXPECT_EQ(popups.game.currency.m_crystal, c.crystals);
    EXPECT_FALSE(popups.record().IsUnlockCue(c.cue));
    EXPECT_TRUE(popups.IsOpen("endtrial"));
    EXPECT_TRUE(popups.ShopAskedFor());
    EXPECT_EQ(popups.IsOpen("jetonpack"), c.coin_pack);
    // The last dialog listed is the topmost one: the coin pack lies above the shop when coins are
    // short, and the shop itself is on top when crystals are.
    EXPECT_EQ(popups.Dialogs().back(), c.coin_pack ? "jetonpack" : "iapshop");
    EXPECT_EQ(popups.Text("endtrial/dt_endtrial_price_2"), price);
    EXPECT_EQ(popups.analytics.Count("buy_cue end_trial_" + std::string(c.cue)), 0);
  }
}

TEST(EndTrial, LeavingAsksFirstAndOnlyTheSecondAnswerGivesUpTheOffer) {
  Popups popups;
  popups.Offer("trial_over", "cue_3");
  // Both the "no" button and the question's own close button mean staying. The second pass uses
  // the same offer, so it also shows that the offer can still be left after a first refusal.
  for (const char* stay : {"btn_dual_1", "btn_dual_close"}) {
    popups.Run("tap endtrial/btn_endtrial_close");
    popups.Run("until dual_choice 2");
    EXPECT_EQ(popups.Symbol("dual_choice/dt_dual_text"), "giveup_discount");
    EXPECT_EQ(popups.Symbol("dual_choice/dt_dual_1"), "txt_no");
    EXPECT_EQ(popups.Symbol("dual_choice/dt_dual_2"), "txt_yes");
    EXPECT_TRUE(popups.Visible("dual_choice/btn_dual_close"));
    popups.Run(std::string("tap dual_choice/") + stay);
    EXPECT_EQ(popups.Dialogs(), Strings{"endtrial"}) << stay;
    EXPECT_EQ(popups.Text("endtrial/dt_endtrial_price_2"), "720") << stay;
  }
  popups.Run("key 27");
  EXPECT_EQ(popups.Dialogs(), Strings{"endtrial"}) << "the offer ignores the back key";
  popups.Run("tap endtrial/btn_endtrial_close");
  popups.Run("until dual_choice 2");
  popups.Run("tap dual_choice/btn_dual_2");
  popups.Run("wait 0.3");
  EXPECT_EQ(popups.Dialogs(), Strings{});
  EXPECT_FALSE(popups.record().IsUnlockCue("cue_3"));
}

TEST(EndTrial, AnOwnedCueClosesTheOfferAndItsButtonTakesNothing) {
  Popups popups;
  popups.record().UnlockCue("cue_3");
  popups.Offer("trial_over", "cue_3");
  EXPECT_EQ(popups.Dialogs(), Strings{}) << "closed at once";

  popups.Offer("trial_discount", "cue_2");
  // The cue becomes owned behind the open offer. Ten crystals would cover the price of 4, so the
  // button does nothing because of the ownership and not for lack of money.
  popups.record().UnlockCue("cue_2");  // owned meanwhile, say from a chest's fragments
  popups.game.currency.m_crystal = 10;
  popups.Run("tap endtrial/btn_endtrial_ok");
  EXPECT_EQ(popups.game.currency.m_crystal, 10);
  EXPECT_EQ(popups.Dialogs(), Strings{"endtrial"});
  EXPECT_EQ(popups.analytics.Count("buy_cue end_trial_cue_2"), 0);
}

TEST(InfoGetCue, ARentedCueCountsItsRentalDownEveryFrame) {
  Popups popups;
  popups.record().Trial("cue_34", 1);
  popups.game.ui.OpenDialog("info_getcue", std::string("cue_34"));
  popups.Run("until info_getcue 2");
  EXPECT_EQ(popups.Symbol("info_getcue/dt_getcue_title"), "buy_done");
  EXPECT_EQ(popups.Symbol("info_getcue/icon_getcue"), FindCue("cue_34")->icon);
  EXPECT_EQ(popups.Symbol("info_getcue/icon_getcue_rank_1"), "lv_dot2");
  EXPECT_FALSE(popups.Visible("info_getcue/icon_getcue_rank_2"));
  EXPECT_TRUE(popups.Visible("info_getcue/label_getcue_time"));
  EXPECT_EQ(popups.Text("info_getcue/dt_getcue_time"), " 1d 0m 0s");
  // A day is 86400 seconds; less 61 that leaves 86339, which is 23 h 58 min 59 s. Under a day the
  // text begins with hours, while the full day above shows no hours at all.
  popups.Run("wait 61");
  EXPECT_EQ(popups.Text("info_getcue/dt_getcue_time"), " 23h 58m 59s");

  popups.Run("key 27");
  EXPECT_EQ(popups.Dialogs(), Strings{});
  // The popup is not opened by the test here: completing the ten fragments brings it up.
  popups.record().AddCueChip("cue_23", 10);  // fragments make a cue that is not rented
  popups.Run("until info_getcue 2");
  EXPECT_EQ(popups.Symbol("info_getcue/dt_getcue_name"), "name_cue_23");
  EXPECT_FALSE(popups.Visible("info_getcue/label_getcue_time"));
  popups.Run("tap info_getcue/btn_getcue_ok");
  EXPECT_EQ(popups.Dialogs(), Strings{});
}

TEST(JetonPack, TheCoinPackIsTakenOnceThroughThePurchaseSheet) {
  Popups popups;
  ShortOfCoins(popups.game);
  popups.Run("until jetonpack 2");
  EXPECT_EQ(popups.Text("jetonpack/st_muti"), "100%");
  EXPECT_EQ(popups.Text("jetonpack/st_count_jeton"), "40000");
  EXPECT_EQ(popups.Text("jetonpack/dt_coinpack_vipexp"), "+12");
  EXPECT_EQ(popups.Symbol("jetonpack/st_price_jeton"), "PRICE_USD_1_99");

  // The checks below are relative to this balance, so they do not depend on what a new player
  // starts with.
  const double coins = popups.game.currency.m_cash;
  popups.Run("tap jetonpack/btn_buyjeton");
  EXPECT_FALSE(popups.IsOpen("jetonpack")) << "closed before the product is asked for";
  EXPECT_EQ(popups.driver.Run("pages")["sheet"], "purchase");
  popups.Run("decline");
  EXPECT_EQ(popups.game.currency.m_cash, coins);
  EXPECT_FALSE(popups.record().data.bbuyjetonpack);

  // Declining left bbuyjetonpack unset, so the same shortfall offers the pack a second time.
  ShortOfCoins(popups.game);
  popups.Run("until jetonpack 2");
  popups.Run("tap jetonpack/btn_buyjeton");
  popups.Run("accept");
  EXPECT_EQ(popups.game.currency.m_cash, coins + 40000);
  EXPECT_TRUE(popups.record().data.bbuyjetonpack);
  EXPECT_TRUE(popups.IsOpen("getbox"));
  EXPECT_EQ(popups.Text("getbox/st_getcount"), "40000");
  popups.Run("key 27");

  ShortOfCoins(popups.game);
  // Absence can be shown only after giving the popup time to appear, hence a plain wait instead of
  // waiting for the page.
  popups.Run("wait 0.3");
  EXPECT_FALSE(popups.IsOpen("jetonpack")) << "taken once, never offered again";
  EXPECT_TRUE(popups.ShopAskedFor()) << "the shop stays on its coins tab";
  EXPECT_EQ(popups.game.currency.m_cash, coins + 40000);
}

TEST(JetonPack, TheCloseButtonAndTheBackKeyTakeNothing) {
  for (const char* leave : {"tap jetonpack/btn_close_jeton", "key 27"}) {
    Popups popups;
    popups.game.ui.OpenDialog("jetonpack");
    popups.Run("until jetonpack 2");
    const double coins = popups.game.currency.m_cash;
    popups.Run(leave);
    EXPECT_FALSE(popups.IsOpen("jetonpack")) << leave;
    // The reply has no "sheet" entry while no purchase sheet is up, so the test asks whether the
    // key exists and does not read it.
    EXPECT_FALSE(popups.driver.Run("pages").contains("sheet")) << leave;
    EXPECT_EQ(popups.game.currency.m_cash, coins) << leave;
  }
}

TEST(ChangeCue, BuysWithTheVipPriceThenEquipsKeepingTheRentedCueInUse) {
  Popups popups;
  RecordUserdata& record = popups.record();
  popups.SetVipLevelTwo();
  record.Trial("cue_34", 1);
  record.data.trial_curcue = "cue_34";
  const std::string worn = record.data.userinfo.cue;
  popups.game.ui.OpenDialog("changecue");
  popups.Run("until changecue 2");
  // The owned cues lead, the others follow in the table's order.
  EXPECT_EQ(popups.CueNameOn(0), popups.TextOf("name_" + worn));
  EXPECT_EQ(popups.CardText(0, "text_buyorchange"), popups.TextOf("text_curuse"));
  EXPECT_FALSE(popups.Card(0).FindChild("s_cuepricetype_1")->IsVisible());
  EXPECT_FALSE(popups.Card(0).IsInputEnabled()) << "the equipped cue's card is off";
  EXPECT_EQ(popups.CueNameOn(2), popups.TextOf("name_cue_3"));
  EXPECT_EQ(popups.CardText(2, "st_cueprice_1"), "810");
  EXPECT_EQ(popups.Card(2).FindChild("s_cuepricetype_1")->Symbol(), "bar_gold");
  EXPECT_EQ(popups.CardText(1, "st_cueprice_1"), "4") << "cue_2: 3.6 crystals rounded up";

  // One coin short of the 810 that VIP 2 makes of 900.
  popups.game.currency.m_cash = 809;
  popups.Run("tap changecue/clone_changecue#3");
  EXPECT_FALSE(record.IsUnlockCue("cue_3"));
  EXPECT_EQ(popups.game.currency.m_cash, 809);
  EXPECT_TRUE(popups.IsOpen("jetonpack")) << "short of coins";
  EXPECT_TRUE(popups.ShopAskedFor());
  // The coin pack and the shop lie over the list and have to go before the next tap can reach a
  // card.
  popups.game.ui.Close("jetonpack");
  popups.game.ui.Close(kShopPage);

  popups.game.currency.m_cash = 810;
  popups.Run("tap changecue/clone_changecue#3");
  // Buying moves the cue to the front of the list, so place 1 now holds cue_3 and no longer the
  // cue worn before, which has moved to place 2.
  popups.Run("tap changecue/clone_changecue#1");  // now the bought cue's card, in front
  EXPECT_EQ(popups.game.currency.m_cash, 0) << "paid once";
  EXPECT_TRUE(record.IsUnlockCue("cue_3"));
  EXPECT_EQ(popups.analytics.Count("buy_cue cue_3"), 1);
  EXPECT_EQ(popups.Dialogs(), Strings{"changecue"}) << "no popup follows";
  EXPECT_EQ(record.data.userinfo.cue, "cue_3") << "the second tap equipped it";
  EXPECT_EQ(record.data.trial_curcue, "cue_34") << "the rented cue stays in use";
  EXPECT_FALSE(popups.Card(0).IsInputEnabled());
  EXPECT_EQ(popups.CardText(1, "text_buyorchange"), popups.TextOf("text_have"));

  popups.game.Load();
  EXPECT_EQ(record.data.userinfo.cue, "cue_3") << "saved";
}

TEST(ChangeCue, FragmentsShowOnTheCardAndClosingSinksTheFrameFirst) {
  Popups popups;
  // Three fragments are too few to make the cue, so it is unlocked separately; the card then has
  // both an owned cue and a count to show.
  popups.record().AddCueChip("cue_23", 3);
  popups.record().UnlockCue("cue_23");
  popups.game.ui.OpenDialog("changecue");
  popups.Run("until changecue 2");
  EXPECT_EQ(popups.CueNameOn(0), popups.TextOf("name_cue_23"));
  EXPECT_EQ(popups.CardText(0, "cuechipcount_1"), "3/10") << "shown for owned cues too";
  EXPECT_TRUE(popups.Card(0).FindChild("cuechipcount_1")->IsVisible());
  // Place 2 comes after the two owned cues and holds one without fragments, whose count stays
  // hidden.
  EXPECT_FALSE(popups.Card(2).FindChild("cuechipcount_1")->IsVisible());

  // The back key only starts the closing: the page remains among the dialogs until its frame has
  // sunk, which the wait of 0.4 covers.
  popups.Run("key 27");
  EXPECT_TRUE(popups.IsOpen("changecue")) << "still sinking";
  popups.Run("wait 0.4");
  EXPECT_FALSE(popups.IsOpen("changecue"));
}

}  // namespace
}  // namespace game
