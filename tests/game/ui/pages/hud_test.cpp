// The match screen on the real host and game with the virtual clock: matches started as the menus
// start them, touches through the real UI manager, and what the match manager asks of the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/system/manual_clock.h"
#include "game/graph/entities/ent_tutorial.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/hud_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The channel is the only option the tests here vary; the data folder in the result is the one
// ~Match removes.
apps::HostOptions OptionsFor(const std::string& channel) {
  return test::DrivenOptions("hud-test", 11, channel);
}

// The real game, started, with a match of a mode on the table and its screen open.
struct Match : test::DriverChecks {
  // The base is initialised before the members, so it is handed a driver and a host that do not
  // exist yet and can only keep hold of them until the body runs.
  explicit Match(int mode = MODE_LOCAL, const std::string& channel = "desktop")
      : DriverChecks(driver, host), options(OptionsFor(channel)) {
    game.Init();
    game.OnLoaded();
    Start(mode);
  }
  // The body runs before the members are destroyed, so the folder goes while the game and the host
  // still exist.
  ~Match() { std::filesystem::remove_all(options.data_folder); }

  // Fills in the opponent and the level before StartLevel, then waits until the tests can use the
  // match. Every mode other than MODE_PK is started as a local game.
  void Start(int mode) {
    GameMgr& mgr = game.game_mgr;
    constexpr int kCity = 2;
    game.g_gamemodel = mode == MODE_PK ? G_MODE_PK : G_MODE_LOCAL;
    UserInfo opponent;
    opponent.head = 14;
    opponent.bself = false;
    // For an online opponent the name is a key and not the words on the screen: the first test
    // expects "playername1" to be shown as "Marta".
    opponent.name = mode == MODE_LOCAL ? "Player2" : "playername1";
    mgr.m_otherinfo = opponent;
    mgr.SetLevelData(*FindLevel(kCity));
    mgr.SetLevel(mode, kCity);
    mgr.StartLevel();
    // An open screen does not by itself prove that the cue ball and the players exist. The tests
    // use both unchecked, so they are awaited separately.
    EXPECT_TRUE(driver.Run("until game 30")["ok"]);
    EXPECT_TRUE(
        RunUntil([&] { return game.g_player != nullptr && !mgr.m_playerInfoList.empty(); }, 10));
    // Both players are this device's, so every touch on the table may aim.
    for (PlayerInfo& player : mgr.m_playerInfoList) player.playerType = TYPE_LOCAL;
  }

  // Counts a frame as 1/60 second, so ten seconds are about 600 frames. The condition is tried
  // before each frame and once after the last: one that already holds costs no frame, and one met
  // by the final frame still counts.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (done()) return true;
      driver.Frame();
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver.Frame();
  }
  // Control names are relative to the match screen. The typed readers below throw if the reply has
  // no value of their type, so a missing field does not pass as false or as an empty text.
  json Get(const std::string& control) { return driver.Run("get game/" + control); }
  bool Visible(const std::string& control) { return Get(control)["visible"].get<bool>(); }
  std::string Text(const std::string& control) { return Get(control)["text"].get<std::string>(); }
  std::string Symbol(const std::string& control) {
    return Get(control)["symbol"].get<std::string>();
  }
  // Dereferenced unchecked, so the page's script has to exist. It outlives the closing of its
  // window: the drag test reads it after Close.
  HudPage& Hud() { return *game.ui.Script<HudPage>("game"); }
  double CueAngle() { return game.g_player->CueAngle(); }
  // The cast throws if the host runs on another clock. Advancing this clock directly lets time
  // pass without any frame being run.
  engine::ManualClock& Clock() { return dynamic_cast<engine::ManualClock&>(host.Services().clock); }

  // A touch on the open table, left of the centre, clear of every control.
  static constexpr platform::Vec2 kTable{500, 300};
  // dx is measured from kTable and not from the previous touch: a move to 50 puts the finger at x
  // 550, and an end at 50 lifts it there without further movement.
  void Touch(platform::TouchKind kind, double dx = 0) {
    host.Ui().Touch(kind, kFinger, kTable.x + dx, kTable.y);
  }
  // All touches share this one finger, so a move or an end belongs to the drag that the last begin
  // started.
  static constexpr int kFinger = 3;

  // Members are built in this order and each needs the ones above it: the host takes the options,
  // the checked services take the host, the game takes those, and the driver takes host and game.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 5};
};

// The cue turns this many radians for each screen unit the finger moves across.
constexpr double kRadiansPerUnit = 0.004;

// Gives the signed turn by the shorter way round, so crossing the zero angle does not look like a
// full circle: from 6.2 to 0.1 is -6.1, which becomes about 0.18. It holds for turns of less than
// half a circle.
double Turned(double before, double after) {
  double by = std::remainder(after - before, 2 * M_PI);
  return by;
}

TEST(Hud, CardsNamesAndButtonsFollowTheMode) {
  struct Case {
    int mode;
    std::string channel;
    std::string opponent;  // as shown
    bool chat, emoticon;
  };
  // The emoticon button follows the mode alone, while the chat button also depends on the channel:
  // the two online cases differ only there.
  const Case cases[] = {
      {MODE_LOCAL, "desktop", "Player2", false, false},
      {MODE_PK, "desktop", "Marta", true, true},
      {MODE_PK, "android_check", "Marta", false, true},
  };
  for (const Case& c : cases) {
    Match match(c.mode, c.channel);
    SCOPED_TRACE(c.channel + " mode " + std::to_string(c.mode));
    EXPECT_EQ(match.Text("othername_game"), c.opponent);
    EXPECT_EQ(match.Text("selfname_game"), match.game.host.identity.DisplayName());
    // 14 is the head that Start gave the opponent.
    EXPECT_EQ(match.Symbol("otherhead"), RecordUserdata::GetHeadIconByIndex(14));
    EXPECT_EQ(match.Visible("btn_talk"), c.chat);
    EXPECT_EQ(match.Visible("btn_emoticon"), c.emoticon);
    EXPECT_TRUE(match.Visible("bar_gold_4"));
    EXPECT_EQ(match.Text("race_reward"), "700") << "the city's prize";
    EXPECT_FALSE(match.Visible("btn_leave")) << "the menu starts closed";
    // The buttons are checked hidden before this tap, so their showing afterwards is the tap's
    // doing.
    EXPECT_TRUE(match.driver.Run("tap game/btn_openbtn")["ok"]);
    EXPECT_TRUE(match.Visible("btn_leave"));
    EXPECT_TRUE(match.Visible("btn_option_game"));
  }
}

// Controls are named by row and place: player13 is the first player's third place. The first row
// holds balls 1 to 7, and the second adds eight to the place, so ball 12 sits at player24 and ball
// 15 at player27.
TEST(Hud, RackRowsListTheBallsStillToPotAndDimThePlayerWaiting) {
  Match match;
  GameMgr& mgr = match.game.game_mgr;
  auto& players = mgr.m_playerInfoList;
  // The sides and the turn are set by hand, without a shot. The first player is at the table, so
  // the second row is the dim one.
  players[0].ballSide = SIDE_SMALL;
  players[1].ballSide = SIDE_BIG;
  mgr.m_curOrder = players[0].order;
  ASSERT_TRUE(match.driver.Run("remove 3")["ok"]);
  ASSERT_TRUE(match.driver.Run("remove 12")["ok"]);
  // The rows are brought up to date by a frame, not by the change itself.
  match.Frames(1);
  EXPECT_EQ(match.Symbol("player11"), "ball_num1");
  EXPECT_EQ(match.Symbol("player13"), "") << "potted balls leave the row";
  // Places are fixed: with ball 3 gone, ball 7 stays in the seventh place and the gap remains.
  EXPECT_EQ(match.Symbol("player17"), "ball_num7");
  EXPECT_EQ(match.Symbol("player21"), "ball_num9");
  EXPECT_EQ(match.Symbol("player24"), "");
  EXPECT_EQ(match.Symbol("player27"), "ball_num15");
  platform::Page& page = *match.game.ui.GetPage("game");
  EXPECT_EQ(page.Root().FindChild("player11")->Tint(), (platform::Rgba{1, 1, 1, 1}));
  EXPECT_EQ(page.Root().FindChild("player21")->Tint(), (platform::Rgba{0.4, 0.4, 0.4, 1}));

  // With either of these sides the row has nothing to list, so the places still filled above must
  // be emptied as well.
  for (const int side : {SIDE_NONE, SIDE_EIGHT}) {
    players[0].ballSide = side;
    match.Frames(1);
    for (int place = 1; place <= 7; ++place)
      EXPECT_EQ(match.Symbol("player1" + std::to_string(place)), "") << side;
  }
}

TEST(Hud, AimTouchesTurnTheCueOnlyOutsideTheLockAndNeverJump) {
  Match match;
  HudPage& hud = match.Hud();
  match.Frames(2);
  using K = platform::TouchKind;

  // A drag across the table turns the cue by the distance moved.
  double before = match.CueAngle();
  match.Touch(K::kBegin);
  match.Frames(1);
  match.Touch(K::kMove, 50);
  match.Touch(K::kEnd, 50);
  // The sign is part of the check: moving right by 50 units turns the cue by -0.2 radians.
  EXPECT_NEAR(Turned(before, match.CueAngle()), -50 * kRadiansPerUnit, 1e-9);

  // During the lock after a stroke nothing turns; a drag that began then is taken up where the
  // finger is once the lock runs out, not from where it went down.
  hud.SetAimLock(2);
  before = match.CueAngle();
  match.Touch(K::kBegin);
  match.Frames(1);
  match.Touch(K::kMove, 120);
  EXPECT_DOUBLE_EQ(match.CueAngle(), before);
  // With the frame already run after the touch this makes 122, just over the 120 frames of a
  // two-second lock.
  match.Frames(121);
  match.Touch(K::kMove, 130);
  EXPECT_DOUBLE_EQ(match.CueAngle(), before) << "the first move after the lock only takes hold";
  match.Touch(K::kMove, 140);
  match.Touch(K::kEnd, 140);
  // Only the way from 130 to 140 counts, which is -0.04 radians. Measured from where the finger
  // went down it would be -0.56.
  EXPECT_NEAR(Turned(before, match.CueAngle()), -10 * kRadiansPerUnit, 1e-9);

  // A drag whose aiming stops midway (the opponent's turn) is ended, and starts afresh after.
  match.Touch(K::kBegin);
  match.Frames(1);
  match.Touch(K::kMove, 20);
  // Read after the move to 20, so that the check below covers only what happens once aiming is
  // interrupted.
  before = match.CueAngle();
  PlayerInfo* current = match.game.game_mgr.m_curPlayerInfo;
  current->playerType = TYPE_ROBOT;
  // This move arrives while the current player may not aim, and it ends the drag. Back in the
  // player's hands, the move to 210 takes hold and only the five units to 215 turn the cue.
  match.Touch(K::kMove, 200);
  current->playerType = TYPE_LOCAL;
  match.Touch(K::kMove, 210);
  match.Touch(K::kMove, 215);
  match.Touch(K::kEnd, 215);
  EXPECT_NEAR(Turned(before, match.CueAngle()), -5 * kRadiansPerUnit, 1e-9);
  EXPECT_FALSE(hud.m_bSetCapture);
}

TEST(Hud, DragWhileTheBallsRollTurnsOnlyByWhatFollowsTheirStop) {
  Match match;
  match.Frames(2);
  using K = platform::TouchKind;
  platform::CueBall& cue = *match.game.g_player;
  ASSERT_TRUE(cue.Strike(300000));
  match.Touch(K::kBegin);
  match.Frames(1);
  int finger = 0;
  // The finger moves one unit a frame while the balls roll, for at most 600 frames or ten seconds;
  // the assertion after the loop stops the test if they are still rolling then.
  while (finger < 600 && match.host.Table().Service().ShotRunning()) {
    match.Touch(K::kMove, ++finger);
    match.driver.Frame();
  }
  ASSERT_FALSE(match.host.Table().Service().ShotRunning());
  // The turn's owner may aim again once the next turn has begun.
  for (PlayerInfo& player : match.game.game_mgr.m_playerInfoList) player.playerType = TYPE_LOCAL;
  // Over two seconds of frames pass before the angle at rest is read, so whatever the new turn
  // does to the cue is not counted as the drag's work.
  match.Frames(130);
  const double at_rest = match.CueAngle();
  match.Touch(K::kMove, finger + 2);
  match.Touch(K::kMove, finger + 5);
  match.Touch(K::kEnd, finger + 5);
  const double turned = Turned(at_rest, match.CueAngle());
  // The bound covers both ways of taking hold: three units if the first move only anchors the
  // drag, five if it counts from the finger's last place. A finger that had moved 200 units would
  // otherwise jump by about 0.8 radians.
  EXPECT_LE(std::abs(turned), 5 * kRadiansPerUnit + 1e-9) << "no jump by the way moved meanwhile";
}

TEST(Hud, ClosingTheScreenEndsTheAimDrag) {
  Match match;
  match.Frames(2);
  using K = platform::TouchKind;
  match.Touch(K::kBegin);
  match.Frames(1);
  match.Touch(K::kMove, 10);
  ASSERT_TRUE(match.Hud().m_bSetCapture);
  match.game.ui.Close("game");
  EXPECT_FALSE(match.Hud().m_bSetCapture);
  const double before = match.CueAngle();
  // Sent straight to the cue ball, since the closed screen passes no touches on. It uses the
  // finger of the interrupted drag, so a cue ball still holding that finger would turn.
  match.game.g_player->AimTouchMove(Match::kFinger, match.Match::kTable.x + 90, 0);
  EXPECT_DOUBLE_EQ(match.CueAngle(), before) << "the cue ball forgot the finger";
  match.game.ui.OpenWindow("game");
  match.Frames(2);
  match.Touch(K::kBegin);
  EXPECT_TRUE(match.Hud().m_bSetCapture) << "the next touch aims again";
}

TEST(Hud, LongGapBetweenFramesLosesOnlyMatchesAgainstAnOnlineOpponent) {
  struct Case {
    int mode;
    double gap;
    bool lost;
  };
  // An online match survives a gap of 30 seconds and is lost at 31; the same 31 seconds do no harm
  // to a local match.
  const Case cases[] = {
      {MODE_PK, 31, true},
      {MODE_PK, 30, false},
      {MODE_LOCAL, 31, false},
  };
  for (const Case& c : cases) {
    Match match(c.mode);
    match.Frames(2);
    // Moves the clock with no frame in between, so the next frame is the first to see the gap.
    match.Clock().Advance(c.gap);
    match.Frames(1);
    EXPECT_EQ(match.game.game_mgr.m_bGameOver, c.lost) << c.mode << " " << c.gap;
    if (c.lost) {
      EXPECT_FALSE(match.game.game_mgr.m_bWin);
    }
  }
}

TEST(Hud, GraphicsLevelIsMeasuredOnceFromFifteenFrames) {
  struct Case {
    double rate;  // frames a second
    int level;    // asked for; 0 none
  };
  // Both ends of the middle band belong to it: 30 and 40 give level 1, anything slower gives 2,
  // and anything faster leaves the level at 0.
  const Case cases[] = {{30, 1}, {40, 1}, {29.9, 2}, {40.1, 0}};
  for (const Case& c : cases) {
    Match match;
    HudPage& hud = match.Hud();
    UserData& data = match.game.record_userdata.data;
    // The flag asks for a measurement and is cleared once one is done. It is set before the window
    // is opened again, so that the opening starts the count afresh.
    data.bchangegraph = true;
    data.glaph_level = 0;
    match.game.ui.OpenWindow("game");
    // Update is called directly so that the test chooses the frame time. A single one-second step
    // among the timed frames would pull the 40.1 case down to about 11 frames a second and so to
    // level 2.
    for (int i = 0; i < 9; ++i) hud.Update(1.0);  // warm-up frames are not timed
    for (int i = 0; i < 14; ++i) hud.Update(1 / c.rate);
    EXPECT_TRUE(data.bchangegraph) << "one frame still to time";
    hud.Update(1 / c.rate);
    EXPECT_FALSE(data.bchangegraph) << c.rate;
    EXPECT_EQ(data.glaph_level, c.level) << c.rate;
  }
}

TEST(Hud, RuleMessageShowsItsSecondTextUnlessAnotherMessageCameFirst) {
  Match match;
  HudPage& hud = match.Hud();
  match.Frames(240);  // the break's own message has come and gone
  hud.ShowGameInfo("rule_white_in", std::string_view("rule_he_move"));
  match.Frames(2);
  EXPECT_TRUE(match.Visible("label_game_info"));
  EXPECT_EQ(match.Get("dt_game_info")["symbol"], "rule_white_in");
  // By now 172 frames, almost three seconds, have run since the message was asked for, and the
  // second text has taken over. After another 170 both have had their time.
  match.Frames(170);
  EXPECT_EQ(match.Get("dt_game_info")["symbol"], "rule_he_move");
  EXPECT_TRUE(match.Visible("label_game_info"));
  match.Frames(170);
  EXPECT_FALSE(match.Visible("label_game_info")) << "one cycle for each text";

  hud.ShowGameInfo("rule_white_in", std::string_view("rule_he_move"));
  match.Frames(2);
  hud.ShowGameInfo("rule_you_turn");
  // Longer than the 172 frames after which the second text was showing above, so a follow-up left
  // over from the replaced message would be seen here.
  match.Frames(200);
  EXPECT_EQ(match.Get("dt_game_info")["symbol"], "rule_you_turn");
}

TEST(Hud, ChatBubblesShowPhrasesByNumberAndEverythingElseAsPlainText) {
  Match match(MODE_PK);
  HudPage& hud = match.Hud();
  struct Case {
    std::string payload;
    std::string shown;
  };
  // The part after the underscore tells how to read the rest: 1 is typed text, 2 is the number of
  // a phrase. A payload without it is shown whole.
  const Case cases[] = {
      {"good shot_1", "good shot"},
      {"7_2", match.game.host.ui.Text("talk_7")},
      {"<b>hi</b>_1", "<b>hi</b>"},  // markup stays text
      {"no kind", "no kind"},
  };
  for (const Case& c : cases) {
    // The second argument picks the bubble, whose controls all end in the same number.
    hud.Talk(c.payload, 2);
    match.Frames(1);
    EXPECT_TRUE(match.Visible("talk2")) << c.payload;
    EXPECT_TRUE(match.Visible("text_2"));
    EXPECT_FALSE(match.Visible("emoticon_f2"));
    EXPECT_EQ(match.Text("talktext2"), c.shown) << c.payload;
  }
  match.Frames(300);
  EXPECT_FALSE(match.Visible("talk2")) << "a bubble goes by itself";
  // No phrase of that number, or nothing at all: no bubble, and never a text id of the peer's.
  for (const char* nothing : {"_2", "text5_2", "99_2", "0_2"}) {
    hud.Talk(nothing, 2);
    match.Frames(1);
    EXPECT_FALSE(match.Visible("talk2")) << nothing;
  }
}

TEST(Hud, EmoticonBubbleShowsOneStockOrBorrowedEmoticonAndRefusesTheRest) {
  Match match(MODE_PK);
  HudPage& hud = match.Hud();
  platform::Page& windows = *match.game.ui.GetPage("bqb");
  // Windows are looked up through the page that lends them, even after one has moved into a
  // bubble. The result is used unchecked, so each name has to exist there.
  const auto window = [&](const std::string& name) { return windows.Root().FindChild(name); };

  hud.Emoticon("5", 1);
  match.Frames(1);
  EXPECT_TRUE(match.Visible("emoticon_f1"));
  EXPECT_FALSE(match.Visible("text_1"));
  EXPECT_EQ(match.Symbol("emoticon_1"), "dadot5");

  // The fields are the group, the number and a closing digit. In the accepted payloads that digit
  // is 1 for ani_mao and 2 for ani_girl; the refused list has ani_mao with 3.
  hud.Emoticon("ani_mao/3/1", 2);
  match.Frames(1);
  EXPECT_TRUE(window("win_ani_emotion3")->IsVisible());
  EXPECT_EQ(window("win_ani_emotion3")->Animation(), "ani_mao3");
  EXPECT_EQ(window("win_ani_emotion3")->Parent()->Parent()->Name(), "emoticon_2")
      << "the window moved into the bubble";

  // Shown in the other bubble, yet it also removes the window borrowed by the second one: only one
  // emoticon is up at a time.
  hud.Emoticon("ani_girl/2/2", 1);
  match.Frames(1);
  EXPECT_FALSE(window("win_ani_emotion3")->IsVisible()) << "a new emoticon takes the old away";
  EXPECT_TRUE(window("win_ani_gril2")->IsVisible());
  EXPECT_EQ(match.Symbol("emoticon_1"), "") << "the stock picture gave way";

  // Numbers outside the range, an unknown group, a wrong last field, a letter for a number, a
  // field too many, and nothing at all.
  for (const std::string bad : {"13", "0", "ani_mao/9/1", "ani_endtext/1/1", "ani_mao/1/3",
                                "ani_mao/x/1", "ani_mao/1/1/1", ""}) {
    hud.Emoticon(bad, 2);
    match.Frames(1);
    EXPECT_EQ(match.Symbol("emoticon_2"), "") << bad;
    for (int k = 1; k <= 8; ++k) {
      // A refused emoticon still clears what was there: win_ani_gril2 is showing when the first
      // bad payload arrives.
      EXPECT_FALSE(window("win_ani_emotion" + std::to_string(k))->IsVisible()) << bad;
      EXPECT_FALSE(window("win_ani_gril" + std::to_string(k))->IsVisible()) << bad;
    }
  }
}

TEST(Hud, ShotControlsWaitInTheTutorialUntilThePlayerTakesTheCue) {
  Match match;
  HudPage& hud = match.Hud();
  hud.ShowLRBar(true);
  EXPECT_TRUE(match.Visible("touch"));
  EXPECT_TRUE(match.Visible("ruler"));
  EXPECT_TRUE(match.Get("btn_hit_offset")["enabled"].get<bool>());
  hud.ShowLRBar(false);
  EXPECT_FALSE(match.Visible("touch"));
  EXPECT_FALSE(match.Get("btn_hit_offset")["enabled"].get<bool>());

  TutorialNode tutorial(match.game);
  match.game.game_mgr.ent_tutorial = &tutorial;
  hud.ShowLRBar(true);
  EXPECT_FALSE(match.Visible("touch")) << "the cue still swings by itself";
  tutorial.tutorial_step = 1;
  hud.ShowLRBar(true);
  EXPECT_TRUE(match.Visible("touch"));
  EXPECT_TRUE(match.Get("btn_hit_offset")["enabled"].get<bool>());
  EXPECT_FALSE(match.Visible("ruler")) << "no fine aim in the tutorial";
  // The manager holds a plain pointer to a local object that is destroyed before the match, so it
  // is cleared while the object still exists.
  match.game.game_mgr.ent_tutorial = nullptr;
}

TEST(Hud, DesktopEventsOfAMatch) {
  Match match;
  GameMgr& mgr = match.game.game_mgr;
  HudPage& hud = match.Hud();
  // Bound once and read after each event, so it follows the table's state as it changes.
  const auto& view = match.host.Table().Service().View();
  const platform::Value none;

  // The result says whether the screen took the event: 1 for its own, 0 for Beat and for names it
  // does not know.
  EXPECT_EQ(hud.DesktopEvent("MoveBegin", none, none), 1);
  EXPECT_FALSE(view.cue_shown);
  // Together these make the player owe a call: every shot is called, the break is over, a side is
  // held, and index 0 means no pocket chosen yet.
  mgr.m_callMode = CALL_ALL;
  mgr.m_bBreaking = false;
  mgr.m_curPlayerInfo->ballSide = SIDE_SMALL;
  mgr.m_callPockIndex = 0;
  EXPECT_EQ(hud.DesktopEvent("MoveDone", none, none), 1);
  EXPECT_FALSE(view.cue_shown) << "a pocket is still to be called";
  mgr.m_callPockIndex = 4;
  hud.DesktopEvent("MoveDone", none, none);
  EXPECT_TRUE(view.cue_shown);

  EXPECT_EQ(hud.DesktopEvent("Beat", none, none), 0);
  EXPECT_EQ(hud.DesktopEvent("NoSuchEvent", none, none), 0);
  EXPECT_FALSE(mgr.m_bGameOver);

  EXPECT_EQ(hud.DesktopEvent("OtherLeave", none, none), 1);
  EXPECT_TRUE(mgr.m_bGameOver);
  EXPECT_TRUE(mgr.m_bWin);
  EXPECT_TRUE(mgr.m_bOtherLeave);
  EXPECT_EQ(mgr.m_chairid, 1);
}

TEST(Hud, KeysLeaveOrEndTheMatch) {
  Match match;
  GameMgr& mgr = match.game.game_mgr;
  HudPage& hud = match.Hud();
  // The back key only asks: it opens the dialog and leaves the match running.
  EXPECT_EQ(hud.EventKeyUp(platform::kKeyBack), 1);
  EXPECT_EQ(match.Dialogs(), Strings{"quitgame"});
  match.game.ui.Close("quitgame");

  EXPECT_EQ(hud.EventKeyUp(65), 1) << "every key is the screen's";
  EXPECT_FALSE(mgr.m_bGameOver);
  // Key O during the opponent's turn makes the opponent the winner.
  mgr.m_curOrder = mgr.m_playerInfoList[1].order;
  EXPECT_EQ(hud.EventKeyUp(HudPage::kKeyEndMatch), 1);
  EXPECT_TRUE(mgr.m_bGameOver);
  EXPECT_FALSE(mgr.m_bWin);
}

TEST(Hud, ResultBannerPlaysThenThePracticeResultFollows) {
  Match match;
  GameMgr& mgr = match.game.game_mgr;
  EXPECT_FALSE(match.Visible("win_gameover")) << "the banner waits at its start";
  mgr.GameOver(mgr.m_playerInfoList[0]);
  match.Frames(30);
  EXPECT_TRUE(match.Visible("win_gameover"));
  EXPECT_EQ(match.Symbol("win_gameover"), "youwin");
  EXPECT_EQ(match.Get("txt_gameover")["symbol"], "hud_you_win");
  // The banner gets up to four more seconds to finish, after which the result page has replaced
  // the match screen.
  EXPECT_TRUE(match.RunUntil([&] { return match.game.ui.IsOpen("winlose"); }, 4));
  EXPECT_FALSE(match.game.ui.IsOpen("game"));
  EXPECT_EQ(match.Problems(), Strings{});
}

}  // namespace
}  // namespace game
