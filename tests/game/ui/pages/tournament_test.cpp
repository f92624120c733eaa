// The tournament's bracket and result pages on the real host and game with the virtual clock.
// Nothing in the game opens them, so the tests open them as the end of a tournament match would,
// on the first cup ("level_1": prize 5000, fee 800, cue "cue_121").

#include "game/ui/pages/tournament.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/match_end_flow.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Builds an opponent for a bracket place, never the local player, so bself is false. With network
// false the name is a text key that the bracket shows through the symbol, not as typed text.
UserInfo Player(std::string name, int head, double exp, bool network = true) {
  UserInfo player;
  player.name = std::move(name);
  player.head = head;
  player.exp = exp;
  player.bself = false;
  player.bnet = network;
  return player;
}

// Takes the folder from the caller so that a test can read back what the game saves there. The
// name set here is the one the pages are expected to print for the local player.
apps::HostOptions Named(const std::filesystem::path& folder) {
  apps::HostOptions options = test::DrivenOptionsIn(folder, 21);
  options.name = "Ada";
  return options;
}

// One game with its first cup chosen and 1000 coins in hand, the balance that each expected
// payment in the tests is counted from. The pages opened during loading are closed so that a test
// starts with none of them in the way.
struct Cup : test::DriverChecks {
  Cup() : DriverChecks(driver, host), options(Named(folder)) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.record_userdata.data.bTutorial = true;
    game.game_mgr.SetLevelData(exl_tournament_data[0]);
    game.currency.m_cash = 1000;
  }

  // The script outlives the window: the tests read and change its slots both before the page is
  // opened and after it has closed.
  TournamentPage& Bracket() {
    return dynamic_cast<TournamentPage&>(host.Ui().GetPage("tournament")->Script());
  }
  // Stages and places both count from 1, and the pointer is followed unchecked, so ask only for a
  // place the bracket has.
  BracketSlot& Slot(int stage, int place) { return *Bracket().Slot(stage, place); }
  // The quarter-finals filled as a first stage leaves them: the player, then seven others.
  void SeatEight() {
    TournamentPage& bracket = Bracket();
    UserInfo me = game.record_userdata.data.userinfo;
    me.name = "Ada";
    // The player stands at place 1 in all three stages, as if he had won his way through, so a
    // test can open whichever stage it needs.
    for (int stage = 1; stage <= 3; ++stage) bracket.Slot(stage, 1)->player = me;
    // Each rival's name, head and experience derive from his place, so a name found in a later
    // stage tells where he came from: Q5 has head 5 and 5000 experience.
    for (int place = 2; place <= 8; ++place)
      bracket.Slot(1, place)->player = Player("Q" + std::to_string(place), place, 1000.0 * place);
    // With the flag cleared, the next opening plays on from the seats given here and does not seat
    // opponents one by one.
    bracket.m_bfirst = false;
  }
  void Open(int stage) {
    // The stage travels as the window's parameter, which is a double. The frame after it lets the
    // page run once before a test looks at it.
    game.ui.OpenWindow("tournament", static_cast<double>(stage));
    driver.Frame();
  }
  double Now() { return host.Services().clock.SteadySeconds(); }
  bool Visible(const std::string& control) { return Get(control)["visible"].get<bool>(); }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  // Counts the places taken in a stage. The table of place counts is indexed from 0 while stages
  // count from 1, hence the minus one.
  int Filled(int stage) {
    int filled = 0;
    for (int place = 1; place <= TournamentPage::m_tbl_count[stage - 1]; ++place)
      filled += Slot(stage, place).player ? 1 : 0;
    return filled;
  }
  // The whole save file as text, for comparing two moments. A file that cannot be opened reads as
  // an empty string.
  std::string Stored() {
    std::ifstream in(std::filesystem::path(folder) / "record_userdata.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The order of these members matters: the options need the folder, the host needs the options,
  // the game needs the checked services, and the driver needs both host and game. They are
  // destroyed in reverse, so the folder outlasts everything that may write to it.
  test::FreshFolder folder{"tournament-test"};
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 3};
};

TEST(Tournament, AFirstStageSeatsSevenOpponentsOneByOneThenStartsAgainstTheSecond) {
  Cup cup;
  cup.Open(STAGE_QUARTER);
  // Only the player himself is seated at first; the other seven places fill as the clock runs.
  EXPECT_EQ(cup.Filled(1), 1);
  EXPECT_EQ(cup.Symbol("tournament/head11"),
            RecordUserdata::GetHeadIconByIndex(cup.game.record_userdata.data.userinfo.head));
  EXPECT_EQ(cup.Symbol("tournament/head21"), "mainbg3") << "a later stage is not drawn yet";
  EXPECT_FALSE(cup.Visible("tournament/name21"));
  EXPECT_TRUE(cup.Visible("tournament/nobody12"));
  EXPECT_EQ(cup.Symbol("tournament/state11"), "tourna_wait");
  EXPECT_EQ(cup.Symbol("tournament/state21"), "tourna_semi");
  EXPECT_EQ(cup.Symbol("tournament/state31"), "tourna_final");
  EXPECT_EQ(cup.Text("tournament/tournament_reward"), "5,000");

  const double opened = cup.Now();
  std::vector<double> seated;  // when each of the seven took his place
  while (cup.game.ui.IsOpen("tournament") && cup.Now() - opened < 30) {
    cup.driver.Frame();
    // The player plus those already noted plus one newcomer: the first opponent makes 2 = 0 + 2,
    // the seventh 8 = 6 + 2. If two sat down in one frame the count would jump past the match and
    // never be noted again, so the seven expected below also prove that they come singly.
    if (cup.Filled(1) == static_cast<int>(seated.size()) + 2) seated.push_back(cup.Now());
    // True for each frame between the first and the second arrival, when only the player's own
    // match has both its players.
    if (seated.size() == 1 && cup.Filled(1) == 2) {
      EXPECT_FALSE(cup.Visible("tournament/nobody12"));
      EXPECT_TRUE(cup.Visible("tournament/lvbg12"));
      EXPECT_EQ(cup.Symbol("tournament/state11"), "tourna_start") << "both players known";
      EXPECT_TRUE(cup.Visible("tournament/ani_box11"));
    }
  }
  const double started = cup.Now();
  ASSERT_EQ(seated.size(), 7u);
  // The first wait has its own range. The 0.05 allows for times being read only once a frame.
  EXPECT_GE(seated[0] - opened, TournamentPage::kFirstFillMin - 0.05);
  EXPECT_LE(seated[0] - opened, TournamentPage::kFirstFillMax + 0.05);
  for (std::size_t i = 1; i < seated.size(); ++i) {
    EXPECT_GE(seated[i] - seated[i - 1], TournamentPage::kFillMin - 0.05) << i;
    EXPECT_LE(seated[i] - seated[i - 1], TournamentPage::kFillMax + 0.05) << i;
  }
  // After the last seat one more wait of the ordinary length passes before the match starts.
  EXPECT_GE(started - seated.back(), TournamentPage::kFillMin - 0.05);
  EXPECT_LE(started - seated.back(), TournamentPage::kFillMax + 0.05);
  EXPECT_FALSE(cup.game.ui.IsOpen("tournament"));
  EXPECT_TRUE(cup.game.ui.IsOpen("loading")) << "the match is under way";
  // Places 1 and 2 meet in the first match, so the opponent handed to the match must be the one
  // seated at place 2.
  EXPECT_EQ(cup.game.game_mgr.m_otherinfo.name, cup.Slot(1, 2).player->name);
}

TEST(Tournament, SemiFinalsPlayOutTheQuarterFinalsAndStartFiveSecondsAfterTheOpponentIsKnown) {
  Cup cup;
  cup.Open(STAGE_QUARTER);
  cup.Do("key 27");  // out to the mode hub before the cup fills
  EXPECT_TRUE(cup.game.ui.IsOpen("gamemodel"));
  EXPECT_FALSE(cup.game.ui.IsOpen("tournament"));
  cup.SeatEight();
  cup.Open(STAGE_SEMI);

  // At opening every other quarter-finalist is dealt his balls; one with none has won.
  for (int place = 3; place <= 8; ++place) {
    const BracketSlot& slot = cup.Slot(1, place);
    EXPECT_GE(slot.ball, 0);
    EXPECT_LE(slot.ball, TournamentPage::kMaxBalls);
    EXPECT_GE(slot.time, TournamentPage::kShotMin - 0.1);
    // Pairs feed one place of the next stage: 3 and 4 lead to 2, 5 and 6 to 3, 7 and 8 to 4.
    const BracketSlot& next = cup.Slot(2, (place + 1) / 2);
    // The from field names the place the winner came from. Checking it passes over a player with
    // no balls left who is not the one that went through.
    if (slot.ball == 0 && next.from == place) {
      EXPECT_EQ(next.player->name, slot.player->name);
    }
  }
  EXPECT_EQ(cup.Symbol("tournament/state11"), "end_text4") << "the player's own, won";
  EXPECT_EQ(cup.Symbol("tournament/head21"),
            RecordUserdata::GetHeadIconByIndex(cup.game.record_userdata.data.userinfo.head));
  EXPECT_EQ(cup.Text("tournament/name21"), "Ada");
  EXPECT_TRUE(cup.Visible("tournament/win11"));

  // From here the player's opponent comes from a close match, the other half's matches from
  // slow ones.
  cup.Bracket().m_bcanstart = false;
  // The deal at opening may already have decided matches, so the semi-final places are emptied and
  // the opponent has to be decided while the loop below watches.
  cup.Slot(2, 2).player.reset();
  for (int place = 3; place <= 8; ++place) {
    BracketSlot& slot = cup.Slot(1, place);
    const bool close = place <= 4;
    // Two balls and waits of 4 and 5 seconds settle the player's side soon. Full counts and a wait
    // of 100 seconds keep the other half undecided until the match starts.
    slot.ball = close ? 2 : TournamentPage::kMaxBalls;
    slot.time = close ? 1.0 + place : 100;
    if (!close) cup.Slot(2, (place + 1) / 2).player.reset();
  }

  // Indexed by place as the slots are, so entries 0 to 2 stay unused.
  std::array<int, 9> balls{};
  std::array<double, 9> times{};
  const auto keep = [&] {
    for (int place = 3; place <= 8; ++place) {
      balls[place] = cup.Slot(1, place).ball;
      times[place] = cup.Slot(1, place).time;
    }
  };
  // The loop compares each frame with the state before it, so the copy is taken here and again at
  // the end of every pass, after the checks.
  keep();
  int shots = 0;
  double known = -1;
  const double opened = cup.Now();
  while (cup.game.ui.IsOpen("tournament") && cup.Now() - opened < 600) {
    // Read before the frame, so the moment the opponent appears is caught exactly once.
    const bool opponent_known = cup.Slot(2, 2).player.has_value();
    cup.driver.Frame();
    if (!opponent_known && cup.Slot(2, 2).player) {
      known = cup.Now();
      EXPECT_EQ(cup.Symbol("tournament/state21"), "tourna_start");
      EXPECT_TRUE(cup.Visible("tournament/ani_box21"));
    }
    if (!cup.game.ui.IsOpen("tournament")) break;
    for (int place = 3; place <= 8; ++place) {
      const BracketSlot& slot = cup.Slot(1, place);
      // The other player of the same match: 3 is paired with 4, and 4 with 3.
      const int partner_balls = balls[place % 2 == 1 ? place + 1 : place - 1];
      // The time left to a player's next shot runs down and is set anew when he shoots, so a rise
      // since the last frame is the sign of a shot.
      if (slot.time <= times[place]) continue;  // no shot this frame
      ++shots;
      EXPECT_GT(balls[place], 0) << "a player who has won shoots no more";
      EXPECT_GT(partner_balls, 0) << "nor does one whose match is lost";
      const std::string k = "1" + std::to_string(place);
      const std::string text = cup.Symbol("tournament/text_" + k);
      // One ball fewer means the shot potted. From 3 to 2 the bubble shows jbs_text1 and the
      // number 2; from 2 to 1 and from 1 to 0 the text alone says it, without a number.
      if (slot.ball == balls[place] - 1) {
        const char* expected = slot.ball > 1    ? "jbs_text1"
                               : slot.ball == 1 ? "jbs_text4"
                                                : "jbs_text5";
        EXPECT_EQ(text, expected);
        EXPECT_EQ(cup.Visible("tournament/ball_" + k), slot.ball > 1);
        if (slot.ball > 1) {
          EXPECT_EQ(cup.Text("tournament/ball_" + k), std::to_string(slot.ball));
        }
      } else {
        // A miss leaves the count as it was, and either of two texts may be shown.
        EXPECT_EQ(slot.ball, balls[place]);
        EXPECT_TRUE(text == "jbs_text2" || text == "jbs_text3") << text;
        EXPECT_FALSE(cup.Visible("tournament/ball_" + k));
      }
      EXPECT_TRUE(cup.Visible("tournament/talk_" + k));
      if (slot.ball == 0 && cup.Slot(2, (place + 1) / 2).from == place) {
        EXPECT_TRUE(cup.Visible("tournament/win" + k)) << "a winner's mark";
      }
    }
    keep();
  }
  // Without a shot seen, the checks inside the loop would have passed without testing anything.
  EXPECT_GT(shots, 0);
  ASSERT_GT(known, 0) << "the player's opponent was decided";
  EXPECT_NEAR(cup.Now() - known, TournamentPage::kStartDelay, 0.05);
  EXPECT_FALSE(cup.Slot(2, 3).player || cup.Slot(2, 4).player)
      << "the other semi-final was still undecided";
  EXPECT_TRUE(cup.game.ui.IsOpen("loading"));
  EXPECT_EQ(cup.game.game_mgr.m_otherinfo.name, cup.Slot(2, 2).player->name);
}

TEST(Tournament, TheFinalTakesAQuarterFinalistForASemiFinalNotDecidedInTime) {
  Cup cup;
  cup.Open(STAGE_QUARTER);
  cup.Do("key 27");
  cup.Do("until gamemodel 2");
  cup.SeatEight();
  // Only the player's semi-final gets its opponent, the winner from place 4. Places 3 and 4 of
  // that stage stay empty, so opening the final has to fill them.
  cup.Slot(2, 2).player = cup.Slot(1, 4).player;
  cup.Slot(2, 2).from = 4;
  cup.Slot(1, 7).player = Player("playername12", 7, 500, false);  // a generated opponent
  cup.Open(STAGE_FINAL);

  const std::string third = cup.Slot(2, 3).player->name;
  const std::string fourth = cup.Slot(2, 4).player->name;
  // Either player of a quarter-final may be drawn, so both outcomes are accepted: 5 or 6 for the
  // third place, 7 or 8 for the fourth.
  EXPECT_TRUE(third == "Q5" || third == "Q6") << third;
  EXPECT_TRUE(fourth == "playername12" || fourth == "Q8") << fourth;
  for (int place = 3; place <= 4; ++place) {
    const BracketSlot& slot = cup.Slot(2, place);
    EXPECT_GE(slot.time, TournamentPage::kShotMin - 0.1);
    if (slot.ball == 0 && cup.Slot(3, 2).from == place) {
      EXPECT_EQ(cup.Slot(3, 2).player->name, slot.player->name);
    }
  }
  for (int match = 1; match <= 4; ++match)
    EXPECT_EQ(cup.Symbol("tournament/state1" + std::to_string(match)), "end_text4");
  EXPECT_EQ(cup.Symbol("tournament/state21"), "end_text4");
  // The other semi-final is over only if one of its players was dealt no balls and so already
  // stands in the final.
  EXPECT_EQ(cup.Symbol("tournament/state22"), cup.Slot(3, 2).player ? "end_text4" : "tourna_match");
  EXPECT_TRUE(cup.Visible("tournament/win12") == false && cup.Visible("tournament/win14"));
  EXPECT_EQ(cup.Text("tournament/name31"), "Ada");
  // Which branch runs depends on the draw above; each checks the control field that fits the kind
  // of name.
  if (fourth == "playername12") {
    EXPECT_EQ(cup.Symbol("tournament/name24"), "playername12") << "a generated name is a text";
  } else {
    EXPECT_EQ(cup.Text("tournament/name24"), "Q8") << "a real player's name as typed";
  }
  EXPECT_EQ(cup.Problems(), Strings{});
}

TEST(Tournament, TheResultPaysTheChampionOrTheBeatenFinalistAndLeadsOn) {
  struct Case {
    int stage;
    bool won;
    double coins;  // after paying, from 1000
    const char *line, *next;
    bool own_cash, other_cash;
  };
  // A lost final returns the fee, 1000 + 800 = 1800, and the champion gets the prize, 1000 + 5000
  // = 6000. At the champion stage the win flag changes no payment, only the winner's marks and
  // whether the other side shows cash too.
  const Case cases[] = {
      {STAGE_QUARTER, false, 1000, "cmp_text14", "level", false, false},
      {STAGE_SEMI, false, 1000, "cmp_text14", "level", false, false},
      {STAGE_QUARTER, true, 1000, "", "tournament", false, false},
      {STAGE_SEMI, true, 1000, "cmp_text2", "tournament", false, false},
      {STAGE_FINAL, true, 1000, "cmp_text3", "tournament", false, false},
      {STAGE_FINAL, false, 1800, "cmp_text12", "level", true, false},
      {STAGE_CHAMPION, true, 6000, "cmp_text13", "level", true, false},
      {STAGE_CHAMPION, false, 6000, "cmp_text13", "level", true, true},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.stage) + (c.won ? " won" : " lost");
    // A fresh game for each case, so that coins, the unlocked cue and the daily task count cannot
    // carry over.
    Cup cup;
    cup.Open(STAGE_QUARTER);
    cup.Do("key 27");
    cup.SeatEight();
    // The result page takes the stage from the bracket, so setting it here stands in for playing
    // up to that stage.
    cup.Bracket().m_type = c.stage;
    GameMgr& mgr = cup.game.game_mgr;
    mgr.m_bWin = c.won;
    mgr.m_otherinfo = Player("Marta", 16, 4000);
    // Saved just before the page opens, so that a later difference in the file could come only
    // from the page.
    cup.game.Save();
    const std::string stored = cup.Stored();
    cup.game.ui.OpenWindow("tournament_wl");
    cup.Do("wait 0.5");

    EXPECT_EQ(cup.game.currency.m_cash, c.coins) << label;
    const bool champion = c.stage == STAGE_CHAMPION;
    EXPECT_EQ(cup.game.record_userdata.IsUnlockCue("cue_121"), champion) << label;
    EXPECT_EQ(cup.game.record_userdata.GetDailyTaskCount("daily_task_buy_cue"), champion ? 1 : 0)
        << label;
    EXPECT_EQ(cup.Visible("tournament_wl/cashani"), c.coins != 1000) << label;
    EXPECT_EQ(cup.Visible("tournament_wl/playerwin1"), c.won) << label;
    EXPECT_EQ(cup.Visible("tournament_wl/playerwin2"), !c.won) << label;
    const nlohmann::json line = cup.Get("tournament_wl/text_wl");
    // A row without a line expects plain empty text, while the others name a symbol, so the field
    // compared depends on the row.
    EXPECT_EQ(
        c.line[0] == '\0' ? line["text"].get<std::string>() : line["symbol"].get<std::string>(),
        c.line)
        << label;
    EXPECT_EQ(cup.Visible("tournament_wl/st_self_cash_1"), c.own_cash) << label;
    if (c.own_cash) {
      EXPECT_EQ(cup.Text("tournament_wl/st_self_cash_1"), champion ? "5,000" : "800") << label;
    }
    EXPECT_EQ(cup.Visible("tournament_wl/st_other_cash_1"), c.other_cash) << label;
    EXPECT_EQ(cup.Text("tournament_wl/self_name_1"), "Ada");
    EXPECT_EQ(cup.Text("tournament_wl/other_name_1"), "Marta");
    EXPECT_EQ(cup.Symbol("tournament_wl/otherhead_1"), RecordUserdata::GetHeadIconByIndex(16));
    EXPECT_EQ(cup.Stored(), stored) << "the result page leaves saving to the next save";

    if (c.stage == STAGE_FINAL && !c.won) {
      cup.Do("key 27");  // the back key goes on at once
    } else {
      // With the half second already waited, the page is still open 4.8 seconds after opening and
      // gone by 5.1.
      cup.Do("wait 4.3");
      EXPECT_TRUE(cup.game.ui.IsOpen("tournament_wl")) << label;
      cup.Do("wait 0.3");
    }
    EXPECT_FALSE(cup.game.ui.IsOpen("tournament_wl")) << label;
    EXPECT_TRUE(cup.game.ui.IsOpen(c.next)) << label;
    // Checked again after the page has gone, since leaving it must not pay a second time.
    EXPECT_EQ(cup.game.currency.m_cash, c.coins) << label << ": paid once";
  }
}

TEST(Tournament, TheEndOfATournamentMatchMarksTheFirstMatchPlayedAndShowsTheResult) {
  Cup cup;
  TournamentPage& bracket = cup.Bracket();
  EXPECT_TRUE(bracket.m_bfirst);
  EXPECT_EQ(bracket.m_type, STAGE_FINAL) << "the stage a bracket starts at";
  GameMgr& mgr = cup.game.game_mgr;
  // The mode and the lost result must be in place before the end flow runs, as it stands in here
  // for a match played to its end.
  mgr.SetLevel(MODE_CHANMPIN, 1);
  mgr.m_bWin = false;
  cup.game.g_gamemodel = G_MODE_LOCAL;
  MatchEndFlow(cup.game);
  EXPECT_FALSE(bracket.m_bfirst);
  EXPECT_TRUE(cup.game.ui.IsOpen("tournament_wl"));
  cup.Do("wait 0.5");
  // The bracket still holds its starting stage, the final, so the loss pays 1000 + 800.
  EXPECT_EQ(cup.game.currency.m_cash, 1800) << "a lost final gives the fee back";
}

}  // namespace
}  // namespace game
