// The mini-games page on the real host and game with the virtual clock, driven by real touches:
// the two wheels with their video and purchase roads, the odd-or-even series, the chests, and
// turns cut short by closing the page, another tab or a spin granted elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/economy/prize_wheel.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/records/record_userdata.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/ui/pages/minigames_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Stands in for the chests' dialogs until their pages are installed.
class ChestDialog final : public platform::PageScript, public ChestOpening {
 public:
  // Takes the contents without showing them and counts the call, so a chest can be opened with no
  // reward screen behind it.
  void SetContent(const ChestContents&) override { ++contents; }
  int contents = 0;
};

// The base class is built before the members, so the driver and host it is given do not exist yet
// at that moment. Its constructor may bind the references but must not use them.
struct Fixture : test::DriverChecks {
  explicit Fixture(const std::string& channel = "test", std::uint64_t seed = 3)
      : DriverChecks(driver, host), options(test::DrivenOptions("minigames-test", seed, channel)) {
    game.Init();
    game.OnLoaded();
    for (const char* dialog : {"chestopen", "buychest"}) {
      if (!host.Ui().HasPage(dialog)) host.Ui().AddPage(dialog, std::make_unique<ChestDialog>());
    }
  }
  ~Fixture() { std::filesystem::remove_all(options.data_folder); }

  // The cast is to a reference, so a page with another script throws std::bad_cast here instead of
  // handing the test a null pointer.
  MiniGames& Page() { return dynamic_cast<MiniGames&>(game.ui.GetPage("minigames")->Script()); }
  // Tab 1 holds the wheels, 2 the odd-or-even game and 3 the chests. The wait lets the page come
  // up before a test touches it.
  void Open(int tab) {
    game.ui.OpenWindow("minigames", static_cast<double>(tab));
    Run("until minigames 3");
  }
  bool Enabled(const std::string& control) { return Get("minigames/" + control)["enabled"]; }
  bool Visible(const std::string& control) { return Get("minigames/" + control)["visible"]; }
  std::string Text(const std::string& control) { return Get("minigames/" + control)["text"]; }
  // Runs frames until the turn is over; a turn never lasts 11 s.
  void Finish() {
    Run("wait 11");
    EXPECT_FALSE(Page().m_bstart);
  }
  UserData& Data() { return game.record_userdata.data; }
  double Coins() { return game.currency.m_cash; }
  double Crystals() { return game.currency.m_crystal; }
  // What the record holds of every wheel prize, so one change shows what a spin paid.
  double Holdings() {
    double sum = Coins();
    for (const char* item :
         {"item_upgrade_1", "item_upgrade_2", "item_upgrade_3", "item_upgrade_4", "item_upgrade_5"})
      sum += 1e9 * game.record_userdata.GetItemCount(item);
    for (const char* chest : {"chest1", "chest2", "chest3"})
      sum += 1e10 * game.record_userdata.GetChestCount(chest);
    return sum;
  }
  // Gives a sector's prize in the same weights as Holdings, so the two must change together.
  // Sectors count from 1 and the table from 0: sector 12 reads entry 11. A sector below 1, such as
  // the -1 of a page that has drawn nothing, would wrap to a huge index, and the wheel's name must
  // be one that FindWheel knows.
  static double PrizeValue(std::string_view wheel, int sector) {
    const SpinSector& s = FindWheel(wheel)->sectors[static_cast<std::size_t>(sector - 1)];
    if (s.thing.starts_with("item")) return 1e9;
    if (s.thing.starts_with("chest")) return 1e10;
    return s.coins;
  }

  // Members are built in the order they stand here, and each one takes those above it: the host
  // needs the options, the game the checked services, the driver both host and game. Destruction
  // runs the other way, so the driver goes first.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 7};
};

TEST(MiniGames, ANormalSpinWithoutVideosPaysTheSectorUnderTheArrowThenGoesGoldenForAnHour) {
  Fixture f;
  f.Open(1);
  EXPECT_EQ(f.Get("minigames/spin_bg_1")["symbol"], "spin_bg3");
  const double before = f.Holdings();
  f.Run("tap minigames/btn_startspin1");
  // The sector is drawn at the press, not when the wheel stops, so the expected prize is known
  // while the turn still runs.
  const int sector = f.Page().m_desindex;
  ASSERT_GE(sector, 1);
  EXPECT_NE(sector, 1) << "weight 0";
  EXPECT_NE(sector, 9) << "weight 0";
  // While the wheel turns, the start button and the other tabs take no touch, which keeps a second
  // turn from beginning over the first.
  EXPECT_FALSE(f.Enabled("btn_startspin1"));
  EXPECT_FALSE(f.Enabled("rbtn_spin2"));
  EXPECT_FALSE(f.Visible("win_jiantou"));
  f.Finish();
  EXPECT_DOUBLE_EQ(f.Holdings(), before + Fixture::PrizeValue(kNormalWheel, sector));
  EXPECT_EQ(f.game.record_userdata.GetDailyTaskCount("daily_task_spin"), 1);
  EXPECT_TRUE(f.Visible("spin1reward"));
  EXPECT_TRUE(f.Enabled("btn_startspin1"));

  // The drawn sector's plate stands highest, straight under the arrow.
  const auto rect = [&](const std::string& c) { return f.Get("minigames/" + c)["rect"]; };
  // A rect is x, y, width, height, so a plate at x 100 with width 40 has its centre at 120.
  const auto centre_x = [&](const nlohmann::json& r) {
    return r[0].get<double>() + r[2].get<double>() / 2;
  };
  const auto centre_y = [&](const nlohmann::json& r) {
    return r[1].get<double>() + r[3].get<double>() / 2;
  };
  const auto won = rect("pl_spin1_" + std::to_string(sector));
  EXPECT_NEAR(centre_x(won), centre_x(rect("win_jiantou")), 0.5);
  // Larger y is higher on the screen, so the won plate must have the greatest centre of the
  // twelve. Together with the check against the arrow's x, this proves that the picture agrees
  // with the prize paid.
  for (int k = 1; k <= 12; ++k)
    if (k != sector) {
      EXPECT_LT(centre_y(rect("pl_spin1_" + std::to_string(k))), centre_y(won)) << k;
    }

  f.Run("wait 3");  // the flip animation's key frame
  EXPECT_EQ(f.Data().spin_index, kGoldenWheel);
  EXPECT_EQ(f.Get("minigames/spin_bg_1")["symbol"], "spin_bg");
  EXPECT_TRUE(f.Visible("bar_dia_9"));
  // The hour starts to run at the flip, inside the wait above, so up to three seconds may be gone
  // already.
  EXPECT_NEAR(f.Data().spin_freetime, 3600, 3);

  // Stops about one second short of the end of the free time. Going to another tab and back then
  // gives the page an occasion to choose the wheel again; the golden one must stay. The further
  // 1.5 s pass the end, and the same round trip brings the normal wheel.
  f.Run("wait " + std::to_string(f.Data().spin_freetime - 1));
  f.Run("tap minigames/rbtn_spin2");
  f.Run("tap minigames/rbtn_spin1");
  EXPECT_EQ(f.Data().spin_index, kGoldenWheel) << "some free time is left";
  f.Run("wait 1.5");
  f.Run("tap minigames/rbtn_spin3");
  f.Run("tap minigames/rbtn_spin1");
  EXPECT_EQ(f.Data().spin_index, kNormalWheel);
  EXPECT_EQ(f.Get("minigames/spin_bg_1")["symbol"], "spin_bg3");
}

TEST(MiniGames, TheGoldenSpinIsBoughtThroughThePurchaseSheetAndADeclineStartsNothing) {
  Fixture f("desktop");
  // Wheel and free time are set before the page opens, so it comes up golden with half an hour
  // left.
  f.Data().spin_index = std::string(kGoldenWheel);
  f.Data().spin_freetime = 1800;
  f.Open(1);
  EXPECT_EQ(f.Get("minigames/st_need_cry")["symbol"],
            PriceRow(f.game.channel.m_iap_index).spin.price);
  const double before = f.Holdings();
  f.Run("tap minigames/btn_startspin1");
  f.Run("decline");
  // Longer than a whole turn, so a spin begun in spite of the refusal would have ended and paid by
  // the time the holdings are compared.
  f.Run("wait 11");
  EXPECT_FALSE(f.Page().m_bstart);
  EXPECT_DOUBLE_EQ(f.Holdings(), before);
  EXPECT_TRUE(f.Enabled("btn_startspin1"));

  f.Run("tap minigames/btn_startspin1");
  f.Run("accept");
  EXPECT_TRUE(f.Page().m_bstart);
  const int sector = f.Page().m_desindex;
  f.Finish();
  EXPECT_DOUBLE_EQ(f.Holdings(), before + Fixture::PrizeValue(kGoldenWheel, sector));
  // Of the 1800 seconds, the waits of 11, 11 and 3 have used about 25, so the wheel has no reason
  // to change after this spin.
  f.Run("wait 3");
  EXPECT_EQ(f.Data().spin_index, kGoldenWheel) << "free time is left, so no flip";
}

TEST(MiniGames, TheFreeSpinWithVideosTurnsOnlyWhenTheVideoRanOutAndAVideoLessDeviceGoesGolden) {
  Fixture f("desktop");
  f.Open(1);
  EXPECT_EQ(f.Data().spin_index, kNormalWheel);
  const double before = f.Holdings();
  f.Run("tap minigames/btn_startspin1");
  f.Run("decline");
  // The video would last five seconds. Waiting six shows that breaking it off also cancels the
  // reward that would have come at its end.
  f.Run("wait 6");
  EXPECT_DOUBLE_EQ(f.Holdings(), before);
  EXPECT_FALSE(f.Page().m_bstart);

  f.Run("tap minigames/btn_startspin1");
  f.Run("wait 5.2");  // the video's five seconds
  ASSERT_TRUE(f.Page().m_bstart);
  const int sector = f.Page().m_desindex;
  f.Finish();
  EXPECT_DOUBLE_EQ(f.Holdings(), before + Fixture::PrizeValue(kNormalWheel, sector));

  f.host.Phone().SetVideoReady(false);
  // Puts the record back to a normal wheel with no free time, whatever the spin above left. In
  // that state a return to the tab keeps the normal wheel if a video can be had; here the lack of
  // one is what turns it golden.
  f.Data().spin_freetime = 0;
  f.Data().spin_index = std::string(kNormalWheel);
  f.Run("tap minigames/rbtn_spin3");
  f.Run("tap minigames/rbtn_spin1");
  EXPECT_EQ(f.Data().spin_index, kGoldenWheel) << "no video ready";
}

TEST(MiniGames, AStakeOneSeriesFromCounterZeroIsRightThenWrongAndPaysAThousand) {
  Fixture f;
  f.game.currency.m_crystal = 10;
  f.Open(2);
  EXPECT_FALSE(f.Visible("list_btn4_1"));
  f.Run("tap minigames/btn_startspin2");
  EXPECT_TRUE(f.Visible("list_btn4_1")) << "the first press only reveals";
  EXPECT_DOUBLE_EQ(f.Crystals(), 10);
  EXPECT_FALSE(f.Page().m_bstart);

  const double coins = f.Coins();
  // The second press takes the stake, 2 of the 10 crystals. No choice was tapped, so the guess is
  // the page's first setting, odd.
  f.Run("tap minigames/btn_startspin2");
  EXPECT_DOUBLE_EQ(f.Crystals(), 8);
  EXPECT_FALSE(f.Enabled("rbtn_choose2"));
  f.Finish();
  EXPECT_EQ(f.Page().m_desindex % 2, 1) << "odd was chosen and the first guess is right";
  EXPECT_EQ(f.Get("minigames/mini_1_2")["symbol"], "gz_text3");
  EXPECT_EQ(f.Get("minigames/win_ballnum1")["symbol"],
            "ball_num" + std::to_string(f.Page().m_desindex));
  // The thousand is shown as won but not paid yet: the coins change when the series ends with the
  // wrong guess below.
  EXPECT_EQ(f.Text("total_reward"), "1000");
  EXPECT_FALSE(f.Enabled("rbtn_choose2")) << "the stake holds during a series";
  // A right guess moves the counter on by 1 or 2, and either is accepted. The wrong guess that
  // follows must leave it where it is.
  const double counter = f.Data().exp;
  EXPECT_TRUE(counter == 1 || counter == 2) << counter;

  f.Run("tap minigames/btn_startspin2");
  EXPECT_DOUBLE_EQ(f.Crystals(), 8) << "the series goes on unpaid";
  f.Finish();
  EXPECT_EQ(f.Page().m_desindex % 2, 0);
  EXPECT_EQ(f.Get("minigames/mini_1_2")["symbol"], "gz_text4");
  EXPECT_DOUBLE_EQ(f.Coins(), coins + 1000);
  EXPECT_EQ(f.Text("total_reward"), "0");
  EXPECT_DOUBLE_EQ(f.Data().exp, counter);
  EXPECT_TRUE(f.Enabled("rbtn_choose2"));
  // Other dialogs may be open beside the popup, so the list is searched instead of compared whole.
  const Strings dialogs = f.Dialogs();
  EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), "getbox"), dialogs.end()) << "with the popup";
}

TEST(MiniGames, TooFewCrystalsForTheStakeOpenTheShopAndStartNothing) {
  Fixture f;
  f.game.currency.m_crystal = 7;
  f.Open(2);
  f.Run("tap minigames/btn_startspin2");  // reveal
  // The third stake costs more than the 7 crystals held. It is chosen after the reveal, which is
  // free.
  f.Run("tap minigames/rbtn_choose3");
  f.Run("tap minigames/btn_startspin2");
  EXPECT_DOUBLE_EQ(f.Crystals(), 7);
  EXPECT_FALSE(f.Page().m_bstart);
  // The value of a page that has drawn nothing, so the refusal came before the draw and not merely
  // before the payment.
  EXPECT_EQ(f.Page().m_desindex, -1);
  EXPECT_TRUE(f.game.ui.IsOpen("minigames")) << "the page stays beneath the shop";
}

TEST(MiniGames, AChestOpensFromTheCountAndNoChestLeadsToThePurchase) {
  Fixture f;
  // One chest of the second kind and none of the first, so both captions can be checked in one
  // opening.
  f.game.record_userdata.AddChestCount("chest2", 1);
  f.Open(3);
  EXPECT_EQ(f.Text("st_chestcount2"), "1");
  EXPECT_EQ(f.Get("minigames/chesttext2")["symbol"], "lucky_text9");
  EXPECT_EQ(f.Get("minigames/chesttext1")["symbol"], "bx_text8");
  EXPECT_EQ(f.Text("st_max3"), "200000");
  f.Run("tap minigames/btn_openbox2");
  EXPECT_DOUBLE_EQ(f.game.record_userdata.GetChestCount("chest2"), 0);
  EXPECT_EQ(f.game.record_userdata.GetDailyTaskCount("daily_task_openchest"), 1);
  EXPECT_EQ(f.Dialogs(), Strings{"chestopen"});
  EXPECT_EQ(f.Text("st_chestcount2"), "0");

  // The first dialog has to go, since the next check compares the whole list of dialogs.
  f.game.ui.Close("chestopen");
  f.Run("tap minigames/btn_openbox2");
  EXPECT_EQ(f.Dialogs(), Strings{"buychest"});
  EXPECT_DOUBLE_EQ(f.game.record_userdata.GetChestCount("chest2"), 0);
}

TEST(MiniGames, ClosingDuringASpinPaysItOnceFlipsAndGivesTheControlsBack) {
  Fixture f;
  f.Open(1);
  const double before = f.Holdings();
  f.Run("tap minigames/btn_startspin1");
  const int sector = f.Page().m_desindex;
  // Two seconds fall well inside the turn, so the back key below, key 27, closes the page with the
  // prize still unpaid.
  f.Run("wait 2");
  f.Run("key 27");
  EXPECT_FALSE(f.game.ui.IsOpen("minigames"));
  EXPECT_DOUBLE_EQ(f.Holdings(), before + Fixture::PrizeValue(kNormalWheel, sector));
  EXPECT_EQ(f.Data().spin_index, kGoldenWheel) << "the flip is not skipped by leaving";

  f.Open(1);
  // Outlasts a whole turn. If the interrupted one had stayed alive through the closing, it would
  // end now and pay a second time.
  f.Run("wait 12");
  EXPECT_DOUBLE_EQ(f.Holdings(), before + Fixture::PrizeValue(kNormalWheel, sector));
  EXPECT_TRUE(f.Enabled("btn_startspin1"));
  EXPECT_TRUE(f.Enabled("rbtn_spin2"));
}

TEST(MiniGames, AGuessCutShortByClosingOrByASpinGrantIsSettledOnce) {
  for (const bool by_grant : {false, true}) {
    Fixture f;
    f.game.currency.m_crystal = 10;
    f.Open(2);
    f.Run("tap minigames/btn_startspin2");
    // The first tap reveals the board, this one pays the stake and starts the guess.
    f.Run("tap minigames/btn_startspin2");
    f.Run("wait 1");
    const double before = f.Holdings();
    if (by_grant) {
      f.Page().StartSpin1();
      EXPECT_EQ(f.Page().m_type, MiniGames::kWheelTab) << "the granted spin turns in view";
      EXPECT_TRUE(f.Page().m_bstart);
    } else {
      f.Run("key 27");
    }
    EXPECT_GE(f.Data().exp, 1) << "the right first guess counted, " << by_grant;
    const double counter = f.Data().exp;
    f.Run("wait 12");
    EXPECT_DOUBLE_EQ(f.Data().exp, counter) << by_grant;
    // The thousand for a right guess waits for the end of the series, so leaving here changes no
    // coins.
    if (!by_grant) {
      EXPECT_DOUBLE_EQ(f.Holdings(), before);
    }
    if (by_grant) {
      EXPECT_FALSE(f.Page().m_bstart);
      // The field m_desindex serves both games. After the grant it holds the wheel's sector and no
      // longer the ball of the guess.
      EXPECT_DOUBLE_EQ(f.Holdings(),
                       before + Fixture::PrizeValue(kNormalWheel, f.Page().m_desindex));
      EXPECT_TRUE(f.Enabled("btn_startspin1"));
    }
  }
}

TEST(MiniGames, ASpinGrantedWithThePageClosedIsPaidAtOnceAndADoubleTapPaysOnce) {
  Fixture f;
  const double before = f.Holdings();
  // No frame runs between the grant and the check, so with the page closed the prize must be paid
  // inside this call.
  f.Page().StartSpin1();
  const int sector = f.Page().m_desindex;
  EXPECT_DOUBLE_EQ(f.Holdings(), before + Fixture::PrizeValue(kNormalWheel, sector));
  EXPECT_EQ(f.Data().spin_index, kGoldenWheel);

  f.Data().spin_index = std::string(kNormalWheel);
  f.Data().spin_freetime = 0;
  f.Open(1);
  const double start = f.Holdings();
  f.Run("tap minigames/btn_startspin1");
  const int drawn = f.Page().m_desindex;
  f.driver.Run("tap minigames/btn_startspin1");  // disabled: refused
  // A refresh in the middle of a turn must neither end it nor pay for it. The extra wait after
  // Finish would show a late second payment.
  f.Page().UpdateInfo();
  f.Finish();
  f.Run("wait 12");
  EXPECT_DOUBLE_EQ(f.Holdings(), start + Fixture::PrizeValue(kNormalWheel, drawn));
}

}  // namespace
}  // namespace game
