// The reward roads, end to end on the real host and game with the virtual clock, by real touches:
// the two wheels, an odd-or-even series, turns cut short, the daily tasks and their star chest, the
// login gift over a week of days, the free coins and video, and the gift packs inside and outside
// their windows. Each road ends with the balances that the game's rules give, worked out here from
// those rules' tables and not from what the pages did.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "game/scripts/tables/economy_tables.h"
#include "game/ui/controls/ring.h"
#include "game/ui/pages/minigames_page.h"
#include "support/driven_options.h"
#include "support/road_session.h"

namespace apps {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;
constexpr double kPi = std::numbers::pi;

// The first day of every road; a later day is a fresh game on the same folder.
platform::TimeRecord Day(int day, int hour = 10) {
  // March 2025 has 31 days; the roads stay inside it.
  return platform::TimeRecord{2025, 3, 3 + day, hour, 0, 0};
}

// One run of the program on a data folder, started as the window starts it.
struct Session : test::RoadSession {
  Session(const std::filesystem::path& folder, const std::string& language,
          const std::string& channel, const platform::TimeRecord& now = Day(1))
      : RoadSession(test::DrivenOptionsIn(folder, 21, channel, language, now)) {}

  bool Enabled(const std::string& control) {
    const json answer = Get(control);
    return answer["ok"] && answer["enabled"];
  }
  double Coins() { return driver.Run("record")["cash"].get<double>(); }
  double Crystals() { return driver.Run("record")["crystal"].get<double>(); }
  double Items(const std::string& item) { return game.record_userdata.GetItemCount(item); }
  double Chests(const std::string& chest) { return game.record_userdata.GetChestCount(chest); }
  double VipPoints() { return game.record_userdata.data.userinfo.vipexp; }
  game::UserData& Data() { return game.record_userdata.data; }
  game::MiniGames& MiniGames() {
    return dynamic_cast<game::MiniGames&>(game.ui.GetPage("minigames")->Script());
  }
  // The wheel's turn as drawn: the angle plus half a sector.
  double WheelTurn() {
    platform::Control* wheel = game.ui.GetPage("minigames")->Root().FindChild("win_spin");
    return dynamic_cast<game::PrizeRing&>(*wheel->Script()).Rotate();
  }
  // Closes the popups a grant opens (its gain, a new VIP level), as a player does, with the back
  // key.
  void CloseGainPopups() {
    const auto popup = [this] {
      const Strings dialogs = Dialogs();
      return !dialogs.empty() && (dialogs.back() == "getbox" || dialogs.back() == "vipup");
    };
    for (int key = 0; key < 4 && popup(); ++key) {
      Do("key 27");
      Do("wait 0.5");
    }
  }
};

// A returning player: the lesson done, so the start button leads on to the menus.
void FinishTheLesson(Session& run) {
  run.game.record_userdata.SetTutorialDone();
}

// From the splash through the main menu's start button, which takes the free wheel's detour to
// the mini games while the normal wheel waits and goes to the mode hub otherwise.
void StartFromTheSplash(Session& run, const std::string& page) {
  run.Do("until mainmenu 30");
  run.Do("tap mainmenu/btn_startgame_main");
  run.Do("until " + page + " 10");
}

// The wheels as the rules give them: each sector's label and prize.
struct Sector {
  const char* label;
  double coins;
  const char* thing;  // an item or a chest, else empty
};
constexpr Sector kNormalWheel[12] = {{"10K", 10000, ""},
                                     {"200", 200, ""},
                                     {"box_lv1", 0, "chest1"},
                                     {"500", 500, ""},
                                     {"wood_lv2", 0, "item_upgrade_2"},
                                     {"1000", 1000, ""},
                                     {"wood_lv1", 0, "item_upgrade_1"},
                                     {"2000", 2000, ""},
                                     {"20K", 20000, ""},
                                     {"5000", 5000, ""},
                                     {"box_lv2", 0, "chest2"},
                                     {"wood_lv3", 0, "item_upgrade_3"}};
constexpr Sector kGoldenWheel[12] = {{"100K", 100000, ""},
                                     {"5000", 5000, ""},
                                     {"box_lv2", 0, "chest2"},
                                     {"wood_lv5", 0, "item_upgrade_5"},
                                     {"200K", 200000, ""},
                                     {"8000", 8000, ""},
                                     {"wood_lv4", 0, "item_upgrade_4"},
                                     {"20K", 20000, ""},
                                     {"50K", 50000, ""},
                                     {"75K", 75000, ""},
                                     {"box_lv3", 0, "chest3"},
                                     {"2000", 2000, ""}};

// What the record holds of everything a wheel can pay, to compare before and after a spin.
struct Holdings {
  double coins = 0;
  std::vector<double> things;
  bool operator==(const Holdings&) const = default;
};
constexpr const char* kThings[] = {"chest1",         "chest2",         "chest3",
                                   "item_upgrade_1", "item_upgrade_2", "item_upgrade_3",
                                   "item_upgrade_4", "item_upgrade_5"};
Holdings HoldingsOf(Session& run) {
  Holdings held{run.Coins(), {}};
  for (std::string thing : kThings)
    held.things.push_back(thing.starts_with("chest") ? run.Chests(thing) : run.Items(thing));
  return held;
}
Holdings Plus(Holdings held, const Sector& prize) {
  held.coins += prize.coins;
  for (std::size_t i = 0; i < std::size(kThings); ++i)
    if (std::string(kThings[i]) == prize.thing) held.things[i] += 1;
  return held;
}

// How opaque a control is drawn, its own alpha and its animation's times those of the controls
// that hold it up to the screen: 0 for a control that a player cannot see. An empty name asks for
// the page itself.
double Drawn(Session& run, const std::string& page, const std::string& control) {
  platform::Control& root = run.game.ui.GetPage(page)->Root();
  platform::Control* at = control.empty() ? &root : root.FindChild(control);
  double alpha = 1;
  for (; at != nullptr; at = at->Parent())
    alpha *= dynamic_cast<engine::ui::Widget&>(*at).OwnAlpha();
  return alpha;
}

double CentreX(const json& rect) {
  return rect[0].get<double>() + rect[2].get<double>() / 2;
}
double CentreY(const json& rect) {
  return rect[1].get<double>() + rect[3].get<double>() / 2;
}

// The sector whose plate stands under the arrow: straight below its tip and the highest of all.
int SectorUnderTheArrow(Session& run) {
  const double arrow = CentreX(run.Get("minigames/win_jiantou")["rect"]);
  int best = 0;
  double top = -1e9;
  for (int k = 1; k <= 12; ++k) {
    const json rect = run.Get("minigames/pl_spin1_" + std::to_string(k))["rect"];
    if (CentreY(rect) > top) {
      top = CentreY(rect);
      best = k;
    }
  }
  const json rect = run.Get("minigames/pl_spin1_" + std::to_string(best))["rect"];
  EXPECT_NEAR(CentreX(rect), arrow, 0.5) << "the highest plate stands under the arrow";
  return best;
}

// The label a sector shows: a picture for a label with "_", else the text.
std::string LabelOf(Session& run, int sector) {
  const json label = run.Get("minigames/st_spin1_" + std::to_string(sector));
  const std::string symbol = label["symbol"].is_string() ? label["symbol"].get<std::string>() : "";
  return symbol.find('_') != std::string::npos ? symbol : label["text"].get<std::string>();
}

// A spin from the press on: it turns at least 7.8 s and at most 10.2 s, its wheel never turns
// back, and it stops with the drawn sector under the arrow, the wheel turned by five whole turns
// plus the sectors before it (and the half sector it is drawn with). Answers that sector.
int WatchTheSpin(Session& run) {
  EXPECT_FALSE(run.Enabled("minigames/btn_startspin1")) << "the controls rest while it turns";
  EXPECT_FALSE(run.Enabled("minigames/rbtn_spin2"));
  EXPECT_FALSE(run.Shown("minigames/win_jiantou"));
  double last = run.WheelTurn();
  for (int step = 0; step < 13; ++step) {
    run.Do("wait 0.6");
    EXPECT_GT(run.WheelTurn(), last) << "mid-spin, at " << 0.6 * (step + 1) << " s";
    last = run.WheelTurn();
  }
  EXPECT_TRUE(run.MiniGames().m_bstart) << "still turning at 7.8 s";
  run.Do("wait 2.5");
  EXPECT_FALSE(run.MiniGames().m_bstart) << "stopped by 10.3 s";
  const int sector = SectorUnderTheArrow(run);
  const double turned = run.WheelTurn() - kPi / 12;
  EXPECT_NEAR(turned, 10 * kPi + (sector - 1) * kPi / 6, 1e-9);
  EXPECT_EQ(run.MiniGames().m_desindex, sector) << "the drawn sector is the one shown";
  EXPECT_TRUE(run.Enabled("minigames/btn_startspin1")) << "the controls come back";
  EXPECT_TRUE(run.Enabled("minigames/rbtn_spin2"));
  EXPECT_TRUE(run.Shown("minigames/spin1reward"));
  return sector;
}

class RewardRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(RewardRoad, TheFreeWheelPaysItsSectorThenTheGoldenWheelIsBoughtAndCountsDown) {
  const test::FreshFolder folder("reward-road");
  {
    // A channel without rewarded videos: the free spin is free.
    Session run(folder, GetParam(), "test");
    FinishTheLesson(run);
    StartFromTheSplash(run, "minigames");
    EXPECT_EQ(run.Get("minigames/spin_bg_1")["symbol"], "spin_bg3") << "the normal wheel";
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(LabelOf(run, k), kNormalWheel[k - 1].label) << k;

    const Holdings before = HoldingsOf(run);
    run.Do("tap minigames/btn_startspin1");
    const int sector = WatchTheSpin(run);
    EXPECT_NE(sector, 1) << "weight 0";
    EXPECT_NE(sector, 9) << "weight 0";
    EXPECT_EQ(HoldingsOf(run), Plus(before, kNormalWheel[sector - 1]));
    EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_spin"), 1);
    EXPECT_EQ(run.Dialogs(), Strings{}) << "wheel coins come without the gain popup";

    // The flip: the golden wheel for an hour of running time, counted down on the page.
    run.Do("wait 3");
    EXPECT_EQ(run.Data().spin_index, "spin_reward_golden");
    EXPECT_EQ(run.Get("minigames/spin_bg_1")["symbol"], "spin_bg");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(LabelOf(run, k), kGoldenWheel[k - 1].label) << k;
    EXPECT_TRUE(run.Shown("minigames/bar_dia_9"));
    EXPECT_TRUE(run.Shown("minigames/win_spin_freetime"));
    const double free_time = run.Data().spin_freetime;
    EXPECT_GT(free_time, 3590);
    EXPECT_LE(free_time, 3600);
    run.Do("wait 10");
    EXPECT_NEAR(run.Data().spin_freetime, free_time - 10, 1e-6) << "it runs with the game";
    EXPECT_EQ(run.Get("minigames/st_spin_freetime")["text"],
              run.game.ui.DurationToString(run.Data().spin_freetime));

    // A golden spin declined at the purchase grants nothing and turns nothing; then bought.
    const Holdings golden_before = HoldingsOf(run);
    const double vip = run.VipPoints();
    run.Do("tap minigames/btn_startspin1");
    EXPECT_EQ(run.Do("decline")["sheet"], "purchase");
    run.Do("wait 1");
    EXPECT_FALSE(run.MiniGames().m_bstart);
    EXPECT_TRUE(run.Enabled("minigames/btn_startspin1"));
    EXPECT_EQ(HoldingsOf(run), golden_before);
    EXPECT_EQ(run.VipPoints(), vip);
    run.Do("tap minigames/btn_startspin1");
    EXPECT_EQ(run.Do("accept")["sheet"], "purchase");
    // Its VIP points reach the first VIP level, which says so over the turning wheel.
    EXPECT_EQ(run.Dialogs(), Strings{"vipup"});
    run.Do("key 27");
    const int golden = WatchTheSpin(run);
    EXPECT_EQ(HoldingsOf(run), Plus(golden_before, kGoldenWheel[golden - 1]));
    EXPECT_EQ(run.VipPoints(), vip + game::PriceRow(run.game.channel.m_iap_index).spin.vipexp)
        << "the product's VIP points";
    EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_spin"), 2);
    run.CloseGainPopups();
    run.Do("wait 3");
    EXPECT_EQ(run.Data().spin_index, "spin_reward_golden") << "free time is left";
    EXPECT_EQ(run.Problems(), Strings{});
  }
  // The flip saved the golden wheel and what was left of its hour, which runs on only while the
  // game runs; once it is out, the tab's next drawing brings the free wheel back.
  Session again(folder, GetParam(), "test");
  EXPECT_EQ(again.Data().spin_index, "spin_reward_golden");
  const double left = again.Data().spin_freetime;
  EXPECT_GT(left, 3500);
  StartFromTheSplash(again, "gamemodel");
  again.Do("tap gamemodel/btn_model_minigame");
  again.Do("until minigames 5");
  EXPECT_EQ(again.Get("minigames/spin_bg_1")["symbol"], "spin_bg");
  again.Do("wait " + std::to_string(std::ceil(left)));
  EXPECT_EQ(again.Data().spin_freetime, 0);
  EXPECT_FALSE(again.Shown("minigames/win_spin_freetime"));
  again.Do("tap minigames/rbtn_spin3");
  again.Do("tap minigames/rbtn_spin1");
  EXPECT_EQ(again.Data().spin_index, "spin_reward");
  EXPECT_EQ(again.Get("minigames/spin_bg_1")["symbol"], "spin_bg3");
  EXPECT_FALSE(again.Shown("minigames/bar_dia_9"));
}

TEST_P(RewardRoad, TheVideoSpinTurnsOnlyForAVideoWatchedToItsEnd) {
  const test::FreshFolder folder("reward-road");
  Session run(folder, GetParam(), "desktop");  // rewarded videos, and one ready
  FinishTheLesson(run);
  StartFromTheSplash(run, "minigames");
  EXPECT_TRUE(run.Shown("minigames/ic_startspin1_video"));
  const Holdings before = HoldingsOf(run);

  run.Do("tap minigames/btn_startspin1");
  EXPECT_EQ(run.Do("decline")["sheet"], "video");
  run.Do("wait 12");
  EXPECT_FALSE(run.MiniGames().m_bstart) << "nothing turns for a video cut short";
  EXPECT_EQ(HoldingsOf(run), before);
  EXPECT_TRUE(run.Enabled("minigames/btn_startspin1"));
  EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_spin"), 0);

  run.Do("tap minigames/btn_startspin1");
  EXPECT_EQ(run.Do("accept")["sheet"], "video");
  const int sector = WatchTheSpin(run);
  EXPECT_EQ(HoldingsOf(run), Plus(before, kNormalWheel[sector - 1]));
  // A double tap on the start button while it turns pays nothing more.
  run.Do("wait 3");
  EXPECT_EQ(HoldingsOf(run), Plus(before, kNormalWheel[sector - 1]));
  EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_spin"), 1);
  EXPECT_EQ(run.Problems(), Strings{});
}

// The stake table as the rules give it.
constexpr int kStakePrice[3] = {2, 4, 8};
constexpr double kPrize[3][4] = {
    {1000, 10000, 50000, 100000}, {10000, 50000, 200000, 500000}, {50000, 200000, 500000, 1000000}};

// The ball in front of the ring: the lowest on the screen and the nearest the ring's middle.
int BallInFront(Session& run) {
  const double middle = CentreX(run.Get("minigames/list_spin")["rect"]);
  int front = 0;
  double lowest = 1e9;
  for (int n = 1; n <= 15; ++n) {
    const json ball = run.Get("minigames/win_ball#" + std::to_string(n));
    if (!ball["ok"]) continue;
    if (CentreY(ball["rect"]) < lowest) {
      lowest = CentreY(ball["rect"]);
      front = n;
    }
  }
  const json ball = run.Get("minigames/win_ball#" + std::to_string(front));
  EXPECT_NEAR(CentreX(ball["rect"]), middle, 0.5);
  const std::string symbol = ball["symbol"];
  return std::stoi(symbol.substr(std::string("ball_").size()));
}

// One start press of a series and its ring: answers the ball brought to the front.
int PlayAGuess(Session& run) {
  run.Do("tap minigames/btn_startspin2");
  EXPECT_TRUE(run.MiniGames().m_bstart);
  EXPECT_FALSE(run.Enabled("minigames/rbtn_choose1")) << "no stake changes while it turns";
  run.Do("wait 11");
  EXPECT_FALSE(run.MiniGames().m_bstart);
  const int ball = BallInFront(run);
  EXPECT_EQ(ball, run.MiniGames().m_desindex);
  return ball;
}

TEST_P(RewardRoad, OddOrEvenSeriesFollowTheHiddenCounterAndPayTheirPrizesExactly) {
  const test::FreshFolder folder("reward-road");
  Session run(folder, GetParam(), "test");
  FinishTheLesson(run);
  run.Data().spin_index = "spin_reward_golden";
  StartFromTheSplash(run, "gamemodel");
  run.Do("tap gamemodel/btn_model_minigame");
  run.Do("until minigames 5");
  run.Do("tap minigames/rbtn_spin2");
  ASSERT_EQ(run.Data().exp, 0) << "a new record's counter";
  ASSERT_EQ(run.Crystals(), 0);

  // The first press only shows the game; without crystals the next opens the shop on its
  // crystals, and closing it leaves the game as it was.
  run.Do("tap minigames/btn_startspin2");
  EXPECT_FALSE(run.MiniGames().m_bstart);
  EXPECT_TRUE(run.Shown("minigames/list_btn4_1"));
  run.Do("tap minigames/btn_startspin2");
  EXPECT_FALSE(run.MiniGames().m_bstart) << "no series starts";
  EXPECT_EQ(run.Dialogs(), Strings{"iapshop"});
  run.Do("key 27");
  run.Do("wait 1");
  EXPECT_EQ(run.Dialogs(), Strings{});
  EXPECT_EQ(run.Windows().back(), "minigames");
  EXPECT_TRUE(run.Enabled("minigames/btn_startspin2"));
  EXPECT_EQ(run.Crystals(), 0);

  run.Do("console crystal 30");
  run.CloseGainPopups();
  const double crystals = run.Crystals();

  // Stake 1 on odd from a counter of 0: right, then wrong, paying the first prize.
  double coins = run.Coins();
  const int first = PlayAGuess(run);
  EXPECT_EQ(first % 2, 1) << "threshold 0: right";
  EXPECT_EQ(run.Crystals(), crystals - kStakePrice[0]);
  EXPECT_EQ(run.Get("minigames/mini_1_2")["symbol"], "gz_text3");
  EXPECT_EQ(run.Get("minigames/win_ballnum1")["symbol"], "ball_num" + std::to_string(first));
  EXPECT_TRUE(run.Data().exp == 1 || run.Data().exp == 2) << run.Data().exp;
  EXPECT_EQ(run.Get("minigames/total_reward")["text"], "1000");
  EXPECT_EQ(run.Coins(), coins) << "nothing is paid while the series goes on";
  EXPECT_TRUE(run.Shown("minigames/txt_balltype1_on")) << "odd is lit";
  run.Do("tap minigames/rbtn_balltype2");  // the parity may change between guesses
  EXPECT_TRUE(run.Shown("minigames/txt_balltype2_on")) << "now even is lit";
  EXPECT_FALSE(run.Shown("minigames/txt_balltype1_on"));
  EXPECT_TRUE(run.Shown("minigames/txt_balltype1"));
  const int second = PlayAGuess(run);
  EXPECT_EQ(second % 2, 1) << "threshold 20 not reached: the other parity";
  EXPECT_EQ(run.Get("minigames/mini_1_2")["symbol"], "gz_text4");
  EXPECT_EQ(run.Coins(), coins + kPrize[0][0]);
  EXPECT_EQ(run.Dialogs(), Strings{"getbox"}) << "with the gain popup";
  run.CloseGainPopups();
  EXPECT_EQ(run.Get("minigames/total_reward")["text"], "0");
  EXPECT_EQ(run.Crystals(), crystals - kStakePrice[0]) << "the unpaid second press";
  EXPECT_TRUE(run.Enabled("minigames/rbtn_choose2")) << "the stakes come back after the series";
  const double counter = run.Data().exp;

  // Stake 2 below its first threshold of 3: lost at once, the crystals spent.
  run.Do("tap minigames/rbtn_choose2");
  coins = run.Coins();
  const int lost = PlayAGuess(run);
  EXPECT_EQ(lost % 2, 1) << "even chosen, odd comes";
  EXPECT_EQ(run.Crystals(), crystals - kStakePrice[0] - kStakePrice[1]);
  EXPECT_EQ(run.Coins(), coins);
  EXPECT_EQ(run.Data().exp, counter) << "a wrong guess leaves the counter";

  // A counter of 1000, as many right guesses bring it, wins a stake 1 series in full.
  run.Data().exp = 1000;
  run.Do("tap minigames/rbtn_choose1");
  coins = run.Coins();
  std::vector<int> balls;
  for (int guess = 1; guess <= 4; ++guess) {
    balls.push_back(PlayAGuess(run));
    EXPECT_EQ(balls.back() % 2, 0) << "even, right, guess " << guess;
    if (guess < 4) {
      EXPECT_EQ(run.Get("minigames/win_ballnum" + std::to_string(guess))["symbol"],
                "ball_num" + std::to_string(balls.back()));
      EXPECT_EQ(run.Coins(), coins);
    }
  }
  EXPECT_EQ(run.Coins(), coins + kPrize[0][3]);
  EXPECT_EQ(run.Data().exp, 0) << "a series won in full starts the counter again";
  EXPECT_EQ(run.Crystals(), crystals - 2 * kStakePrice[0] - kStakePrice[1]);
  run.CloseGainPopups();
  EXPECT_EQ(run.Get("minigames/total_reward")["text"], "0");
  EXPECT_EQ(run.Problems(), Strings{});
}

TEST_P(RewardRoad, ATurnCutShortIsSettledOnceAndTheControlsComeBack) {
  const test::FreshFolder folder("reward-road");
  Session run(folder, GetParam(), "desktop");
  FinishTheLesson(run);
  StartFromTheSplash(run, "minigames");

  // A video spin closed mid-turn by the page's back button: paid once, the wheel flips.
  Holdings before = HoldingsOf(run);
  run.Do("tap minigames/btn_startspin1");
  run.Do("accept");
  run.Do("wait 3");
  run.Do("tap minigames/btn_return");
  run.Do("until gamemodel 5");
  run.Do("tap gamemodel/btn_model_minigame");
  run.Do("until minigames 5");
  const int sector = SectorUnderTheArrow(run);
  EXPECT_EQ(HoldingsOf(run), Plus(before, kNormalWheel[sector - 1]));
  EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_spin"), 1);
  EXPECT_EQ(run.Data().spin_index, "spin_reward_golden");
  EXPECT_TRUE(run.Enabled("minigames/btn_startspin1"));
  EXPECT_TRUE(run.Enabled("minigames/rbtn_spin2"));
  run.Do("wait 12");
  EXPECT_EQ(HoldingsOf(run), Plus(before, kNormalWheel[sector - 1])) << "and only once";

  // A guess cut short by a jump of the daily tasks to the chests: settled as the page closes.
  run.Do("tap minigames/rbtn_spin2");
  run.Do("console crystal 10");
  run.CloseGainPopups();
  run.Do("tap minigames/btn_startspin2");  // shows the game
  const double crystals = run.Crystals();
  run.Do("tap minigames/btn_startspin2");
  run.Do("wait 2");
  ASSERT_TRUE(run.MiniGames().m_bstart);
  run.Do("tap minigames/btn_public_daily_task");
  run.Do("until daily_task 5");
  // The unfinished chest task is among the rows; its button goes to the chests.
  bool jumped = false;
  for (int row = 1; row <= 18 && !jumped; ++row) {
    const std::string info = "daily_task/dt_daily_task_info#" + std::to_string(row);
    if (run.Get(info)["symbol"] != "daily_task_openchest") continue;
    run.Do("tap daily_task/btn_daily_collect#" + std::to_string(row));
    jumped = true;
  }
  ASSERT_TRUE(jumped);
  run.Do("until minigames 5");
  EXPECT_EQ(run.MiniGames().m_type, 3);
  EXPECT_FALSE(run.MiniGames().m_bstart);
  EXPECT_EQ(run.Crystals(), crystals - kStakePrice[0]) << "the stake, once";
  EXPECT_TRUE(run.Data().exp == 1 || run.Data().exp == 2) << "the right first guess, once";
  EXPECT_TRUE(run.Enabled("minigames/rbtn_spin1"));

  // The end of a spin video asked for on the wheel tab arriving late, while a guess turns on the
  // odd-or-even tab: the guess is settled once, the wheel comes forward and turns for the video.
  run.Do("tap minigames/rbtn_spin2");
  const double exp = run.Data().exp;
  const double coins = run.Coins();
  run.Do("tap minigames/btn_startspin2");
  EXPECT_EQ(run.Crystals(), crystals - kStakePrice[0]) << "the series went on where it stood";
  run.Do("wait 2");
  run.game.g_video = "spin";
  before = HoldingsOf(run);
  run.Do("console video");
  EXPECT_EQ(run.MiniGames().m_type, 1);
  EXPECT_EQ(run.Data().exp, exp) << "the second guess came out wrong, settled once";
  EXPECT_EQ(run.Coins(), coins + kPrize[0][0]) << "and paid the first prize once";
  before.coins += kPrize[0][0];
  run.CloseGainPopups();
  run.Do("wait 11");
  const int spun = SectorUnderTheArrow(run);
  EXPECT_EQ(HoldingsOf(run), Plus(before, kGoldenWheel[spun - 1]))
      << "the golden wheel, current since the first spin";
  EXPECT_EQ(run.Crystals(), crystals - kStakePrice[0]);
  EXPECT_TRUE(run.Enabled("minigames/btn_startspin1"));
  EXPECT_TRUE(run.Enabled("minigames/rbtn_spin2"));

  // A video spin arriving with the page closed has nothing to turn: it pays one sector at once.
  run.Do("tap minigames/btn_return");
  run.Do("until gamemodel 5");
  const double spins = run.game.record_userdata.GetDailyTaskCount("daily_task_spin");
  before = HoldingsOf(run);
  run.game.g_video = "spin";
  run.Do("console video");
  const Holdings after = HoldingsOf(run);
  EXPECT_TRUE(std::any_of(std::begin(kGoldenWheel), std::end(kGoldenWheel), [&](const Sector& s) {
    return after == Plus(before, s);
  })) << "one sector of the golden wheel";
  EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_spin"), spins + 1);
  EXPECT_EQ(run.Windows(), Strings{"gamemodel"});
  EXPECT_EQ(run.Problems(), Strings{});
}

TEST_P(RewardRoad, ADailyTaskIsFinishedCollectedOnceAndFiveStarsOpenTheFirstChest) {
  const test::FreshFolder folder("reward-road");
  Session run(folder, GetParam(), "test");  // the debug key finishes tasks
  FinishTheLesson(run);
  StartFromTheSplash(run, "minigames");
  run.Do("tap minigames/btn_startspin1");
  run.Do("wait 14");  // the spin and the flip
  run.Do("tap minigames/btn_public_daily_task");
  run.Do("until daily_task 5");

  // The spin task is finished and first; its reward is 100 coins with the gain popup.
  EXPECT_EQ(run.Get("daily_task/dt_daily_task_info#1")["symbol"], "daily_task_spin");
  EXPECT_EQ(run.Get("daily_task/dt_daily_collect#1")["symbol"], "daily_collect");
  EXPECT_EQ(run.Get("daily_task/dt_daily_price#1")["text"], "100");
  EXPECT_EQ(run.Get("daily_task/dt_daily_star_total")["text"], "1");
  const double coins = run.Coins();
  // A double tap on the collect button: the first takes the reward and hides the button, the
  // second finds nothing there.
  const json button = run.Get("daily_task/btn_daily_collect#1")["rect"];
  const std::string spot =
      "@" + std::to_string(CentreX(button)) + "," + std::to_string(CentreY(button));
  run.Do("tap " + spot);
  EXPECT_EQ(run.Coins(), coins + 100);
  EXPECT_EQ(run.Dialogs(), (Strings{"daily_task", "getbox"}));
  run.CloseGainPopups();
  run.Do("tap " + spot);
  run.Do("wait 0.5");
  EXPECT_EQ(run.Coins(), coins + 100) << "the second tap pays nothing";
  EXPECT_EQ(run.Dialogs(), Strings{"daily_task"});
  EXPECT_TRUE(run.Shown("daily_task/st_daily_finished#1"));
  EXPECT_EQ(run.Get("daily_task/dt_daily_price#1")["text"], "0/5") << "the first row's price hides";

  // Four more finished by the test key make five stars: the first chest opens, once.
  for (int key = 0; key < 4; ++key) run.Do("key 187");
  EXPECT_EQ(run.Get("daily_task/dt_daily_star_total")["text"], "5");
  EXPECT_TRUE(run.Shown("daily_task/ani_daily_chest_1"));
  EXPECT_FALSE(run.Shown("daily_task/ani_daily_chest_2"));
  const double before_chest = run.Coins();
  run.Do("tap daily_task/btn_daily_chest_1");
  run.Do("until chestopen 5");
  EXPECT_TRUE(run.Data().dailyTaskChestOpen["chest_1"]);
  EXPECT_GT(run.Coins(), before_chest) << "the star chest's coins";
  const double after_chest = run.Coins();
  for (int key = 0; key < 4 && !run.Dialogs().empty() && run.Dialogs().back() != "daily_task";
       ++key) {
    run.Do("key 27");
    run.Do("wait 0.5");
  }
  ASSERT_EQ(run.Dialogs(), Strings{"daily_task"});
  run.driver.Run("tap daily_task/btn_daily_chest_1");
  run.Do("wait 1");
  EXPECT_EQ(run.Dialogs(), Strings{"daily_task"}) << "an opened chest stays shut";
  EXPECT_EQ(run.Coins(), after_chest);
  EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_openchest"), 0)
      << "a star chest is not a mini-games chest";

  // The back key closes the daily tasks like any dialog.
  run.Do("key 27");
  run.Do("wait 1");
  EXPECT_EQ(run.Dialogs(), Strings{});
  EXPECT_EQ(run.Windows(), Strings{"minigames"});
  EXPECT_EQ(run.Problems(), Strings{});
}

TEST_P(RewardRoad, TheLoginGiftPaysSixRisingCoinDaysAndThenItsCueOverAWeekOfStarts) {
  const test::FreshFolder folder("reward-road");
  constexpr double kGifts[6] = {100, 200, 400, 800, 1300, 2000};
  double after_first = 0;
  for (int day = 1; day <= 8; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    if (day == 2) {
      // Another start on the first day offers nothing more.
      Session same(folder, GetParam(), "android_my", Day(1, 18));
      FinishTheLesson(same);
      same.Data().spin_index = "spin_reward_golden";
      StartFromTheSplash(same, "gamemodel");
      same.Do("wait 1");
      EXPECT_EQ(same.Dialogs(), Strings{});
      EXPECT_EQ(same.Coins(), after_first);
    }
    Session run(folder, GetParam(), "android_my", Day(day));  // the hub offers the gift by itself
    FinishTheLesson(run);
    run.Data().spin_index = "spin_reward_golden";
    StartFromTheSplash(run, "gamemodel");
    run.Do("wait 1");
    if (day == 8) {
      EXPECT_EQ(run.Dialogs(), Strings{}) << "the gift is over once its cue is owned";
      EXPECT_TRUE(run.game.record_userdata.IsUnlockCue("cue_125"));
      break;
    }
    ASSERT_EQ(run.Dialogs(), Strings{"giftday"});
    EXPECT_TRUE(run.Enabled("giftday/btn_getreward_login"));
    EXPECT_TRUE(run.Shown("giftday/ani_box" + std::to_string(day))) << "today's gift glows";
    if (day < 7) {
      EXPECT_EQ(run.Get("giftday/st_login" + std::to_string(day))["text"],
                std::to_string(static_cast<int>(kGifts[day - 1])));
    }
    const double coins = run.Coins();
    const std::string worn = run.Data().userinfo.cue;
    run.Do("tap giftday/btn_getreward_login");
    run.driver.Run("tap giftday/btn_getreward_login");  // a second tap finds it taken
    EXPECT_FALSE(run.Enabled("giftday/btn_getreward_login"));
    if (day < 7) {
      EXPECT_EQ(run.Coins(), coins + kGifts[day - 1]);
      EXPECT_FALSE(run.game.record_userdata.IsUnlockCue("cue_125"));
    } else {
      EXPECT_EQ(run.Coins(), coins);
      EXPECT_TRUE(run.game.record_userdata.IsUnlockCue("cue_125"));
      EXPECT_EQ(run.Data().userinfo.cue, worn) << "owned, not worn";
    }
    EXPECT_EQ(run.game.record_userdata.GetLogin().step, day);
    if (day == 1) after_first = run.Coins();
    run.Do("tap giftday/btn_close_login");
    run.Do("wait 1");
    EXPECT_EQ(run.Dialogs(), Strings{});
    EXPECT_EQ(run.Problems(), Strings{});
  }
}

TEST_P(RewardRoad, TheFreeCoinsWaitFiveMinutesAndTheFreeVideoPaysOnlyWhenWatched) {
  const test::FreshFolder folder("reward-road");
  Session run(folder, GetParam(), "desktop");
  FinishTheLesson(run);
  run.Data().spin_index = "spin_reward_golden";
  StartFromTheSplash(run, "gamemodel");

  // Right after the start the free coins wait; the wait runs on with the popup closed.
  run.Do("tap gamemodel/bar_free");
  run.Do("until pop_main 5");
  EXPECT_FALSE(run.Enabled("pop_main/btn_get_reward"));
  EXPECT_EQ(run.Get("pop_main/st_reward_value")["text"], "50");
  run.Do("tap pop_main/btn_pop_close");
  run.Do("wait 300");
  run.Do("tap gamemodel/bar_free");
  run.Do("until pop_main 5");
  run.Do("wait 0.5");
  EXPECT_DOUBLE_EQ(Drawn(run, "pop_main", "pop_bkg_get_reward"), 1) << "opened again, it shows";
  EXPECT_TRUE(run.Enabled("pop_main/btn_get_reward"));
  const double coins = run.Coins();
  const json button = run.Get("pop_main/btn_get_reward")["rect"];
  const std::string spot =
      "@" + std::to_string(CentreX(button)) + "," + std::to_string(CentreY(button));
  run.Do("tap " + spot);
  EXPECT_EQ(run.Coins(), coins + 50) << "fifty coins at VIP level 0";
  EXPECT_EQ(run.Dialogs(), (Strings{"pop_main", "pop_get"}));
  EXPECT_EQ(run.Get("pop_get/text_pop_get_value")["text"], "50");
  run.Do("tap pop_get/btn_pop_get_ok");
  run.Do("wait 0.5");
  run.driver.Run("tap " + spot);
  EXPECT_EQ(run.Coins(), coins + 50) << "a second tap finds the wait begun again";
  EXPECT_FALSE(run.Enabled("pop_main/btn_get_reward"));

  // The free video: cut short it pays nothing, watched to its end 40 coins with the gain popup.
  run.Do("tap pop_main/btn_pop_watch_video");
  EXPECT_EQ(run.Do("decline")["sheet"], "video");
  EXPECT_EQ(run.Coins(), coins + 50);
  run.Do("tap pop_main/btn_pop_watch_video");
  EXPECT_EQ(run.Do("accept")["sheet"], "video");
  EXPECT_EQ(run.Coins(), coins + 50 + 40);
  EXPECT_EQ(run.Dialogs(), (Strings{"pop_main", "getbox"}));
  run.CloseGainPopups();
  run.Do("key 27");
  run.Do("wait 0.5");
  EXPECT_EQ(run.Dialogs(), Strings{});
  EXPECT_EQ(run.Problems(), Strings{});
}

// On the channels whose mode hub offers the login gift by itself, a player who only wants the
// hub closes it.
void CloseTheLoginGift(Session& run) {
  if (run.Dialogs() != Strings{"giftday"}) return;
  run.Do("tap giftday/btn_close_login");
  run.Do("wait 1");
}

// The gift packs of the first product row, which the channel "android_ck" offers.
TEST_P(RewardRoad, AGiftPackIsTakenInsideItsWindowAndMissedOutsideIt) {
  const test::FreshFolder folder("reward-road");
  // The titles of the packs offered, browsing from the first with the next button.
  const auto offered = [](Session& run) {
    Strings titles;
    for (int pack = 0; pack < 6; ++pack) {
      const std::string title = run.Get("giftshop/title")["symbol"];
      if (!titles.empty() && title == titles.front()) break;
      titles.push_back(title);
      if (!run.Shown("giftshop/btn_nextpack")) break;
      run.Do("tap giftshop/btn_nextpack");
      run.Do("wait 0.5");
    }
    return titles;
  };
  {
    // Hour 0 of the gift clock: every pack but the cue pack that waits 24 hours.
    Session run(folder, GetParam(), "android_ck", Day(1));
    FinishTheLesson(run);
    run.Data().spin_index = "spin_reward_golden";
    StartFromTheSplash(run, "gamemodel");
    CloseTheLoginGift(run);
    run.Do("tap gamemodel/btn_giftshop_iapshop");
    run.Do("until giftshop 5");
    EXPECT_EQ(offered(run), (Strings{"ad_super", "adtext2", "adtext3", "adtext4"}));
    ASSERT_EQ(run.Get("giftshop/title")["symbol"], "ad_super");
    EXPECT_EQ(run.Get("giftshop/jeton_count_old")["text"], "35000");
    EXPECT_EQ(run.Get("giftshop/cash_count_pack")["text"], "80");

    const double coins = run.Coins(), crystals = run.Crystals(), vip = run.VipPoints();
    run.Do("tap giftshop/btn_buy_gift");
    EXPECT_EQ(run.Do("decline")["sheet"], "purchase");
    EXPECT_EQ(run.Coins(), coins);
    EXPECT_EQ(run.Crystals(), crystals);
    EXPECT_EQ(run.VipPoints(), vip);
    run.Do("tap giftshop/btn_buy_gift");
    EXPECT_EQ(run.Do("accept")["sheet"], "purchase");
    EXPECT_EQ(run.Coins(), coins + 70000);
    EXPECT_EQ(run.Crystals(), crystals + 80);
    EXPECT_EQ(run.VipPoints(), vip + 60);
    run.CloseGainPopups();
    run.Do("wait 1");
    EXPECT_NE(run.Get("giftshop/title")["symbol"], "ad_super") << "taken once, it goes";
    EXPECT_EQ(offered(run), (Strings{"adtext2", "adtext3", "adtext4"}));

    // Closed and opened again, the page shows its pack as it did the first time.
    run.Do("key 27");
    run.Do("wait 1");
    run.Do("tap gamemodel/btn_giftshop_iapshop");
    run.Do("until giftshop 5");
    run.Do("wait 1");
    EXPECT_DOUBLE_EQ(Drawn(run, "public_pack", ""), 1) << "the pack panel is drawn";
    EXPECT_EQ(run.Get("giftshop/title")["symbol"], "adtext2");
    EXPECT_EQ(run.Problems(), Strings{});
  }
  {
    // Hour 30: the cue pack's window (24 to 72 of 120) is open; the money pack's closed.
    Session run(folder, GetParam(), "android_ck", Day(2, 16));
    FinishTheLesson(run);
    run.Data().spin_index = "spin_reward_golden";
    StartFromTheSplash(run, "gamemodel");
    CloseTheLoginGift(run);
    run.Do("tap gamemodel/btn_giftshop_iapshop");
    run.Do("until giftshop 5");
    ASSERT_EQ(run.Get("giftshop/title")["symbol"], "adtext1");
    const double coins = run.Coins(), crystals = run.Crystals(), vip = run.VipPoints();
    run.Do("tap giftshop/btn_buy_gift");
    run.Do("accept");
    EXPECT_EQ(run.Coins(), coins + 8000);
    EXPECT_EQ(run.Crystals(), crystals + 10);
    EXPECT_EQ(run.VipPoints(), vip + 12);
    EXPECT_TRUE(run.game.record_userdata.IsUnlockCue("cue_26"));
    EXPECT_EQ(run.Data().userinfo.cue, "cue_26") << "a pack's cue is worn at once";
    EXPECT_EQ(run.game.record_userdata.GetDailyTaskCount("daily_task_buy_cue"), 1);
    run.CloseGainPopups();
    run.Do("wait 1");
    EXPECT_NE(run.Get("giftshop/title")["symbol"], "adtext1");
    EXPECT_EQ(run.Problems(), Strings{});
  }
  {
    // Hour 150: past the money pack's window (0 to 144 of 168), and the cue pack is owned.
    Session run(folder, GetParam(), "android_ck", Day(7, 16));
    FinishTheLesson(run);
    run.Data().spin_index = "spin_reward_golden";
    StartFromTheSplash(run, "gamemodel");
    CloseTheLoginGift(run);
    run.Do("tap gamemodel/btn_giftshop_iapshop");
    run.Do("until giftshop 5");
    EXPECT_EQ(offered(run), Strings{"adtext2"});
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RewardRoad, ::testing::Values("en", "chs"));

}  // namespace
}  // namespace apps
