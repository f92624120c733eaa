// The leaderboards on the real host and game with the virtual clock, opened from the top bar of
// the mode hub and driven by real touches. The leaderboard service is a stand-in that keeps what
// it was asked; its answers arrive through the match manager's callbacks, as the service's do.

#include "game/ui/pages/board_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "platform/server_profiles.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// The leaderboard service: what it was asked, in order.
class BoardService final : public platform::NetMatch, public platform::Leaderboards {
 public:
  // The boards use none of these calls, so they do nothing; a test's `calls` holds requests for
  // boards and profiles alone.
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return false; }
  void Shutdown() override {}

  void RequestLadderBoard(int board) override { calls.push_back("ladder " + Num(board)); }
  void RequestWeekBoard(double score) override { calls.push_back("week " + Num(score)); }
  void RequestGlobalBoard(double score) override { calls.push_back("global " + Num(score)); }
  void RequestProfileById(double id) override { calls.push_back("profile " + Num(id)); }

  Strings calls;

 private:
  // Cuts the number to a whole one, so that the id 31.0 is noted as "profile 31" and the score -1
  // as "week -1" rather than with the six decimals to_string gives a double.
  static std::string Num(double value) { return std::to_string(static_cast<long long>(value)); }
};

// The log, kept as well as written.
class KeptLog final : public platform::Log {
 public:
  explicit KeptLog(platform::Log& device) : device_(device) {}
  void Print(std::string_view line) override {
    lines.emplace_back(line);
    device_.Print(line);
  }
  // Matches a whole line, not a part of one, so the expected text must be exactly what was
  // printed.
  bool Has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  Strings lines;

 private:
  platform::Log& device_;
};

// Builds the same set of services with the log and the network replaced. The values are given by
// position, so their order must follow the fields of Services. The result refers to `log` and
// `net`, which therefore have to outlive it.
platform::Services Swapped(platform::Services& s, platform::Log& log, platform::NetMatch& net) {
  return {log,         s.clock, s.random,     s.storage,  s.phone,  s.remote,
          s.analytics, s.audio, s.camera,     s.identity, s.server, net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

platform::LadderRow Ladder(int board, std::string name, double score, double total, double wins,
                           std::string country, std::string id = "") {
  return {board, std::move(name), score, total, wins, std::move(country), std::move(id)};
}

// The real game on the mode hub, whose top bar opens both boards.
struct Boards : test::DriverChecks {
  // The base is constructed before `driver` and `host`, so at that point it can do no more than
  // bind to them. The body then brings the game to the hub with its other windows closed, which
  // the taps of OpenLadder and OpenRank need.
  explicit Boards(std::string language = "en")
      : DriverChecks(driver, host),
        options(test::DrivenOptionsIn(folder, 11, "desktop", std::move(language))) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.record_userdata.data.bTutorial = true;
    game.g_gamemodel = G_MODE_PK;
    game.ui.OpenWindow("gamemodel");
    EXPECT_TRUE(Run("until gamemodel 2"));
  }

  GameMgr& Mgr() { return game.game_mgr; }
  // Taps the hub's own button, so a board opened earlier has to be closed first; the tests do that
  // with "key 27" and a short wait.
  void OpenLadder() {
    Do("tap gamemodel/btn_ladder");
    Do("until ladder_rank 2");
  }
  void OpenRank() {
    Do("tap gamemodel/btn_weekrank");
    Do("until rank 2");
  }
  bool Visible(const std::string& control) { return Get(control)["visible"].get<bool>(); }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  // Rows shown in a list.
  int Rows(const std::string& page, const std::string& list) {
    platform::Control* rows = host.Ui().GetPage(page)->Root().FindChild(list);
    int shown = 0;
    for (int i = 0; i < rows->ChildCount(); ++i) shown += rows->Child(i)->IsVisible() ? 1 : 0;
    return shown;
  }
  // Seconds of frames until the control is hidden; -1 when it is still shown after `limit`.
  double SecondsUntilHidden(const std::string& control, double limit) {
    const double start = host.Services().clock.SteadySeconds();
    while (Visible(control)) {
      const double spent = host.Services().clock.SteadySeconds() - start;
      if (spent > limit) return -1;
      driver.Frame();
    }
    return host.Services().clock.SteadySeconds() - start;
  }

  // The order of these members matters: each is built from ones above it. The folder gives the
  // options, the options the host, the checked services the log, and `services` joins `log` and
  // `net` for the game. They are destroyed in reverse, so the game goes before the services it
  // uses.
  test::FreshFolder folder{"boards-test"};
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  BoardService net;
  KeptLog log{checked.Get().log};
  platform::Services services = Swapped(checked.Get(), log, net);
  Game game{services};
  apps::Driver driver{host, game, 3};
};

TEST(Boards, ABoardIsAskedForOnceThenShownFromMemoryAfterAShortWait) {
  Boards boards;
  boards.OpenLadder();
  EXPECT_EQ(boards.net.calls, Strings{"ladder 1"}) << "the first board at the first opening";
  boards.Do("tap ladder_rank/btn_ladder3");
  EXPECT_EQ(boards.net.calls, (Strings{"ladder 1", "ladder 3"}));
  EXPECT_TRUE(boards.Visible("ladder_rank/ladder_rank_connect"));
  EXPECT_EQ(boards.Rows("ladder_rank", "list_rank_1"), 0);

  // The rows come while the indicator still waits; the end of the list draws them at once.
  boards.Mgr().AddLadderRank(Ladder(3, "Mina", 2210, 40, 30, "KR", "17"));
  boards.Mgr().AddLadderRank(Ladder(3, "Tomás", 2105, 12, 5, "AR", "18"));
  // The rows have only been stored so far; this call hides the indicator and draws them without
  // waiting for the time limit.
  boards.Mgr().RequestOver();
  EXPECT_FALSE(boards.Visible("ladder_rank/ladder_rank_connect"));
  EXPECT_EQ(boards.Rows("ladder_rank", "list_rank_1"), 2);
  EXPECT_EQ(boards.Text("ladder_rank/rankname_1#2"), "Tomás");
  // Its own wait still runs out, and draws the same rows again.
  boards.Do("wait 5.1");
  // Still 2 and not 4: the second drawing replaces the rows instead of adding to them.
  EXPECT_EQ(boards.Rows("ladder_rank", "list_rank_1"), 2);
  EXPECT_FALSE(boards.Visible("ladder_rank/txt_rank_empty_1"));

  boards.Do("key 27");
  boards.Do("wait 0.5");
  boards.OpenLadder();  // the board chosen last stays
  EXPECT_EQ(boards.net.calls.size(), 2u) << "board 3 is in memory";
  EXPECT_TRUE(boards.Visible("ladder_rank/ladder_rank_connect"));
  // The limit of 3 seconds is well below the 5.1 waited above for an unanswered request, so this
  // also tells the short wait for a stored board from the long one.
  EXPECT_NEAR(boards.SecondsUntilHidden("ladder_rank/ladder_rank_connect", 3),
              kBoardCachedWait - 0.2, 0.1)
      << "the opening's ease took 0.2 s of the wait";
  EXPECT_EQ(boards.Rows("ladder_rank", "list_rank_1"), 2);
  EXPECT_EQ(boards.Symbol("ladder_rank/btn_ladder3"), "chat_tab_on");
  EXPECT_EQ(boards.Symbol("ladder_rank/btn_ladder1"), "chat_tab_idle");
  EXPECT_EQ(boards.Problems(), Strings{});
}

TEST(Boards, AnEmptyBoardIsNotAskedForAgainWhileItsRequestMayStillBeAnswered) {
  Boards boards;
  boards.OpenLadder();
  boards.Do("tap ladder_rank/btn_ladder2");
  // Board 1 has no rows yet, but its request from the opening is still pending, so going back to
  // it adds no third call.
  boards.Do("tap ladder_rank/btn_ladder1");
  EXPECT_EQ(boards.net.calls, (Strings{"ladder 1", "ladder 2"}))
      << "asking board 1 again would bring its rows twice";
  // Long enough for the pending requests to run out. Board 2's request ends as well, although
  // board 1 is the one on view, which is why the tap below may ask for board 2 again.
  boards.Do("wait 5.1");
  EXPECT_FALSE(boards.Visible("ladder_rank/ladder_rank_connect"));
  EXPECT_TRUE(boards.Visible("ladder_rank/txt_rank_empty_1")) << "the empty board says so";
  boards.Do("tap ladder_rank/btn_ladder2");
  EXPECT_EQ(boards.net.calls, (Strings{"ladder 1", "ladder 2", "ladder 2"}))
      << "no answer in time: the next opening asks again";
  // A new request is under way, so the text for an empty board is taken away until the outcome is
  // known.
  EXPECT_FALSE(boards.Visible("ladder_rank/txt_rank_empty_1"));
}

TEST(Boards, LadderRowsShowPlaceFlagScoreGamesShareAndRecord) {
  Boards boards;
  // One row as the service sends it, with what each of its controls should then show.
  struct Case {
    platform::LadderRow row;
    const char *place, *flag, *score, *rate, *record;
  };
  // Scores are cut, not rounded: 1980.75 shows 1980. The share is rounded: 2 wins of 3 games are
  // 66.7 and show 67%. Zero games give 0% without a division by zero. The record is wins/losses,
  // so 7 wins of 10 read 7/3. A missing country becomes ZZ and a lower-case code is raised.
  const Case cases[] = {
      {Ladder(1, "Ada", 1980.75, 10, 7, "GB"), "rank_dot1", "GB", "1980", "70%", "7/3"},
      {Ladder(1, "Bo", 1700, 0, 0, ""), "rank_dot2", "ZZ", "1700", "0%", "0/0"},
      {Ladder(1, "Cem", 1650, 3, 2, "tr"), "rank_dot3", "TR", "1650", "67%", "2/1"},
      {Ladder(1, "Dai", 1600.5, 4, 1, "CN"), "4", "CN", "1600", "25%", "1/3"},
  };
  // The rows are stored before the page is first opened, so the opening finds board 1 filled and
  // takes the short wait.
  for (const Case& c : cases) boards.Mgr().AddLadderRank(c.row);
  boards.OpenLadder();
  boards.Do("wait 1");
  for (int place = 1; place <= 4; ++place) {
    const Case& c = cases[place - 1];
    const std::string n = "#" + std::to_string(place);
    EXPECT_EQ(boards.Text("ladder_rank/rankname_1" + n), c.row.name);
    EXPECT_EQ(boards.Symbol("ladder_rank/country_1" + n), c.flag) << c.row.name;
    EXPECT_EQ(boards.Text("ladder_rank/st_score_1" + n), c.score) << c.row.name;
    EXPECT_EQ(boards.Text("ladder_rank/game_total" + n),
              std::to_string(static_cast<int>(c.row.game_total)));
    EXPECT_EQ(boards.Text("ladder_rank/game_win" + n), c.rate) << c.row.name;
    EXPECT_EQ(boards.Text("ladder_rank/game_wl" + n), c.record) << c.row.name;
    // The first three places are marked with a picture, so their symbol is compared; from the
    // fourth on the place is written as text.
    const auto mark = boards.Get("ladder_rank/rank_icon_1" + n);
    EXPECT_EQ(place <= 3 ? mark["symbol"].get<std::string>() : mark["text"].get<std::string>(),
              c.place);
  }
  EXPECT_EQ(boards.net.calls, Strings{}) << "a board in memory is not asked for";
  EXPECT_EQ(boards.Problems(), Strings{});
}

TEST(Boards, RankTabsAskForEachListOnceAndShowScoresAsTheyCame) {
  Boards boards;
  boards.OpenRank();
  EXPECT_EQ(boards.net.calls, Strings{"week -1"});
  EXPECT_FALSE(boards.Visible("rank/list_page")) << "hidden until the wait ends";
  // The heading changes with the tab: this symbol belongs to the weekly list, and the trophy tab
  // below shows another in the same control.
  EXPECT_EQ(boards.Symbol("rank/num_7x_3"), "pro_text4");
  // A weekly row packs name, country and id into one string, split at the underscores:
  // "Lena_DE_31" is Lena, DE, 31. The second row ends after its country, so it has no id.
  boards.Mgr().AddWeekRankList("Lena_DE_31", 125000);
  boards.Mgr().AddWeekRankList("Olu_NG", 98000.5);
  boards.Mgr().RequestOver();
  EXPECT_TRUE(boards.Visible("rank/list_page"));
  EXPECT_EQ(boards.Rows("rank", "list_rank"), 2);
  EXPECT_EQ(boards.Text("rank/st_score#2"), "98000.5") << "not rounded";
  EXPECT_EQ(boards.Symbol("rank/country#2"), "NG");
  EXPECT_EQ(boards.Symbol("rank/bar_gold_2#1"), "bar_gold");

  boards.Do("tap rank/btn_rank_trophy");
  EXPECT_EQ(boards.net.calls, (Strings{"week -1", "global -1"}));
  EXPECT_EQ(boards.Rows("rank", "list_rank"), 0) << "the view is emptied";
  EXPECT_TRUE(boards.Visible("rank/rank_connect"));
  EXPECT_EQ(boards.Symbol("rank/num_7x_3"), "ph_text1");
  // Rows of this list bring country and id as separate values, so the name is not split. The empty
  // country checks a difference from the ladder, where a missing one shows ZZ.
  boards.Mgr().AddRankList("Yuki", 5120, "", 7);
  boards.Mgr().RequestOver();
  EXPECT_EQ(boards.Symbol("rank/country#1"), "") << "an empty country stays empty";
  EXPECT_EQ(boards.Symbol("rank/bar_gold_2#1"), "jb_on");
  EXPECT_EQ(boards.Text("rank/st_score#1"), "5120");

  boards.Do("tap rank/btn_rank_coin");
  EXPECT_EQ(boards.net.calls.size(), 2u) << "the weekly list is in memory";
  // The tap starts the wait on a page that is already open, so unlike at an opening no ease has
  // used up part of it and the full time is measured.
  EXPECT_NEAR(boards.SecondsUntilHidden("rank/rank_connect", 3), kBoardCachedWait, 0.05);
  EXPECT_EQ(boards.Rows("rank", "list_rank"), 2);
  EXPECT_EQ(boards.Problems(), Strings{});
}

TEST(Boards, ARowWithAnIdOpensThatPlayersCardAndOneWithoutOnlySaysSo) {
  Boards boards;
  // Stored before the page opens, so the opening itself asks for nothing and the calls checked
  // below can come from the taps alone.
  boards.Mgr().AddWeekRankList("Nobody", 10);  // a weekly row without an id
  boards.Mgr().AddWeekRankList("Lena_DE_31", 9);
  boards.OpenRank();
  boards.Do("wait 1");
  boards.Do("tap rank/win_clone_rank#1");
  EXPECT_EQ(boards.net.calls, Strings{});
  EXPECT_TRUE(boards.log.Has("rank: no id"));
  boards.Do("tap rank/win_clone_rank#2");
  // The id is the last part of "Lena_DE_31", read as a number.
  EXPECT_EQ(boards.net.calls, Strings{"profile 31"});

  // The answer to the profile request, handed in as the service would. The flag on the card comes
  // from the first part of `info`, so "DE_1500_0_0_0_2" shows DE.
  ServerProfile card;
  card.user.name = "Lena";
  card.user.head = 13;
  card.user.info = "DE_1500_0_0_0_2";
  card.user.bself = false;
  card.id = "31";
  boards.Mgr().GetUserInfo(card);
  boards.Do("until userinfo1 2");
  EXPECT_EQ(boards.Text("userinfo1/name_userinfo_1"), "Lena");
  EXPECT_EQ(boards.Symbol("userinfo1/country_u2"), "DE");
  boards.Do("key 27");
  boards.Do("wait 0.5");
  // The first key closes the card on top and leaves the list beneath it open; a second one is
  // needed to close the list.
  EXPECT_EQ(boards.Dialogs(), Strings{"rank"});
  boards.Do("key 27");
  boards.Do("wait 0.5");
  EXPECT_EQ(boards.Dialogs(), Strings{});
}

TEST(Boards, TheEndOfAListReachesTheLadderBoardsWhenTheRankListsAreClosed) {
  Boards boards;
  boards.OpenLadder();
  boards.Do("key 27");
  boards.Do("wait 0.5");
  // The answer arrives after the page was closed. Its row must be kept all the same, because the
  // second opening shows it without a new request.
  boards.Mgr().AddLadderRank(Ladder(1, "Ines", 1500, 2, 1, "PT"));
  boards.Mgr().RequestOver();  // the closed page only draws its list
  boards.OpenLadder();
  boards.Do("wait 1");
  EXPECT_EQ(boards.Text("ladder_rank/rankname_1#1"), "Ines");
  EXPECT_EQ(boards.net.calls, Strings{"ladder 1"});
}

TEST(Boards, BothBoardsFilledReadWholeInEitherLanguage) {
  // A new game for each language, so no row or open window carries over from the first pass to the
  // second.
  for (const char* language : {"en", "chs"}) {
    Boards boards(language);
    for (int i = 1; i <= 12; ++i) {
      // Long names and wide numbers, up to 99998 here and 1234566 in the other list, so that the
      // audit meets rows with little room to spare.
      boards.Mgr().AddLadderRank(
          Ladder(1, "Player with a long name " + std::to_string(i), 99999 - i, 12345, 6789, "FR"));
      boards.Mgr().AddRankList("Spieler " + std::to_string(i), 1234567 - i, "DE", i);
    }
    // One weekly row is enough to have OpenRank find its first list in memory and send no request.
    boards.Mgr().AddWeekRankList("Zoë_NL_5", 4500000);
    boards.OpenLadder();
    boards.Do("wait 1.1");
    boards.Do("key 27");
    boards.Do("wait 0.5");
    boards.OpenRank();
    boards.Do("tap rank/btn_rank_trophy");
    // Longer than the short wait for a stored list, so the rows are drawn when the audit looks at
    // them.
    boards.Do("wait 1.1");
    EXPECT_EQ(boards.Problems(), Strings{}) << language;
  }
}

}  // namespace
}  // namespace game
