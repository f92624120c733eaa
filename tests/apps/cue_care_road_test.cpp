// A cue's care, end to end on the real host and game with the virtual clock, by real touches: the
// strokes of a duel wear the equipped cue and its end gives experience; the cue is worn out, then
// repaired and upgraded from the shop's own cues; a video or a purchase declined gives nothing;
// taps twice over never pay twice; and a shortfall met in the middle of a duel leads to the shop,
// where coins bought bring a VIP discount to the cue's next price, and back into the duel, which is
// played to its end. Each road ends with the balances and the cue the care rules
// give. The development keys of the test channel stand in for many matches: one readies the
// cue's next upgrade (its experience and woods), the other wears it out at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/driven_options.h"
#include "support/road_session.h"

namespace apps {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

constexpr const char* kCue = "cue_1";  // the cue every player starts with
constexpr const char* kWood = "item_upgrade_1";
constexpr double kFullEnergy = 200;

// One run of the program on a data folder: started as the window starts it.
struct Session : test::RoadSession {
  Session(const std::filesystem::path& folder, const std::string& language)
      : RoadSession(test::DrivenOptionsIn(folder, 21, "test", language)) {}

  double Cash() { return driver.Run("record")["cash"].get<double>(); }
  // The cue's state and the woods held, in the record's stored form.
  json StoredCue() { return Stored()["cueData"][kCue]; }
  double Woods() { return Stored()["itemData"].value(kWood, 0.0); }
  json Stored() { return driver.Run("record")["data"]["data"]; }
};

// From the mode hub into a duel in the first city, until the duel's first turn begins.
void StartDuel(Session& run) {
  run.StartDuelIn(1);
  if (::testing::Test::HasFatalFailure()) return;
  run.UntilFirstTurn();
}

// Plays this side of the duel to its end, a shot at a time; the strokes it played.
int PlayToTheEnd(Session& run) {
  int strokes = 0;
  for (int shot = 0; shot < 150 && !run.Match()["over"]; ++shot) {
    if (run.Do("autoplay 1")["shots"] == 1) ++strokes;
  }
  EXPECT_TRUE(run.Match()["over"]) << "the duel is played to its end";
  return strokes;
}

// From the result back to the hub, past the popups a result may bring.
void BackToTheHub(Session& run) {
  run.Do("until vs 30");
  run.Do("wait 3");
  for (int key = 0; key < 5 && !run.Dialogs().empty(); ++key) {
    run.Do("key 27");
    run.Do("wait 0.5");
  }
  run.Do("tap vs/btn_quitgame_vs");
  run.Do("until level 10");
  run.Do("tap level/btn_return");
  run.Do("until gamemodel 10");
}

// The shop's list of own cues, and the card of the starting cue there.
void OpenTheCueFromTheShop(Session& run, const std::string& shop_button) {
  run.Do("tap " + shop_button);
  run.Do("until iapshop 5");
  run.Do("tap iapshop/rbtn_cuetype4");
  run.Do("wait 0.5");
  run.Do("tap iapshop/win_clonecue#1");
  run.Do("until cueupdate 5");
}

class CueCareRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(CueCareRoad, ADuelWearsTheCueWhichIsThenRepairedAndUpgradedOnceEach) {
  const test::FreshFolder folder("cue-care-road");
  double cash = 0;
  {
    Session run(folder, GetParam());
    run.FinishTheTutorial();
    run.ToTheHub();
    StartDuel(run);
    const int strokes = PlayToTheEnd(run);
    ASSERT_GT(strokes, 0);
    EXPECT_EQ(run.StoredCue()["energy"], kFullEnergy - strokes) << "one a stroke of ours";
    EXPECT_EQ(run.StoredCue()["exp"], 1) << "one a match";
    BackToTheHub(run);

    OpenTheCueFromTheShop(run, "gamemodel/btn_shop");
    EXPECT_EQ(run.Dialogs(), (Strings{"iapshop", "cueupdate"}));
    EXPECT_FALSE(run.Shown("cueupdate/btn_fix")) << "a few strokes leave no repair to pay";

    // Worn out at once: broken, with the low battery, and a full repair costs its whole price.
    run.Do("key 189");
    EXPECT_TRUE(run.Shown("cueupdate/st_cueupdate_broken"));
    EXPECT_EQ(run.Symbol("cueupdate/icon_cueupdate_battery"), "gan_line11");
    EXPECT_EQ(run.Get("cueupdate/dt_cueupgrade_price_repair")["text"], "200");

    // The free repair's video, skipped, gives nothing.
    run.Do("tap cueupdate/btn_video_fixcue");
    run.Do("wait 1");
    run.Do("decline");
    run.Do("wait 6");
    EXPECT_TRUE(run.Shown("cueupdate/st_cueupdate_broken"));
    EXPECT_EQ(run.game.record_userdata.GetCueEnergy(kCue), 0);

    // Repair for coins, tapped twice: paid once.
    cash = run.Cash();
    run.Do("tap cueupdate/btn_fix");
    run.driver.Run("tap cueupdate/btn_fix");
    EXPECT_EQ(run.Cash(), cash - 200);
    EXPECT_EQ(run.StoredCue()["energy"], kFullEnergy);
    EXPECT_FALSE(run.Shown("cueupdate/st_cueupdate_broken"));
    EXPECT_FALSE(run.Shown("cueupdate/btn_fix"));

    // One match's experience is not enough for the first level; the development key brings the
    // rest and the wood, and the upgrade, tapped twice, pays once.
    cash = run.Cash();
    run.Do("tap cueupdate/btn_upgrade");
    EXPECT_EQ(run.Symbol("cueupdate/dt_upgrade_warning"), "upgrade_lack_exp");
    EXPECT_EQ(run.Cash(), cash);
    run.Do("key 187");
    EXPECT_EQ(run.game.record_userdata.GetCueExp(kCue), 5) << "capped at what level 1 needs";
    run.Do("tap cueupdate/btn_upgrade");
    run.Do("tap cueupdate/btn_upgrade");
    EXPECT_EQ(run.Cash(), cash - 200);
    EXPECT_EQ(run.StoredCue(), (json{{"level", 1}, {"exp", 0}, {"energy", kFullEnergy}}));
    EXPECT_EQ(run.Woods(), 0);
    EXPECT_TRUE(run.Shown("cueupdate/ani_cueupgrade_star_1"));
    EXPECT_FALSE(run.Shown("cueupdate/ani_cueupgrade_star_2"));
    EXPECT_EQ(run.Symbol("cueupdate/dt_upgrade_warning"), "upgrade_lack_exp")
        << "the second tap asks for level 2's experience";

    run.Do("key 27");
    EXPECT_EQ(run.Dialogs(), Strings{"iapshop"});
    run.Do("key 27");
    EXPECT_EQ(run.Dialogs(), Strings{});
    EXPECT_TRUE(run.Shown("gamemodel/down_bar")) << "the top bar is back on the hub";
    cash = run.Cash();
    EXPECT_EQ(run.Problems(), Strings{});
  }
  // All of it was saved.
  Session again(folder, GetParam());
  EXPECT_EQ(again.Cash(), cash);
  EXPECT_EQ(again.StoredCue(), (json{{"level", 1}, {"exp", 0}, {"energy", kFullEnergy}}));
  EXPECT_EQ(again.Woods(), 0);
}

TEST_P(CueCareRoad, AShortfallInTheMiddleOfADuelComesBackToThePlayableDuel) {
  const test::FreshFolder folder("cue-care-road");
  {
    Session run(folder, GetParam());
    run.FinishTheTutorial();
    run.ToTheHub();
    const double start = run.Cash();
    StartDuel(run);
    const double fee = run.game.game_mgr.m_level_data.fee;
    EXPECT_EQ(run.Cash(), start - fee);

    // The match screen's cue button opens the shop over the duel.
    OpenTheCueFromTheShop(run, "game/btn_changecue");
    EXPECT_EQ(run.Dialogs(), (Strings{"iapshop", "cueupdate"}));
    run.Do("key 187");
    run.Do("tap cueupdate/btn_upgrade");
    EXPECT_EQ(run.Cash(), start - fee - 200);
    EXPECT_EQ(run.game.record_userdata.GetCueLevel(kCue), 1);

    // Level 2 asks 500 coins: the shop comes up on its coins with the hint, the cue unchanged.
    run.Do("key 187");
    run.Do("tap cueupdate/btn_upgrade");
    EXPECT_EQ(run.Dialogs(), (Strings{"cueupdate", "iapshop"}));
    EXPECT_TRUE(run.Shown("iapshop/no_cash_tip"));
    EXPECT_EQ(run.Cash(), start - fee - 200);
    EXPECT_EQ(run.Woods(), 3);
    EXPECT_EQ(run.StoredCue()["level"], 1);
    EXPECT_EQ(run.game.record_userdata.GetCueExp(kCue), 10);

    // A coin pack's purchase sheet, declined, gives nothing.
    run.Do("tap iapshop/win_clonecash#1");
    run.Do("decline");
    run.Do("wait 0.5");
    EXPECT_EQ(run.Cash(), start - fee - 200);
    EXPECT_EQ(run.game.record_userdata.data.userinfo.vipexp, 0);

    // The pack of 850000 coins, bought, brings VIP level 5 with its quarter off; back on the cue,
    // the price shows it, and the upgrade pays it.
    run.Do("tap iapshop/win_clonecash#5");
    run.Do("accept");
    run.Do("wait 1");
    for (int key = 0; key < 4 && run.Dialogs().back() != "iapshop"; ++key) run.Do("key 27");
    run.Do("key 27");
    EXPECT_EQ(run.Dialogs(), Strings{"cueupdate"});
    EXPECT_EQ(run.game.record_userdata.GetVipLv(), 5);
    EXPECT_EQ(run.Cash(), start - fee - 200 + 850000);
    EXPECT_FALSE(run.Shown("cueupdate/dt_upgrade_price"));
    EXPECT_EQ(run.Get("cueupdate/dt_upgrade_price_old")["text"], "500");
    EXPECT_EQ(run.Get("cueupdate/dt_upgrade_price_new")["text"], "375");
    EXPECT_EQ(run.Symbol("cueupdate/icon_upgrade_vip"), "vip_lv5");
    run.Do("tap cueupdate/btn_upgrade");
    EXPECT_EQ(run.Cash(), start - fee - 200 + 850000 - 375);
    EXPECT_EQ(run.StoredCue()["level"], 2);
    EXPECT_EQ(run.Woods(), 0);

    // Back to the duel, which goes on and ends.
    run.Do("key 27");
    EXPECT_EQ(run.Dialogs(), Strings{});
    EXPECT_EQ(run.Windows(), Strings{"game"});
    EXPECT_TRUE(run.Match()["running"]);
    EXPECT_FALSE(run.Match()["over"]);
    const int strokes = PlayToTheEnd(run);
    EXPECT_GT(strokes, 0);
    EXPECT_EQ(run.game.record_userdata.GetCueEnergy(kCue), kFullEnergy - strokes);
    EXPECT_EQ(run.game.record_userdata.GetCueExp(kCue), 1) << "the match's, after the upgrade";
    EXPECT_EQ(run.game.record_userdata.GetCueLevel(kCue), 2);
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CueCareRoad, ::testing::Values("en", "chs"));

}  // namespace
}  // namespace apps
