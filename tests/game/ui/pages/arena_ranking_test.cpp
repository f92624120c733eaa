// The arena ranking panel and the ranking reward dialog on the real host and game: the period's
// countdown, the rows with their medals and rewards as the server's callbacks deliver them, the
// slide in and out, and collecting each kind of reward.

#include "game/ui/pages/arena_ranking.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The device's bridge, keeping the requests for a phone number.
class PhoneNotes final : public platform::PhoneBridge {
 public:
  // The wrapped bridge is kept by reference, so it has to outlive this object.
  explicit PhoneNotes(platform::PhoneBridge& inner) : inner_(inner) {}
  // Counts the request first and then forwards it, so the host's own bridge still answers and the
  // game goes on as it would without the counter.
  bool Request(platform::SystemEvent event) override {
    if (event == platform::SystemEvent::SE_INPUT_PHONE) ++phone_numbers;
    return inner_.Request(event);
  }
  int phone_numbers = 0;

 private:
  platform::PhoneBridge& inner_;
};

// Rebuilds the service set with one entry exchanged. The braces fill the members by position, so
// this list has to follow the order in which platform::Services declares them.
platform::Services WithPhone(platform::Services& s, platform::PhoneBridge& phone) {
  return {s.log,       s.clock, s.random,     s.storage,  phone,    s.remote,
          s.analytics, s.audio, s.camera,     s.identity, s.server, s.net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// One running game per instance, with a known purse. The base receives driver and host before
// those members are constructed, so it can do no more than bind references to them at that point.
struct Ranking : test::DriverChecks {
  explicit Ranking(const std::string& language = "en")
      : DriverChecks(driver, host), options(Options(language)) {
    // Init comes before OnLoaded, and CloseAll then clears the pages that start-up opened. The
    // 1000 coins and 10 crystals set afterwards are the base for the sums expected in the reward
    // tests.
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.currency.m_cash = 1000;
    game.currency.m_crystal = 10;
  }
  ~Ranking() { std::filesystem::remove_all(options.data_folder); }

  // Static because it runs in the constructor's initializer list, before the members exist.
  static apps::HostOptions Options(const std::string& language) {
    apps::HostOptions o = test::DrivenOptions("arena-ranking-test", 6);
    o.language = language;
    return o;
  }
  void OpenPanel() {
    game.ui.OpenWindow("arena_ranking");
    Run("wait 0.3");
  }
  // Needs the panel open, since it goes through the live page. The cast to a reference throws
  // std::bad_cast when the control carries a script of another type.
  ArenaRankingList& Panel() {
    platform::Control* panel =
        game.ui.GetPage("arena_ranking")->Root().FindChild("bg_arenarank_list");
    return dynamic_cast<ArenaRankingList&>(*panel->Script());
  }
  // Addresses one control of one row; place 2 of dt_arenarank_item_name becomes
  // "arena_ranking/dt_arenarank_item_name#2". Places count from 1.
  json Row(const std::string& control, int place) {
    return Get("arena_ranking/" + control + "#" + std::to_string(place));
  }
  // The coins of the record as it was last saved.
  double SavedCoins() {
    // Parsing with exceptions off turns a missing or broken file into a value that is not an
    // object. That case and a record without "cash" both give -1, which no test expects as a sum.
    std::ifstream in(options.data_folder / "record_userdata.json");
    const json saved = json::parse(in, nullptr, false);
    return saved.is_object() ? saved.value("cash", -1.0) : -1.0;
  }

  // The order of these members matters: each is built from ones above it, and destruction runs the
  // other way, so the driver and the game go before the services and the host they refer to.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  PhoneNotes phone{checked.Get().phone};
  platform::Services services = WithPhone(checked.Get(), phone);
  Game game{services};
  apps::Driver driver{host, game, 5};
};

TEST(ArenaRanking, CountdownShowsDaysAndHoursOnlyWhenThereAreAnyAndStopsAtNothing) {
  Ranking ranking;
  ranking.OpenPanel();
  // Days and hours drop out separately when they are zero, while minutes and seconds stay. 86400 +
  // 59 has a day but no hour, so it reads " 1d 0m 59s".
  const std::pair<double, const char*> cases[] = {{86400 + 3600 + 61, " 1d 1h 1m 1s"},
                                                  {86400 + 59, " 1d 0m 59s"},
                                                  {59, " 0m 59s"},
                                                  {0, " 0m 0s"}};
  for (const auto& [seconds, text] : cases) {
    // The extra half second keeps the short run below from crossing a whole second: 59.5 less 0.02
    // is 59.48, which still shows 59.
    ranking.game.game_mgr.m_arena_time = seconds + 0.5;
    ranking.Run("wait 0.02");
    EXPECT_EQ(ranking.Get("arena_ranking/st_arena_time")["text"], text) << seconds;
  }
  // The last case left under half a second on the clock, so two more seconds run well past the
  // end. The exact 0 shows that the time is held there and does not turn negative.
  ranking.Run("wait 2");
  EXPECT_EQ(ranking.game.game_mgr.m_arena_time, 0);
}

TEST(ArenaRanking, RowsShowMedalsForTheFirstThreeAndEachPlacesRewardWhereTheListsHaveOne) {
  Ranking ranking;
  ranking.OpenPanel();
  EXPECT_TRUE(ranking.Get("arena_ranking/st_arenarank_empty")["visible"].get<bool>());
  GameMgr& mgr = ranking.game.game_mgr;
  // Kinds and amounts are two lists split at underscores and matched by place: first 500 jeton,
  // second 20 cash, third vipcard with no amount, fourth nothing.
  mgr.ArenaRankReward("jeton_cash_vipcard", "500_20", 3600);
  const char* names[] = {"Mei", "Kai_99", "Ola", "Ana"};
  // Trophies are 40 less the place, so the first row shows 39. Place 2 alone gets a country; the
  // others pass an empty one.
  for (int place = 1; place <= 4; ++place)
    mgr.ArenaRank(place, names[place - 1], place == 2 ? "DE" : "", 40 - place, place);
  EXPECT_FALSE(ranking.Get("arena_ranking/st_arenarank_empty")["visible"].get<bool>());
  for (int place = 1; place <= 3; ++place)
    EXPECT_EQ(ranking.Row("dt_arenarank_item_rank", place)["symbol"],
              "rank_dot" + std::to_string(place));
  EXPECT_EQ(ranking.Row("dt_arenarank_item_rank", 4)["text"], "4");
  // The name holds an underscore, the separator of the reward lists, and has to come through
  // whole.
  EXPECT_EQ(ranking.Row("dt_arenarank_item_name", 2)["text"], "Kai_99");
  EXPECT_EQ(ranking.Row("icon_arenarank_item_country", 2)["symbol"], "DE");
  // An empty country falls back to the ZZ picture.
  EXPECT_EQ(ranking.Row("icon_arenarank_item_country", 1)["symbol"], "ZZ");
  EXPECT_EQ(ranking.Row("dt_arenarank_item_trophy", 1)["text"], "39");

  EXPECT_EQ(ranking.Row("reward_type_anena", 1)["symbol"], "bar_gold");
  EXPECT_EQ(ranking.Row("rewardcount_arena", 1)["text"], "500");
  EXPECT_EQ(ranking.Row("reward_type_anena", 2)["symbol"], "bar_dia");
  EXPECT_EQ(ranking.Row("rewardcount_arena", 2)["text"], "20");
  // A kind of its own is told by its text in place of an amount; the fourth place has nothing.
  EXPECT_EQ(ranking.Row("rewardcount_arena", 3)["text"], "vipcard");
  // Get answers with "ok" false for a control that is not there, which is how a missing icon is
  // told from an empty one.
  EXPECT_FALSE(ranking.Get("arena_ranking/reward_type_anena#3")["ok"].get<bool>())
      << "only two icons are shown";
  EXPECT_FALSE(ranking.Get("arena_ranking/rewardcount_arena#4")["ok"].get<bool>());

  // A new period starts a new list; the rows stay until it redraws.
  mgr.ArenaRankReward("", "", 100);
  // The first row after the new reward call redraws the list: Ana takes row 1, the old row 2 is
  // gone, and the empty reward lists leave no amount.
  mgr.ArenaRank(1, "Ana", "NO", 2, 9);
  EXPECT_EQ(ranking.Row("dt_arenarank_item_name", 1)["text"], "Ana");
  EXPECT_FALSE(ranking.Get("arena_ranking/dt_arenarank_item_name#2")["ok"].get<bool>());
  EXPECT_FALSE(ranking.Get("arena_ranking/rewardcount_arena#1")["ok"].get<bool>());
  EXPECT_EQ(ranking.Problems(), Strings{});
}

TEST(ArenaRanking, ATouchOnThePanelSlidesItOutAndItsTabBringsItBack) {
  Ranking ranking;
  ranking.OpenPanel();
  const double in_x = ranking.Get("arena_ranking/btn_arenarank_hide")["rect"][0].get<double>();
  // A touch near the panel's foot, below its list.
  const json panel = ranking.Get("arena_ranking/bg_arenarank_list")["rect"];
  // The tap lands halfway across the panel and 6 units in from the rect's y. Hitting the list
  // instead would test the rows and not the panel's own touch.
  ranking.Run("tap @" + std::to_string(panel[0].get<double>() + panel[2].get<double>() / 2) + "," +
              std::to_string(panel[1].get<double>() + 6));
  ranking.Run("wait 0.5");
  EXPECT_FALSE(ranking.Panel().m_bopen);
  const double out_x = ranking.Get("arena_ranking/btn_arenarank_hide")["rect"][0].get<double>();
  EXPECT_GT(out_x, in_x + 250) << "the tab rides to the edge";
  ranking.Run("tap arena_ranking/btn_arenarank_hide");
  ranking.Run("wait 0.5");
  EXPECT_TRUE(ranking.Panel().m_bopen);
  // Compared within one unit, since the tab returns by a slide.
  EXPECT_NEAR(ranking.Get("arena_ranking/btn_arenarank_hide")["rect"][0].get<double>(), in_x, 1);
  ranking.Run("tap arena_ranking/btn_arenarank_hide");
  ranking.Run("wait 0.5");
  EXPECT_FALSE(ranking.Panel().m_bopen) << "the tab toggles";
}

TEST(ArenaReward, CollectingPaysCoinsOrCrystalsWithTheBoxAndSavesOnce) {
  // coins and crystals are the totals expected after collecting, not the gains; phone is the
  // number of requests for a phone number.
  struct Case {
    const char* kind;
    const char* amount;
    double coins, crystals;
    int phone;
  };
  // From 1000 coins and 10 crystals, 300 jeton gives 1300 coins and 20 cash gives 30 crystals.
  // huafei and vipcard ask for a phone number and leave the purse alone. "lots" is not a number,
  // so it pays nothing.
  for (const Case& c : {Case{"jeton", "300", 1300, 10, 0}, Case{"cash", "20", 1000, 30, 0},
                        Case{"huafei", "10", 1000, 10, 1}, Case{"vipcard", "1", 1000, 10, 1},
                        Case{"jeton", "lots", 1000, 10, 0}}) {
    Ranking ranking;
    ranking.game.game_mgr.GetAreanaReward(2, c.kind, c.amount);
    ranking.Run("wait 0.3");
    ASSERT_TRUE(ranking.game.ui.IsOpen("rewards")) << c.kind;
    EXPECT_EQ(ranking.Get("rewards/dt_arenareward_rank")["symbol"], "arena_your_ranking_2");
    ranking.Run("tap rewards/btn_arenareward_collect");
    EXPECT_FALSE(ranking.game.ui.IsOpen("rewards"));
    EXPECT_EQ(ranking.game.currency.m_cash, c.coins) << c.kind;
    EXPECT_EQ(ranking.game.currency.m_crystal, c.crystals) << c.kind;
    EXPECT_EQ(ranking.phone.phone_numbers, c.phone) << c.kind;
    // The request reached the host's bridge too, so it is answered with a refusal before the run
    // continues.
    if (c.phone > 0) ranking.Run("decline");
    // A changed total marks the rewards paid into the purse, and those are the cases that open the
    // getbox page.
    const bool paid_here = c.coins != 1000 || c.crystals != 10;
    EXPECT_EQ(ranking.game.ui.IsOpen("getbox"), paid_here) << c.kind;
    // With -1 standing for no readable record, the cases that pay no coins still need a saved
    // record holding 1000.
    EXPECT_EQ(ranking.SavedCoins(), c.coins) << c.kind;

    // The same dialog again, with no new reward, pays nothing more.
    ranking.game.ui.OpenDialog("rewards");
    ranking.Run("wait 0.3");
    // Escape closes the dialog without its button, the other road by which a pending reward could
    // be paid a second time.
    ranking.Run("key 27");
    EXPECT_FALSE(ranking.game.ui.IsOpen("rewards"));
    EXPECT_EQ(ranking.game.currency.m_cash, c.coins) << c.kind;
    EXPECT_EQ(ranking.phone.phone_numbers, c.phone) << c.kind;
  }
}

TEST(ArenaReward, ADialogClosedByAnythingButItsButtonPaysTheRewardQuietlyOnce) {
  Ranking ranking;
  ranking.game.game_mgr.GetAreanaReward(1, "jeton", "300");
  ranking.Run("wait 0.3");
  // A match that starts closes every page.
  ranking.game.ui.CloseAll();
  // The page's closing pays the 300 without the getbox page, so a reward is not lost when the
  // dialog is swept away.
  EXPECT_EQ(ranking.game.currency.m_cash, 1300);
  EXPECT_FALSE(ranking.game.ui.IsOpen("getbox"));
  EXPECT_EQ(ranking.SavedCoins(), 1300);
  ranking.game.ui.OpenDialog("rewards");
  ranking.Run("wait 0.3");
  ranking.Run("tap rewards/btn_arenareward_collect");
  EXPECT_EQ(ranking.game.currency.m_cash, 1300) << "a reward is paid once";

  // The same road for a reward that is not paid into the purse: closing still asks for the phone
  // number. The jeton reward before it asked for none, so the count ends at 1.
  ranking.game.game_mgr.GetAreanaReward(7, "huafei", "10");
  ranking.Run("wait 0.3");
  ranking.game.ui.CloseAll();
  EXPECT_EQ(ranking.phone.phone_numbers, 1);
}

TEST(ArenaReward, ShowsThePlaceTheKindsPictureOrItsTextAndTheAmountInBothLanguages) {
  for (const char* language : {"en", "chs"}) {
    Ranking ranking(language);
    ranking.game.game_mgr.GetAreanaReward(1, "jeton", "5000");
    ranking.Run("wait 0.3");
    EXPECT_EQ(ranking.Get("rewards/icon_arenareward_type")["symbol"], "bar_gold");
    // The amount arrives as plain digits and is shown with a thousands separator, the same in both
    // languages.
    EXPECT_EQ(ranking.Get("rewards/dt_arenareward_count")["text"], "5,000");
    ranking.Run("key 27");
    ranking.game.game_mgr.GetAreanaReward(100, "huafei", "30");
    ranking.Run("wait 0.3");
    EXPECT_EQ(ranking.Get("rewards/icon_arenareward_type")["symbol"], "huafei_max");
    // Sent while the huafei dialog is still open. A kind without a picture shows its name as text
    // in the icon's control.
    ranking.game.game_mgr.GetAreanaReward(3, "vipcard", "1");
    ranking.Run("wait 0.3");
    EXPECT_EQ(ranking.Get("rewards/icon_arenareward_type")["text"], "vipcard")
        << "a second reward replaces the first";
    EXPECT_EQ(ranking.Problems(), Strings{}) << language;
  }
}

}  // namespace
}  // namespace game
