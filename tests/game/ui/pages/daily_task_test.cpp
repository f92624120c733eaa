// The daily task dialog on the real host and game with the virtual clock, opened from the top bar
// of the mode hub and driven by real touches: the order and look of the rows, collecting, the
// star chests, the jumps to where a task is done and the keys. The shop, the mini games, the
// arena's waiting page are stand-ins that keep what they were told; the chest opening dialog is
// the real one, which grants a star chest's content.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/ui/widget.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/carousel.h"
#include "game/ui/pages/city_page.h"
#include "game/ui/pages/daily_task_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Turns each event into one line of text that a test can compare whole. A text or number value
// follows the name after a space; a value of another kind is dropped and the name stands alone.
class EventLog final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value& value) override {
    std::string line(name);
    if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
    // Cut to a whole number, so opening chest 1 is kept as "open_daily_chest 1"; std::to_string on
    // the double itself would give "1.000000".
    if (const auto* number = std::get_if<double>(&value))
      line += " " + std::to_string(int(*number));
    events.push_back(line);
  }
  // Compares whole lines, so a collect event of another task does not count: the task's name is
  // part of the line.
  long Count(std::string_view line) const { return std::count(events.begin(), events.end(), line); }
  Strings events;
};

// A page of another part of the game: what it was told, in order.
class StandIn final : public platform::PageScript, public ShopCueList {
 public:
  void SetType(const platform::Value& first, const platform::Value&) override {
    calls.push_back("SetType " + std::to_string(int(platform::AsNumber(first))));
  }
  // Noted in the same list as the setters, which lets a test prove that a page got its type before
  // it was opened.
  int EventActive(platform::Page&) override {
    calls.emplace_back("open");
    return 1;
  }
  int EventKeyUp(int key) override { return key == platform::kKeyBack ? 1 : 0; }
  // Comes in through ShopCueList, not PageScript, yet shares the list with SetType, so the order
  // of the two calls can be checked.
  void SetCueType(int type) override { calls.push_back("SetCueType " + std::to_string(type)); }
  // Leaves no note, so a test that compares the calls neither requires nor forbids this one.
  void UpdateType1() override {}

  Strings calls;
};

constexpr const char* kStandIns[] = {"iapshop", "minigames", "in_out_room"};

// Passes every service on unchanged except analytics. The values are matched by position, so this
// list has to keep the order in which platform::Services takes them.
platform::Services Rewired(platform::Services& s, platform::Analytics& analytics) {
  return {s.log,     s.clock, s.random,     s.storage,  s.phone,  s.remote,
          analytics, s.audio, s.camera,     s.identity, s.server, s.net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The assets path handed over lies inside the data folder, so the removal in ~Daily covers
// whatever is put there.
apps::HostOptions OptionsFor(const std::string& channel,
                             const std::vector<std::string_view>& left_out) {
  apps::HostOptions options = test::DrivenOptions("daily-test", 5, channel);
  if (!left_out.empty()) test::LeaveOutPages(options, options.data_folder / "assets", left_out);
  return options;
}

// The real game on the mode hub, today's tasks not yet reset by a new day.
struct Daily : test::DriverChecks {
  // `left_out` names page folders the game is built without; then no page has a stand-in.
  explicit Daily(const std::string& channel = "desktop",
                 const std::vector<std::string_view>& left_out = {})
      : DriverChecks(driver, host), options(OptionsFor(channel, left_out)) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    if (left_out.empty()) {
      for (const char* name : kStandIns) host.Ui().AddPage(name, std::make_unique<StandIn>());
    }
    Data().bTutorial = true;
    // Takes the time from the virtual clock the game runs on, not from the machine's, so the
    // progress a test sets belongs to the game's today.
    Data().daily_task_time = game.host.clock.Now();
    game.g_gamemodel = G_MODE_PK;
    game.ui.OpenWindow("gamemodel");
    // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(Run("until gamemodel 2"));
    // Comes last, so a test counts only what was sent after the hub was reached.
    analytics.events.clear();
  }
  // The body runs before the members are destroyed, so host and game still exist while their
  // folder is removed.
  ~Daily() { std::filesystem::remove_all(options.data_folder); }

  // A reference to the live record: what a test writes through it changes the game's data in
  // memory, and Stored shows whether the game itself saved anything.
  UserData& Data() { return game.record_userdata.data; }
  // The record as last written to the data folder.
  std::string Stored() {
    // Reads the whole file as it is at the moment of the call. A file that cannot be opened gives
    // an empty string, which json::parse then rejects by throwing.
    std::ifstream in(options.data_folder / "record_userdata.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Sets the count outright and does not add to it. A count may lie above the target.
  void Progress(std::string_view task, double count) {
    Data().dailyTask[std::string(task)] = count;
  }
  // Reaches the target exactly, 5000 for daily_task_pk_coin. The name must be in the daily table,
  // since the row found is used straight away.
  void Finish(std::string_view task) { Progress(task, FindDaily(task)->target); }
  // Marks the reward as collected without paying it, so a test can start with a row that was dealt
  // with earlier.
  void Take(std::string_view task) { Data().dailyTaskState[std::string(task)] = true; }
  // The first `count` tasks of the table finished.
  void FinishFirst(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Finish(exl_daily_data[i].name);
  }
  // Opens the list as the player does, from the top bar's shortcut.
  void OpenList() {
    Run("tap gamemodel/btn_public_daily_task");
    Run("until daily_task 2");
  }
  // The json value converts itself to the return type, so a field that is missing or of another
  // kind throws and cannot pass for an empty string.
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  // A control of the row at a place of the list, from 1.
  engine::ui::Widget& At(int place, std::string_view name) {
    // Children count from 0 and places from 1. The search starts at the row because all rows use
    // the same control names; the list must be open.
    platform::Control* row = Control("list_daily").Child(place - 1);
    return static_cast<engine::ui::Widget&>(*row->FindChild(name));
  }
  static std::string SymbolOf(const engine::ui::Widget& w) {
    // A text may carry its id in either of two places; the symbol wins and the text id is used
    // only when the symbol is empty.
    return w.Symbol().empty() ? w.TextId() : std::string(w.Symbol());
  }
  // The info text's id is the task's name in the table, so what a row shows also tells which task
  // it is.
  std::string Key(int place) { return SymbolOf(At(place, "dt_daily_task_info")); }
  // The task keys down the list.
  Strings Order() {
    Strings keys;
    // Asks for as many rows as the table has tasks, as finished and collected tasks stay in the
    // list.
    for (int place = 1; place <= static_cast<int>(exl_daily_data.size()); ++place)
      keys.push_back(Key(place));
    return keys;
  }
  // Reads the rows anew at each call, so the answer fits the present order. A task that is not
  // found gives one more than the number of rows, which is no valid place.
  int PlaceOf(std::string_view task) {
    const Strings order = Order();
    return static_cast<int>(std::find(order.begin(), order.end(), task) - order.begin() + 1);
  }
  // The collect button of a row as the driver names it: the Nth of those shown.
  std::string Button(int place) {
    // Collected rows hide their button and are skipped by the driver's count. With row 1 collected
    // and row 2 not, Button(2) adds 0 and 1 and names "#1". The row asked for must show its
    // button, or the name points at one above it.
    int shown = 0;
    for (int p = 1; p <= place; ++p) shown += At(p, "btn_daily_collect").IsVisible() ? 1 : 0;
    return "daily_task/btn_daily_collect#" + std::to_string(shown);
  }
  platform::Control& Control(std::string_view name) {
    return *host.Ui().GetPage("daily_task")->Root().FindChild(name);
  }
  // The cast to a reference throws std::bad_cast if the page runs another script, as a page of the
  // real game does.
  StandIn& Stand(std::string_view name) {
    return dynamic_cast<StandIn&>(host.Ui().GetPage(name)->Script());
  }

  // Members are built from here down and destroyed in reverse, so the order is part of the design:
  // the host needs the options, the services need `checked` and `analytics`, the game needs the
  // services and the driver needs host and game. The base class is handed driver and host before
  // either exists and may only keep the references.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  EventLog analytics;
  platform::Services services = Rewired(checked.Get(), analytics);
  Game game{services};
  apps::Driver driver{host, game, 7};
};

TEST(DailyTasks, WithNoProgressEveryTaskWaitsInIndexOrderAndNoChestFlashes) {
  Daily daily;
  daily.OpenList();
  Strings expected;
  // With nothing finished or collected there is no reason to move a row, so the list must equal
  // the table row for row.
  for (const DailyRow& row : exl_daily_data) expected.emplace_back(row.name);
  EXPECT_EQ(daily.Order(), expected);
  for (int place = 1; place <= static_cast<int>(exl_daily_data.size()); ++place) {
    const DailyRow& row = exl_daily_data[static_cast<std::size_t>(place - 1)];
    EXPECT_EQ(Daily::SymbolOf(daily.At(place, "dt_daily_collect")), "daily_go") << row.name;
    // An unfinished row shows progress in the field that a finished one uses for its reward. For
    // daily_task_pk_level, with a target of 5, this is "0/5".
    EXPECT_EQ(daily.At(place, "dt_daily_price").Text(), "0/" + std::to_string(int(row.target)));
    EXPECT_EQ(daily.At(place, "btn_daily_collect").Symbol(), "endbtn2") << row.name;
    EXPECT_FALSE(daily.At(place, "icon_daily_star").IsVisible()) << row.name;
    EXPECT_FALSE(daily.At(place, "icon_daily_coin").IsVisible()) << row.name;
    EXPECT_FALSE(daily.At(place, "st_daily_finished").IsVisible()) << row.name;
  }
  EXPECT_EQ(daily.Text("daily_task/dt_daily_star_total"), "0");
  EXPECT_EQ(daily.Control("bar_daily_stars").Animation(), "ani_gan");
  for (int chest = 1; chest <= 3; ++chest) {
    const std::string n = std::to_string(chest);
    EXPECT_EQ(daily.Symbol("daily_task/btn_daily_chest_" + n), "closebox_lv" + n);
    EXPECT_EQ(daily.Control("btn_daily_chest_" + n).Animation(), "ani_none");
    EXPECT_FALSE(daily.Control("ani_daily_chest_" + n).IsVisible());
  }
  // No row or chest has been tapped here; having opened the list is enough for the mark.
  EXPECT_TRUE(daily.Data().bTodayTaskRead);
  EXPECT_EQ(daily.Problems(), Strings{});
}

TEST(DailyTasks, RowsListWaitingRewardsFirstAndACollectedRowMovesOnlyOnReopening) {
  Daily daily;
  daily.Progress("daily_task_pk_coin", 6250);  // past its target of 5000: one star, its reward
  daily.Finish("daily_task_streak");
  daily.Finish("daily_task_pk");
  daily.Take("daily_task_pk");
  // Short of its target of 5, so this task has progress but neither a star nor a reward.
  daily.Progress("daily_task_pk_level", 3);
  daily.OpenList();

  // Two rewards wait and come first, then the collected daily_task_pk, then the unfinished tasks.
  // Inside each group the table's order holds, so daily_task_pk_coin precedes daily_task_streak.
  Strings order = daily.Order();
  EXPECT_EQ(Strings(order.begin(), order.begin() + 5),
            (Strings{"daily_task_pk_coin", "daily_task_streak", "daily_task_pk", "daily_task_arena",
                     "daily_task_arena_coin"}));
  // The reward in coins, not the progress: 6250 of 5000 appears nowhere on a finished row.
  EXPECT_EQ(daily.At(1, "dt_daily_price").Text(), "500");
  EXPECT_EQ(Daily::SymbolOf(daily.At(1, "dt_daily_collect")), "daily_collect");
  EXPECT_EQ(daily.At(1, "btn_daily_collect").Symbol(), "endbtn1");
  EXPECT_TRUE(daily.At(1, "icon_daily_coin").IsVisible());
  EXPECT_TRUE(daily.At(1, "icon_daily_star").IsVisible());
  EXPECT_EQ(daily.At(daily.PlaceOf("daily_task_pk_level"), "dt_daily_price").Text(), "3/5");
  EXPECT_FALSE(daily.At(daily.PlaceOf("daily_task_pk_level"), "icon_daily_star").IsVisible());
  // One star each for the coin, streak and duel tasks. Collecting does not use a star up, and 3 of
  // 5 levels give none.
  EXPECT_EQ(daily.Text("daily_task/dt_daily_star_total"), "3");

  const double coins = daily.game.currency.m_cash;
  daily.DoubleTap(daily.Button(1));
  EXPECT_EQ(daily.game.currency.m_cash, coins + 500) << "a double tap pays once";
  EXPECT_EQ(daily.analytics.Count("daily_task daily_task_pk_coin"), 1);
  EXPECT_TRUE(daily.game.record_userdata.GetTaskState("daily_task_pk_coin"));
  EXPECT_EQ(daily.Dialogs(), (Strings{"daily_task", "getbox"})) << "the gain popup shows";
  // The popup lies on top and takes the key, so the list beneath stays open.
  daily.Run("key 27");
  EXPECT_EQ(daily.Dialogs(), Strings{"daily_task"});

  EXPECT_EQ(daily.Order(), order) << "the collected row keeps its place";
  // Row 1 was collected a moment ago and row 3 before the list was opened; both must look the
  // same.
  for (int place : {1, 3}) {
    EXPECT_FALSE(daily.At(place, "btn_daily_collect").IsVisible()) << place;
    EXPECT_FALSE(daily.At(place, "dt_daily_price").IsVisible()) << place;
    EXPECT_FALSE(daily.At(place, "icon_daily_coin").IsVisible()) << place;
    EXPECT_TRUE(daily.At(place, "st_daily_finished").IsVisible()) << place;
    EXPECT_TRUE(daily.At(place, "icon_daily_star").IsVisible()) << place;
  }

  // With the popup gone, the same key now closes the list, and the next opening sorts the rows
  // afresh.
  daily.Run("key 27");
  daily.OpenList();
  // daily_task_pk_coin now stands third, in table order behind daily_task_pk within the collected
  // group and ahead of the unfinished tasks.
  order = daily.Order();
  EXPECT_EQ(Strings(order.begin(), order.begin() + 3),
            (Strings{"daily_task_streak", "daily_task_pk", "daily_task_pk_coin"}))
      << "behind the reward still waiting";
  EXPECT_EQ(daily.game.currency.m_cash, coins + 500);
}

// The chests are reached at 5, 10 and 15 stars. The first part checks how the dialog looks around
// these marks, the second opens the first chest and tries to open it again.
TEST(DailyTasks, StarChestsFlashWhenReachedAndOpenOnceWithTheirContent) {
  struct Case {
    std::size_t finished;
    std::vector<bool> flashes;
  };
  // 4 is one short of the first chest, 5 reaches it exactly, 15 reaches the last and fills the
  // bar, and 18 goes past the bar's end.
  const Case cases[] = {
      {4, {false, false, false}},
      {5, {true, false, false}},
      {15, {true, true, true}},
      {18, {true, true, true}},
  };
  for (const Case& c : cases) {
    Daily daily;
    daily.FinishFirst(c.finished);
    daily.OpenList();
    EXPECT_EQ(daily.Text("daily_task/dt_daily_star_total"), std::to_string(c.finished));
    for (int chest = 1; chest <= 3; ++chest) {
      const std::string n = std::to_string(chest);
      const bool flashes = c.flashes[static_cast<std::size_t>(chest - 1)];
      EXPECT_EQ(daily.Control("btn_daily_chest_" + n).Animation(),
                flashes ? "ani_flash" : "ani_none")
          << c.finished << " stars, chest " << n;
      EXPECT_EQ(daily.Control("ani_daily_chest_" + n).IsVisible(), flashes);
    }
    daily.Run("wait 0.5");
    const json fill = daily.Get("daily_task/bar_daily_stars")["rect"];
    const json track = daily.Get("daily_task/track_daily_stars")["rect"];
    // Entry 0 of a rect is its left edge and entry 2 its width. The fill's right edge, measured
    // from the track's left edge and divided by the track's width, gives the share filled.
    const double shown = (fill[0].get<double>() + fill[2].get<double>() - track[0].get<double>()) /
                         track[2].get<double>();
    // 5 stars fill 5/15, about 0.33 of the track. 18 would give 1.2, so the expected share is
    // capped at 1.
    EXPECT_NEAR(shown, std::min(1.0, c.finished / 15.0), 0.01) << c.finished << " stars";
  }

  Daily daily;
  daily.FinishFirst(5);
  daily.OpenList();
  RecordUserdata& record = daily.game.record_userdata;
  const double coins = daily.game.currency.m_cash;
  // Reads the counts at each call, so the same lambda serves before the grant, after it and after
  // the second try.
  const auto woods = [&] {
    return std::vector<double>{record.GetItemCount("item_upgrade_1"),
                               record.GetItemCount("item_upgrade_2")};
  };
  const std::vector<double> before = woods();
  daily.Run("tap daily_task/btn_daily_chest_2");
  EXPECT_EQ(daily.Dialogs(), Strings{"daily_task"}) << "ten stars are not reached";

  daily.DoubleTap("daily_task/btn_daily_chest_1");
  EXPECT_EQ(daily.Dialogs(), (Strings{"daily_task", "chestopen"}));
  EXPECT_EQ(daily.analytics.Count("open_daily_chest 1"), 1) << "a double tap opens once";
  // The first star chest: 350, 500 or 600 coins, and two woods of the first grade or one of the
  // second.
  const double won = daily.game.currency.m_cash - coins;
  EXPECT_TRUE(won == 350 || won == 500 || won == 600) << won;
  const std::vector<double> after = woods();
  // Each outcome also requires the other wood to be unchanged, so a grant of both kinds fails.
  const bool first = after == std::vector<double>{before[0] + 2, before[1]};
  const bool second = after == std::vector<double>{before[0], before[1] + 1};
  EXPECT_TRUE(first || second) << after[0] << " " << after[1];
  EXPECT_TRUE(record.IsDailyTaskChestOpen(1));
  // Read while the chest dialog is still open, so the mark is on disk before the player has
  // dismissed anything.
  EXPECT_EQ(json::parse(daily.Stored())["data"]["dailyTaskChestOpen"]["chest_1"], true)
      << "saved with the grant";
  // A star chest must not count towards the task of opening chests, or the list's own prize would
  // advance one of its tasks.
  EXPECT_EQ(record.GetDailyTaskCount("daily_task_openchest"), 0);
  EXPECT_EQ(daily.Symbol("daily_task/btn_daily_chest_1"), "openbox_lv1");
  EXPECT_FALSE(daily.Control("ani_daily_chest_1").IsVisible());

  daily.game.ui.Close("chestopen");
  daily.Run("key 27");
  daily.OpenList();
  EXPECT_EQ(daily.Symbol("daily_task/btn_daily_chest_1"), "openbox_lv1");
  EXPECT_EQ(daily.Control("btn_daily_chest_1").Animation(), "ani_none");
  daily.Run("tap daily_task/btn_daily_chest_1");
  EXPECT_EQ(daily.Dialogs(), Strings{"daily_task"}) << "opened today stays opened";
  // The total still includes the first win, so neither reopening the list nor the second tap paid
  // again.
  EXPECT_EQ(daily.game.currency.m_cash, coins + won);
  EXPECT_EQ(woods(), after);
}

TEST(DailyTasks, AnUnfinishedTaskClosesEverythingAndGoesWhereItIsDone) {
  struct Case {
    const char* task;
    Strings windows;
    const char* stand_in;  // the stand-in page reached, and what it was told
    Strings told;
    // The game mode expected after the jump. As the mode is G_MODE_LOCAL before the tap, that
    // value means the jump left it alone.
    int menu_mode;
  };
  // The shop opens above the hub, which stays in the window list, while the other places replace
  // it. The two shop tasks differ in SetCueType, which has to come before the page opens, and the
  // two mini game tasks differ in the type they pass.
  const Case cases[] = {
      {"daily_task_pk", {"level"}, nullptr, {}, G_MODE_PK},
      {"daily_task_arena", {"in_out_room"}, "in_out_room", {"SetType 1", "open"}, G_MODE_ARENA},
      {"daily_task_buy_cue",
       {"gamemodel", "iapshop"},
       "iapshop",
       {"SetType 1", "open"},
       G_MODE_LOCAL},
      {"daily_task_spin", {"minigames"}, "minigames", {"SetType 1", "open"}, G_MODE_LOCAL},
      {"daily_task_upgrade",
       {"gamemodel", "iapshop"},
       "iapshop",
       {"SetCueType 4", "SetType 1", "open"},
       G_MODE_LOCAL},
      {"daily_task_openchest", {"minigames"}, "minigames", {"SetType 3", "open"}, G_MODE_LOCAL},
  };
  for (const Case& c : cases) {
    Daily daily;
    daily.OpenList();
    // The fixture starts in G_MODE_PK. Without this line the duel case would pass even if the jump
    // never set the mode.
    daily.game.g_gamemodel = G_MODE_LOCAL;
    daily.Run("tap " + daily.Button(daily.PlaceOf(c.task)));
    daily.Run("wait 0.5");
    EXPECT_EQ(daily.Windows(), c.windows) << c.task;
    EXPECT_EQ(daily.Dialogs(), Strings{}) << c.task;
    EXPECT_EQ(daily.game.g_gamemodel, c.menu_mode) << c.task;
    // The city page is the real one and keeps no notes; Stand would throw for it.
    if (c.stand_in != nullptr) {
      EXPECT_EQ(daily.Stand(c.stand_in).calls, c.told) << c.task;
    }
  }
}

TEST(DailyTasks, AGoButtonWhosePlaceIsNotInstalledIsGreyedAndLeavesTheListOpen) {
  Daily daily("desktop", {"minigames"});
  // This task is done in the missing mini games, but once it is finished its button collects and
  // no longer jumps.
  daily.Finish("daily_task_spin");
  daily.OpenList();
  const int finished = daily.PlaceOf("daily_task_spin");
  EXPECT_TRUE(daily.At(finished, "btn_daily_collect").IsInputEnabled())
      << "collecting needs no page";
  // Opening chests leads to the missing mini games, a duel to the city page, which is there. Only
  // the first button may be disabled.
  for (const char* task : {"daily_task_openchest", "daily_task_pk"}) {
    const bool installed = std::string_view(task) == "daily_task_pk";
    EXPECT_EQ(daily.At(daily.PlaceOf(task), "btn_daily_collect").IsInputEnabled(), installed)
        << task;
  }
  EXPECT_FALSE(
      daily.driver.Run("tap " + daily.Button(daily.PlaceOf("daily_task_openchest")))["ok"]);
  // Calls the jump directly, past the disabled button, to show that the jump itself checks for the
  // page before it closes anything.
  GoToTask(daily.game, GO_TO_SPIN);
  EXPECT_EQ(daily.Dialogs(), Strings{"daily_task"}) << "nothing closes for a place not there";
  EXPECT_EQ(daily.Windows(), Strings{"gamemodel"});
}

TEST(DailyTasks, TheCityTaskTurnsTheCitiesToTheThirdWhileTheDuelTaskLeavesThem) {
  // Each call builds a game of its own and returns only a number, so the second task does not
  // start from where the first left the carousel.
  const auto front_city = [](const char* task) {
    Daily daily;
    daily.game.currency.m_cash = 401;  // the first two cities affordable
    daily.OpenList();
    daily.Run("tap " + daily.Button(daily.PlaceOf(task)));
    daily.Run("until level 2");
    auto& cities = dynamic_cast<CityPage&>(daily.game.ui.GetPage("level")->Script());
    // GetSelect counts from 0, the cities from 1.
    return dynamic_cast<ListCircular*>(cities.m_list->Script())->GetSelect() + 1;
  };
  // The third city is brought to the front although the coins reach only as far as the second.
  EXPECT_EQ(front_city("daily_task_pk_level"), 3);
  EXPECT_EQ(front_city("daily_task_pk"), 2) << "where the city page itself stops";
}

TEST(DailyTasks, TheBackKeyClosesTheListAndTheTopBarTakesStockAgain) {
  Daily daily;
  // The only reward waiting, so it is in row 1, and collecting it leaves the shortcut nothing to
  // point at.
  daily.Finish("daily_task_spin");
  daily.OpenList();
  platform::Control& shortcut =
      *daily.host.Ui().GetPage("public_bar")->Root().FindChild("btn_public_daily_task");
  daily.Run("tap " + daily.Button(1));
  daily.Run("key 27");  // the gain popup
  EXPECT_EQ(daily.Dialogs(), Strings{"daily_task"});
  // Collecting does not refresh the top bar; it looks at the tasks again when the list closes, so
  // the shortcut still shakes here.
  EXPECT_EQ(shortcut.Animation(), "ani_shake") << "not yet told";
  EXPECT_TRUE(daily.Do("key 27")["taken"]);
  EXPECT_EQ(daily.Dialogs(), Strings{});
  EXPECT_EQ(daily.Windows(), Strings{"gamemodel"});
  EXPECT_EQ(shortcut.Animation(), "ani_none") << "nothing waits any more";

  daily.OpenList();
  daily.Run("tap daily_task/btn_daily_close");
  daily.Run("wait 0.5");
  EXPECT_EQ(daily.Dialogs(), Strings{});
}

TEST(DailyTasks, KeyOneEightySevenFinishesTheFirstOpenTaskOnTheTestChannelOnly) {
  for (const std::string channel : {"test", "desktop"}) {
    Daily daily(channel);
    // Puts a finished task in row 1, so the key has to pass over it to find an open one.
    daily.Finish("daily_task_streak");
    daily.OpenList();
    const Strings order = daily.Order();
    // Taken after the list is open, so anything saved by the opening itself is not blamed on the
    // key.
    const std::string stored = daily.Stored();
    const bool test = channel == "test";
    EXPECT_EQ(daily.Do("key 187")["taken"], test) << channel;
    // A host that hands every key on: the page itself keeps to the test channel.
    EXPECT_EQ(daily.host.Ui().GetPage("daily_task")->Script().EventKeyUp(187), 1) << channel;
    daily.Run("wait 0.1");

    // The first open tasks in the list's order are the second and third rows.
    EXPECT_EQ(Strings(order.begin(), order.begin() + 3),
              (Strings{"daily_task_streak", "daily_task_pk", "daily_task_arena"}));
    // 5 is the full target, reached by a single press; on the desktop channel the count stays at
    // 0.
    EXPECT_EQ(daily.game.record_userdata.GetDailyTaskCount(order[1]), test ? 5 : 0) << channel;
    EXPECT_EQ(daily.game.record_userdata.GetDailyTaskCount(order[2]), test ? 5 : 0) << channel;
    EXPECT_EQ(daily.Order(), order) << channel << ": not sorted again";
    EXPECT_EQ(Daily::SymbolOf(daily.At(2, "dt_daily_collect")), test ? "daily_collect" : "daily_go")
        << channel;
    EXPECT_EQ(Daily::SymbolOf(daily.At(3, "dt_daily_collect")), test ? "daily_collect" : "daily_go")
        << channel;
    // The streak's star alone, or that star and one for each of the two presses.
    EXPECT_EQ(daily.Text("daily_task/dt_daily_star_total"), test ? "3" : "1") << channel;
    // The finished tasks exist only in memory, so the key leaves the record on disk as it was.
    EXPECT_EQ(daily.Stored(), stored) << channel << ": nothing saved";
  }
}

}  // namespace
}  // namespace game
