// The end of a match: the winner, the prize, the records, the arena verdict, the uploads and the
// save, once per match.

#include "game/scripts/match/match_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "game/scripts/match/arena_collusion.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/match/match_rewards.h"
#include "game/scripts/records/record_tree.h"
#include "game/scripts/tables/progression_tables.h"
#include "platform/server_profiles.h"
#include "support/silent_hud.h"
#include "support/started_game.h"

namespace game {
namespace {

// Keeps what the match end sends to the HUD. It reads the manager by reference, so the manager
// must outlive it.
class FakeHud final : public test::SilentHud {
 public:
  explicit FakeHud(const GameMgr& mgr) : mgr_(mgr) {}
  // Copying m_bWin here, rather than after the call, proves that the winner was settled before the
  // banner started; a banner begun too early would record the old value.
  void GameOver() override { banners.push_back(mgr_.m_bWin); }
  void SetLogText(std::string_view text) override { log_lines.emplace_back(text); }

  platform::Control& Object() override { return root_; }

  std::vector<bool> banners;  // m_bWin as each banner started
  std::vector<std::string> log_lines;

 private:
  const GameMgr& mgr_;
  engine::ui::Widget root_{"game", [](std::string_view) {}};
};

// It has to be a PageScript to sit on a desktop page and a ChatHistory to be cleared. The count
// shows that the chat is cleared once per match.
class FakeTalkbox final : public platform::PageScript, public ChatHistory {
 public:
  void ClearHistory() override { ++clears; }
  int clears = 0;
};

// Stores each upload in call order and sends nothing, so the tests can check both the content and
// the number of calls.
class FakeUploads final : public platform::ProfileUploads {
 public:
  void UploadProfile(const platform::NetProfile& profile) override { profiles.push_back(profile); }
  void UploadCueList(std::string_view text) override { cue_lists.emplace_back(text); }
  void RequestWeekRank(double score) override { week_scores.push_back(score); }

  std::vector<platform::NetProfile> profiles;
  std::vector<std::string> cue_lists;
  std::vector<double> week_scores;
};

// The test sets the clock by hand, which makes the reported match length exact.
class FakeTick final : public MatchTick {
 public:
  double GameTimer() const override { return seconds; }
  double seconds = 0;
};

// Each test starts a match with Start, adjusts the manager's fields, calls GameOver and compares
// the record, the purse, the HUD and the services with values read beforehand. The record lives on
// between matches of one test, so loops compare differences or reset what they changed.
class MatchEnd : public test::StartedGame {
 protected:
  void SetUp() override {
    StartedGame::SetUp();
    // The desktop keeps the page and its script; this pointer only borrows them. The cast by
    // reference throws if the script is of another type, so a wrong setup fails here and not at a
    // later null pointer.
    talkbox = &dynamic_cast<FakeTalkbox&>(
        host.desktop.AddPage("talkbox", std::make_unique<FakeTalkbox>()).Script());
    // A player at the top level gains no level rewards, so every coin counted here is a prize.
    record().data.userinfo.exp = RecordUserdata::GetLvExp(100);
  }

  GameMgr& mgr() { return host.game.game_mgr; }
  UserData& data() { return record().data; }
  PlayerInfo& own() { return mgr().m_playerInfoList.at(0); }
  PlayerInfo& other() { return mgr().m_playerInfoList.at(1); }

  // A match set up as the menus and the match tick do it, with the HUD and services attached.
  void Start(int menu, int mode, const LevelData& row, int level) {
    // The menu is set apart from the match mode because the two together decide what a match
    // counts for. Calling Start again in one test begins a new match, which can then end once
    // more.
    host.game.g_gamemodel = menu;
    mgr().SetLevelData(row);
    mgr().SetLevel(mode, level);
    mgr().InitGame();
    mgr().m_hud = &hud;
    mgr().m_profileUploads = &uploads;
    mgr().ent_game_timer = &tick;
    // Computer level 4 is why the tests look at aiWinRateCode[3]; levelWinRate is indexed by the
    // city level in the same way, one below the level.
    mgr().m_aiLevel = 4;
  }
  void Start(int menu, int mode, int level) { Start(menu, mode, *FindLevel(level), level); }

  double Achv(std::string_view name) { return record().GetAchv(name).step; }
  double Task(std::string_view name) { return record().GetDailyTaskCount(name); }
  // Gives the names in the order of logging, so a comparison also catches an extra event or a
  // swapped pair.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : host.analytics.events) names.push_back(name);
    return names;
  }

  FakeHud hud{host.game.game_mgr};
  FakeTalkbox* talkbox = nullptr;
  FakeUploads uploads;
  FakeTick tick;
};

TEST_F(MatchEnd, ADuelWonPaysTheCityAndRecordsTheWinEverywhere) {
  Start(G_MODE_PK, MODE_PK, 3);
  own().ballScore = 7;
  other().ballScore = 3;
  // The bonus comes on top of the city's experience: a win at level 3 gives 150, so 162 in all.
  mgr().m_addexp = 12;
  // Eight balls in one visit count for daily_task_clear alone, which is why daily_task_3_combo
  // stays at 0 below.
  mgr().m_maxComboPotCount = 8;
  tick.seconds = 123.4;
  const double cash = host.game.currency.m_cash;
  const double exp = data().userinfo.exp;
  const std::string cue = data().userinfo.cue;
  const double cue_exp = record().GetCueExp(cue);
  const int saves = host.storage.saves;
  // Drops what was logged up to here, so the list holds the events of the match end only.
  host.analytics.events.clear();

  mgr().GameOver(own());

  EXPECT_TRUE(own().bWin);
  EXPECT_FALSE(other().bWin);
  EXPECT_TRUE(mgr().m_bGameOver);
  EXPECT_TRUE(mgr().m_bWin);
  EXPECT_EQ(hud.banners, std::vector<bool>{true});
  ASSERT_EQ(hud.log_lines.size(), 1u);
  EXPECT_NE(hud.log_lines[0].find("Ada"), std::string::npos);
  EXPECT_EQ(talkbox->clears, 1);

  const double prize = FindLevel(3)->prize;
  EXPECT_EQ(host.game.currency.m_cash, cash + prize);
  EXPECT_EQ(Task("daily_task_pk"), 1);
  EXPECT_EQ(Task("daily_task_pk_level"), 1);
  EXPECT_EQ(Task("daily_task_pk_coin"), prize);
  EXPECT_EQ(Task("daily_task_clear"), 1);
  EXPECT_EQ(Task("daily_task_3_combo"), 0);

  EXPECT_EQ(data().wincount, 1);
  EXPECT_EQ(data().userinfo.game_win, 1);
  EXPECT_EQ(data().userinfo.win_streak, 1);
  EXPECT_EQ(data().userinfo.game_total, 1);
  EXPECT_EQ(data().userinfo.total_winning, prize);
  EXPECT_EQ(data().userinfo.exp, exp + 150 + 12);
  EXPECT_EQ(Achv("A_WIN_1"), 1);
  EXPECT_EQ(Achv("A_WIN_5"), 1);
  EXPECT_EQ(Achv("A_CHIP_5"), prize);
  EXPECT_EQ(Achv("A_CLEAR_4"), 1);  // the turn never passed
  // The newest result goes to the front as "w" or "_". The string for the computer's level grew
  // from ten characters to eleven here.
  EXPECT_EQ(data().levelWinRate[2], "wwww");
  EXPECT_EQ(data().aiWinRateCode[3], "wwwwwwww___");

  // Level 3, four balls ahead against an equal score: 4 + 7 is limited to 10; the rival loses 11.
  EXPECT_EQ(data().userinfo.rank_score, 1010);
  EXPECT_EQ(mgr().m_scoreToAdd, 10);
  EXPECT_EQ(mgr().m_rivalScoreToAdd, -11);
  EXPECT_FALSE(data().bRaceBegin);

  EXPECT_EQ(record().GetCueExp(cue), cue_exp + 1);
  EXPECT_EQ(uploads.week_scores, std::vector<double>{prize});
  EXPECT_EQ(uploads.profiles.size(), 1u);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"pk_win", "match_time"}));
  EXPECT_EQ(host.analytics.events[0].second, platform::Value(prize));
  EXPECT_EQ(host.analytics.events[1].second, platform::Value(130.0));
  // All the changes above share one save. A second one would mean that some step saves by itself.
  EXPECT_EQ(host.storage.saves, saves + 1);
}

TEST_F(MatchEnd, ADuelLostResetsTheRunAndCostsLadderPoints) {
  // Both counters start above zero, otherwise their reset by the loss could not be seen.
  data().wincount = 4;
  data().userinfo.win_streak = 4;
  data().userinfo.vipexp = 65;  // VIP level 3, active: a fifth of a loss is forgiven
  Start(G_MODE_PK, MODE_PK, 7);
  own().ballScore = 0;
  other().ballScore = 7;
  mgr().m_otherinfo.rank_score = 900;
  // The 8 halves the change on both sides. The rival's 19 + 7 + 2.5 = 28.5 is first limited to 26,
  // then halved to 13.
  mgr().m_bLose8 = true;
  mgr().m_addexp = 6;
  const double cash = host.game.currency.m_cash;
  const double exp = data().userinfo.exp;
  host.analytics.events.clear();

  mgr().GameOver(other());

  EXPECT_FALSE(mgr().m_bWin);
  EXPECT_EQ(hud.banners, std::vector<bool>{false});
  EXPECT_EQ(host.game.currency.m_cash, cash);
  EXPECT_EQ(Task("daily_task_pk"), 1);
  EXPECT_EQ(Task("daily_task_pk_coin"), 0);
  EXPECT_EQ(data().wincount, 0);
  EXPECT_EQ(data().userinfo.win_streak, 0);
  EXPECT_EQ(data().userinfo.game_win, 0);
  EXPECT_EQ(data().userinfo.game_total, 1);
  EXPECT_EQ(data().userinfo.exp, exp + 300 + 6);
  EXPECT_EQ(Achv("A_WIN_1"), 0);
  EXPECT_EQ(data().levelWinRate[6], "_www");
  EXPECT_EQ(data().aiWinRateCode[3], "_wwwwwww___");
  // -7 - 19 - 100/25 = -30; times 0.8 for VIP level 3; halved on the 8.
  EXPECT_DOUBLE_EQ(data().userinfo.rank_score, 988);
  EXPECT_EQ(mgr().m_scoreToAdd, -12);
  EXPECT_EQ(mgr().m_rivalScoreToAdd, 13);
  // Only the profile goes out after a loss; the weekly rank is not requested.
  EXPECT_TRUE(uploads.week_scores.empty());
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"pk_lose", "match_time"}));
  // The event carries the prize of the row even though the loser was paid nothing.
  EXPECT_EQ(host.analytics.events[0].second, platform::Value(FindLevel(7)->prize));
}

TEST_F(MatchEnd, TheVipBonusIsPaidOnTopOfTheCityPrizeWhileVipIsActive) {
  struct Case {
    double vipexp;
    bool active;
    double paid;
  };
  // Experience of 65 is VIP level 3, which adds 15 percent. The second case has the level but no
  // active status, the third the status but no level, and both pay the bare prize.
  const double prize = FindLevel(3)->prize;
  const Case cases[] = {{65, true, prize * 1.15}, {65, false, prize}, {0, true, prize}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vipexp + (c.active ? 0.5 : 0));
    data().userinfo.vipexp = c.vipexp;
    data().bactive_vip = c.active;
    Start(G_MODE_PK, MODE_PK, 3);
    // Read anew for each case, since the purse and the counters keep growing over the three
    // matches.
    const double cash = host.game.currency.m_cash;
    const double coin_task = Task("daily_task_pk_coin");
    const double total_winning = data().userinfo.total_winning;
    const double chips = Achv("A_CHIP_5");
    mgr().GameOver(own());
    EXPECT_DOUBLE_EQ(host.game.currency.m_cash - cash, c.paid);
    EXPECT_DOUBLE_EQ(Task("daily_task_pk_coin") - coin_task, c.paid);
    // The bonus reaches the purse and the coin task, but the total winnings and the chip
    // achievement grow by the city's prize alone.
    EXPECT_EQ(data().userinfo.total_winning - total_winning, prize);
    EXPECT_EQ(Achv("A_CHIP_5") - chips, prize);
  }
}

TEST_F(MatchEnd, ALanMatchPaysTheRowAndCountsAsADuelButLeavesTheLadder) {
  // Set beforehand to show that a LAN match does not clear the mark of an unscored ranked duel.
  // Clearing it would cancel the penalty due at the next ranked start.
  data().bRaceBegin = true;
  Start(G_MODE_WIFI, MODE_WIFI, 2);
  const double cash = host.game.currency.m_cash;
  // A full copy and not a reference, because GameOver changes the record in place.
  const UserData before = data();
  mgr().GameOver(own());
  EXPECT_EQ(host.game.currency.m_cash, cash + FindLevel(2)->prize);
  EXPECT_EQ(Task("daily_task_pk"), 1);
  EXPECT_EQ(Task("daily_task_pk_level"), 0);
  EXPECT_EQ(data().userinfo.rank_score, before.userinfo.rank_score);
  EXPECT_TRUE(data().bRaceBegin);
  EXPECT_EQ(mgr().m_scoreToAdd, 0);
  EXPECT_EQ(data().aiWinRateCode, before.aiWinRateCode);  // a person played the other side
  EXPECT_EQ(data().levelWinRate[1], "w___");
  EXPECT_EQ(data().userinfo.game_total, 1);
}

TEST_F(MatchEnd, OnlyTheComputerAtTheEndOfTheMatchMovesTheAiHistory) {
  struct Case {
    const char* name;
    int menu;
    int mode;
    bool peer_replaced;  // the peer was lost and the computer took his side
    std::optional<int> ai_level;
    bool moved;
  };
  const Case cases[] = {
      {"duel against the computer", G_MODE_PK, MODE_PK, false, 4, true},
      {"duel against a found peer", G_MODE_PK, MODE_WIFI, false, 4, false},
      {"LAN peer replaced", G_MODE_WIFI, MODE_WIFI, true, 4, true},
      {"computer without a drawn level", G_MODE_PK, MODE_PK, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.menu, c.mode, 1);
    mgr().m_aiLevel = c.ai_level;
    if (c.peer_replaced) {
      // Changed after Start, as when the computer steps in during play. The match began as
      // MODE_WIFI, so the history can move only if the end looks at the current state.
      mgr().m_mode = MODE_PK;
      other().playerType = TYPE_ROBOT;
    }
    const auto before = data().aiWinRateCode;
    mgr().GameOver(own());
    EXPECT_EQ(data().aiWinRateCode != before, c.moved);
    if (c.moved) {
      // Compared with the copy taken before the end, as the earlier cases have already lengthened
      // the history.
      EXPECT_EQ(data().aiWinRateCode[3], "w" + before[3]);
    }
  }
}

// The tutorial and the lessons may be started while the duel menu is the chosen one; the
// tutorial's row has no fee and no index.
TEST_F(MatchEnd, MatchesOnOneDeviceRecordNothingButTheirLengthAndTheSave) {
  LevelData tutorial_row;
  tutorial_row.scene = "scene/levels/room1/room1.lv";
  struct Case {
    const char* name;
    int menu;
    int mode;
    const LevelData* row;
    bool player2_wins;
  };
  const Case cases[] = {
      {"tutorial from the duel menu", G_MODE_PK, MODE_TUTORIAL, &tutorial_row, false},
      {"lesson from the duel menu", G_MODE_PK, MODE_TRAINING, FindLevel(1), false},
      {"lesson from the options", G_MODE_LOCAL, MODE_TRAINING, FindLevel(2), false},
      {"hot seat", G_MODE_LOCAL, MODE_LOCAL, FindLevel(3), true},
      {"hot seat from the duel menu", G_MODE_PK, MODE_LOCAL, FindLevel(3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row is passed in separately because the tutorial's row is built by hand and FindLevel
    // does not supply it.
    Start(c.menu, c.mode, *c.row, 1);
    tick.seconds = 45;
    // Taken after Start, so whatever the start itself writes to the record is left out. Comparing
    // whole trees catches a change in any field that ToTree writes.
    const platform::Tree before = ToTree(data());
    const double cash = host.game.currency.m_cash;
    const int saves = host.storage.saves;
    const std::size_t banners = hud.banners.size();
    host.analytics.events.clear();

    mgr().GameOver(c.player2_wins ? other() : own());

    EXPECT_TRUE(mgr().m_bGameOver);
    EXPECT_EQ(hud.banners.size(), banners + 1);
    EXPECT_TRUE(ToTree(data()) == before);
    EXPECT_EQ(host.game.currency.m_cash, cash);
    if (c.row == &tutorial_row) {
      // This looks at the total and not at a difference, so it relies on the tutorial being the
      // first case, before any row with a fee is played.
      EXPECT_EQ(Task("daily_task_entry_fee"), 0);
    }
    EXPECT_EQ(EventNames(), std::vector<std::string>{"match_time"});
    // 45 seconds are reported as 50.
    EXPECT_EQ(host.analytics.events[0].second, platform::Value(50.0));
    EXPECT_EQ(host.storage.saves, saves + 1);
  }
  EXPECT_TRUE(uploads.profiles.empty());
  EXPECT_TRUE(uploads.week_scores.empty());
}

TEST_F(MatchEnd, AMatchEndsOnceWhoeverCallsLater) {
  Start(G_MODE_PK, MODE_PK, 1);
  mgr().GameOver(own());
  const UserData after_first = data();
  const double cash = host.game.currency.m_cash;
  const int saves = host.storage.saves;
  const std::size_t events = host.analytics.events.size();

  // The late call names the other player and says that the opponent left. Neither may alter the
  // result, and nothing may be paid, saved or sent twice.
  mgr().GameOver(other(), true);

  EXPECT_TRUE(own().bWin);
  EXPECT_FALSE(other().bWin);
  EXPECT_TRUE(mgr().m_bWin);
  EXPECT_FALSE(mgr().m_bOtherLeave);
  EXPECT_EQ(hud.banners.size(), 1u);
  EXPECT_EQ(talkbox->clears, 1);
  EXPECT_EQ(host.game.currency.m_cash, cash);
  EXPECT_TRUE(ToTree(data()) == ToTree(after_first));
  EXPECT_EQ(host.storage.saves, saves);
  EXPECT_EQ(host.analytics.events.size(), events);
  EXPECT_EQ(uploads.profiles.size(), 1u);

  // A new start lifts the block, so the next match ends and counts normally.
  Start(G_MODE_PK, MODE_PK, 1);
  mgr().GameOver(other());
  EXPECT_FALSE(mgr().m_bWin);
  EXPECT_EQ(hud.banners, (std::vector<bool>{true, false}));
  EXPECT_EQ(data().userinfo.game_total, 2);
}

TEST_F(MatchEnd, AWinnerWhoPlaysInNoMatchEndsNothing) {
  PlayerInfo stray;
  mgr().GameOver(stray);  // no match was ever set up
  EXPECT_FALSE(mgr().m_bGameOver);

  Start(G_MODE_PK, MODE_PK, 1);
  const int saves = host.storage.saves;
  // The winner is recognised as one of the two players in the list and not by equal contents, so
  // even an exact copy ends nothing.
  PlayerInfo copy = own();
  mgr().GameOver(copy);
  EXPECT_FALSE(mgr().m_bGameOver);
  EXPECT_TRUE(hud.banners.empty());
  EXPECT_EQ(host.storage.saves, saves);
  // The refused call did not use up the single end of this match.
  mgr().GameOver(own());
  EXPECT_TRUE(mgr().m_bWin);
}

TEST_F(MatchEnd, TheRunOfWinsCountsRecordedMatchesOnly) {
  struct Step {
    int mode;  // MODE_PK: a duel; MODE_LOCAL: a hot-seat match, which is not recorded
    bool won;
    double wincount;
    double win_streak;
    double streak_task;
  };
  // The task counts each win from the third in a row on: the third makes it 1, the fourth 2, and a
  // later loss leaves it at 2. The hot-seat loss in the middle does not break the run.
  const Step steps[] = {
      {MODE_PK, true, 1, 1, 0}, {MODE_PK, true, 2, 2, 0}, {MODE_LOCAL, false, 2, 2, 0},
      {MODE_PK, true, 3, 3, 1}, {MODE_PK, true, 4, 4, 2}, {MODE_PK, false, 0, 0, 2},
      {MODE_PK, true, 1, 1, 2},
  };
  int n = 0;
  for (const Step& s : steps) {
    // The counter moves here, so n is the number of the current match when the check for the
    // second one reads it.
    SCOPED_TRACE(++n);
    Start(s.mode == MODE_LOCAL ? G_MODE_LOCAL : G_MODE_PK, s.mode, 1);
    mgr().GameOver(s.won ? own() : other());
    EXPECT_EQ(data().wincount, s.wincount);
    EXPECT_EQ(data().userinfo.win_streak, s.win_streak);
    EXPECT_EQ(Task("daily_task_streak"), s.streak_task);
    if (n == 2) {
      EXPECT_EQ(Achv("A_STREAK_1"), 1);
    }
  }
}

TEST_F(MatchEnd, AWinAfterLosingTheTurnIsNoClearance) {
  Start(G_MODE_PK, MODE_PK, 1);
  // A cleared m_bfirstover stands for a turn that passed, and the win then counts without the
  // clearance. The visit of three balls still earns the small combo task.
  mgr().m_bfirstover = false;
  mgr().m_maxComboPotCount = 3;
  mgr().GameOver(own());
  EXPECT_EQ(Achv("A_WIN_1"), 1);
  EXPECT_EQ(Achv("A_CLEAR_1"), 0);
  EXPECT_EQ(Task("daily_task_3_combo"), 1);
  EXPECT_EQ(Task("daily_task_clear"), 0);
}

TEST_F(MatchEnd, TheArenaFinalWonGivesTheTablesTrophies) {
  struct Case {
    int round;
    bool won;
    double trophies;
  };
  // The trophies need a win in a round at or past maxround, so round 4 of 3 pays as well. The last
  // two wins have a loss between them, and none of the matches is set up as lost on the 8.
  const Case cases[] = {{3, true, 40}, {2, true, 0}, {3, false, 0}, {4, true, 40}};
  TableInfo& table = mgr().m_tableinfo[2];
  table.maxround = 3;
  table.trophy = 40;
  table.prizeList = {10, 20, 40, 80};
  mgr().m_tableid = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round * 10 + c.won);
    mgr().m_curround = c.round;
    Start(G_MODE_ARENA, MODE_WIFI, 1);
    // Without a timer no length can be reported, so the event list below holds the result alone.
    mgr().ent_game_timer = nullptr;
    mgr().m_otherinfo.name = "Bob";
    const UserInfo before = data().userinfo;
    const double cash = host.game.currency.m_cash;
    host.analytics.events.clear();
    mgr().GameOver(c.won ? own() : other());
    EXPECT_FALSE(mgr().m_bArenaCheating);
    EXPECT_EQ(data().userinfo.trophy - before.trophy, c.trophies);
    EXPECT_EQ(data().userinfo.total_trophy - before.total_trophy, c.trophies);
    EXPECT_EQ(data().userinfo.champion - before.champion, c.trophies > 0 ? 1 : 0);
    EXPECT_EQ(data().userinfo.game_total - before.game_total, 1);
    EXPECT_EQ(data().userinfo.rank_score, before.rank_score);
    EXPECT_EQ(host.game.currency.m_cash, cash);  // the match screens pay the arena's stakes
    EXPECT_EQ(EventNames(), std::vector<std::string>{c.won ? "pk_win" : "pk_lose"});
  }
  // Each of the four arena matches counts for the arena task, lost ones included, and none for the
  // duel task.
  EXPECT_EQ(Task("daily_task_arena"), 4);
  EXPECT_EQ(Task("daily_task_pk"), 0);
}

TEST_F(MatchEnd, ASecondQuickWinOverTheSameOpponentIsCollusionAndPaysNoTrophies) {
  TableInfo& table = mgr().m_tableinfo[1];
  table.maxround = 1;
  table.trophy = 25;
  table.prizeList = {10, 20};
  mgr().m_tableid = 1;
  mgr().m_curround = 1;
  // The first pass must be paid in full, because one quick win proves nothing; the same win
  // repeated is what gets refused.
  for (bool collusion : {false, true}) {
    SCOPED_TRACE(collusion);
    Start(G_MODE_ARENA, MODE_WIFI, 1);
    mgr().m_otherinfo.name = "Bob";
    mgr().m_bLose8 = true;
    // Five marked balls keep the win within the quick limit; with six gone it would no longer
    // count as quick.
    for (int ball : {1, 2, 3, 8, 9}) mgr().m_ballsMark[ball] = true;
    const double trophies = data().userinfo.trophy;
    mgr().GameOver(own());
    EXPECT_EQ(mgr().m_bArenaCheating, collusion);
    EXPECT_EQ(data().userinfo.trophy - trophies, collusion ? 0 : 25);
  }
}

TEST_F(MatchEnd, ACountedMatchUploadsTheProfileAndTheCuesOnceTheServersListCame) {
  data().cue["cue_1"] = true;
  data().cue["cue_3"] = false;  // looked at, never owned
  data().cue["cue_5"] = true;
  // An owned cue is listed only if the tables give it an index. Here cue_1 at level 0 and cue_5 at
  // level 2 make "1/0_5/2_", while cue_3 and cue_999 drop out.
  data().cue["cue_999"] = true;  // of a newer build: no index to send
  record().SetCueLevel("cue_5", 2);
  record().GetAchv("A_WIN_2").bget = true;

  Start(G_MODE_PK, MODE_PK, 1);
  mgr().GameOver(own());
  ASSERT_EQ(uploads.profiles.size(), 1u);
  EXPECT_TRUE(uploads.cue_lists.empty());  // the server's own list has not arrived yet

  const platform::NetProfile& profile = uploads.profiles[0];
  EXPECT_EQ(profile.coins, host.game.currency.m_cash);
  EXPECT_EQ(profile.crystals, host.game.currency.m_crystal);
  EXPECT_EQ(profile.game_total, 1);
  // Achievement indexes start at 1 and the flags at 0, hence the subtraction.
  EXPECT_TRUE(profile.flags[static_cast<std::size_t>(FindAchv("A_WIN_2")->m_index - 1)]);
  EXPECT_FALSE(profile.flags[0]);
  EXPECT_FALSE(profile.flags[63]);  // no achievement has that index
  EXPECT_EQ(data().userinfo.jeton, host.game.currency.m_cash) << "the record holds the upload";

  // False stands for the server's list having arrived. While it is true the profile is uploaded
  // without the cues.
  data().bupdateAllCueinfo = false;
  Start(G_MODE_PK, MODE_PK, 1);
  mgr().GameOver(other());
  EXPECT_EQ(uploads.profiles.size(), 2u);
  EXPECT_EQ(uploads.cue_lists, std::vector<std::string>{"1/0_5/2_"});
}

TEST_F(MatchEnd, TheEquippedCueGainsExperienceInCountedMatchesUnlessARentedCueIsInUse) {
  struct Case {
    const char* name;
    int menu;
    int mode;
    bool rented;
    double gain;
  };
  const Case cases[] = {
      {"duel", G_MODE_PK, MODE_PK, false, 1},           {"LAN", G_MODE_WIFI, MODE_WIFI, false, 1},
      {"arena", G_MODE_ARENA, MODE_WIFI, false, 1},     {"rented", G_MODE_PK, MODE_PK, true, 0},
      {"hot seat", G_MODE_LOCAL, MODE_LOCAL, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is shared by all cases, so a rented cue left set would turn the later gains into
    // 0.
    data().trial_curcue.reset();
    if (c.rented) data().trial_curcue = "cue_2";
    Start(c.menu, c.mode, 1);
    const double equipped = record().GetCueExp(data().userinfo.cue);
    const double rented = record().GetCueExp("cue_2");
    mgr().GameOver(own());
    EXPECT_EQ(record().GetCueExp(data().userinfo.cue) - equipped, c.gain);
    // The rented cue gains nothing either, so a match played with it gives no cue experience at
    // all.
    EXPECT_EQ(record().GetCueExp("cue_2"), rented);
  }
}

// MODE_TUTORIAL, MODE_TRAINING and MODE_LOCAL count for nothing under the menus tried here. For
// the other modes the menu decides: G_MODE_PK gives a ranked duel, G_MODE_WIFI an unranked one,
// G_MODE_ARENA an arena match and G_MODE_LOCAL nothing.
TEST(MatchEndRules, WhatAMatchCountsForFollowsItsOwnModeFirst) {
  struct Case {
    int menu;
    int mode;
    bool duel, arena, recorded, ranked;
  };
  const Case cases[] = {
      {G_MODE_PK, MODE_PK, true, false, true, true},
      {G_MODE_PK, MODE_WIFI, true, false, true, true},
      {G_MODE_WIFI, MODE_WIFI, true, false, true, false},
      {G_MODE_WIFI, MODE_PK, true, false, true, false},  // a LAN peer replaced by the computer
      {G_MODE_ARENA, MODE_WIFI, false, true, true, false},
      {G_MODE_PK, MODE_TUTORIAL, false, false, false, false},
      {G_MODE_PK, MODE_TRAINING, false, false, false, false},
      {G_MODE_PK, MODE_LOCAL, false, false, false, false},
      {G_MODE_ARENA, MODE_TRAINING, false, false, false, false},
      {G_MODE_LOCAL, MODE_PK, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu * 10 + c.mode);
    const MatchCounting counting = CountingFor(c.menu, c.mode);
    EXPECT_EQ(counting.duel, c.duel);
    EXPECT_EQ(counting.arena, c.arena);
    EXPECT_EQ(counting.recorded, c.recorded);
    EXPECT_EQ(counting.ranked, c.ranked);
  }
}

TEST(MatchEndRules, ExperienceComesFromTheCityWithTheMatchBonus) {
  struct Case {
    int city;
    bool won;
    double bonus;
    double exp;
  };
  // A city outside 1 to 7 has no amount of its own, so only the bonus remains: city 0 with 12
  // gives 12, while city 7 won with 10 gives 500 + 10.
  const Case cases[] = {{1, true, 0, 50},   {7, true, 10, 510}, {1, false, 0, 20},
                        {7, false, 5, 305}, {0, true, 12, 12},  {8, false, 3, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(MatchExperience(c.city, c.won, c.bonus), c.exp) << c.city << " " << c.won;
  }
}

// The ranges do not overlap: 3 to 7 balls give the small task, 8 the clearance, and fewer than 3
// no task.
TEST(MatchEndRules, TheBestVisitCountsForOneComboTask) {
  EXPECT_EQ(ComboTask(0), std::nullopt);
  EXPECT_EQ(ComboTask(2), std::nullopt);
  EXPECT_EQ(ComboTask(3), "daily_task_3_combo");
  EXPECT_EQ(ComboTask(7), "daily_task_3_combo");
  EXPECT_EQ(ComboTask(8), "daily_task_clear");
}

TEST(MatchEndRules, StreakAchievementsGrowWithTheRun) {
  // The steps lie at 2, 5, 20 and 50 wins. The list holds one name for each step reached, so a run
  // of 19 still gives two.
  const std::pair<double, std::size_t> cases[] = {{0, 0},  {1, 0},  {2, 1},  {4, 1},  {5, 2},
                                                  {19, 2}, {20, 3}, {49, 3}, {50, 4}, {80, 4}};
  for (const auto& [run, reached] : cases) {
    const auto names = StreakAchievements(run);
    ASSERT_EQ(names.size(), reached) << run;
    if (reached > 0) {
      EXPECT_EQ(names.back(), "A_STREAK_" + std::to_string(reached));
    }
  }
}

TEST(MatchEndRules, TheMatchLengthIsSentRoundedUpToTenSeconds) {
  // A length already on a multiple of ten stays as it is: 120 is sent as 120, but 0.1 becomes 10.
  const std::pair<double, double> cases[] = {{123.4, 130}, {120, 120}, {0, 0}, {0.1, 10}};
  for (const auto& [seconds, sent] : cases) EXPECT_EQ(ReportedMatchTime(seconds), sent) << seconds;
}

TEST(MatchEndRules, TheCueListNamesEachCueByIndexAndLevel) {
  const OwnedCue cues[] = {{1, 0}, {5, 2}, {120, 5}};
  // Each entry is index, slash, level and an underscore, so the text also ends with an underscore,
  // and no cues give an empty text.
  EXPECT_EQ(CueListText(cues), "1/0_5/2_120/5_");
  EXPECT_EQ(CueListText({}), "");
}

// Two patterns count, each only when repeated at once over the same opponent: a win on the 8 with
// at most five balls gone, and the opponent leaving. Another opponent, a loss or an ordinary win
// in between starts the count again.
TEST(MatchEndArena, QuickWinsAndLeavingsInARowOverOneOpponentAreCollusion) {
  struct Match {
    const char* opponent;
    bool won;
    bool lost_on_8;
    int balls_gone;
    bool left;
    bool collusion;
  };
  struct Case {
    const char* name;
    std::vector<Match> matches;
  };
  const Case cases[] = {
      {"two quick wins", {{"A", true, true, 5, false, false}, {"A", true, true, 5, false, true}}},
      {"a third one too",
       {{"A", true, true, 5, false, false},
        {"A", true, true, 5, false, true},
        {"A", true, true, 2, false, true}}},
      {"six balls gone", {{"A", true, true, 6, false, false}, {"A", true, true, 6, false, false}}},
      {"another opponent",
       {{"A", true, true, 5, false, false}, {"B", true, true, 5, false, false}}},
      {"a loss between",
       {{"A", true, true, 5, false, false},
        {"A", false, true, 5, false, false},
        {"A", true, true, 5, false, false}}},
      {"a clean win between",
       {{"A", true, true, 5, false, false},
        {"A", true, false, 5, false, false},
        {"A", true, true, 5, false, false}}},
      {"left twice", {{"A", true, false, 3, true, false}, {"A", true, false, 3, true, true}}},
      {"left, then another left",
       {{"A", true, false, 3, true, false}, {"B", true, false, 3, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh memory for each case; within a case it carries the previous match over to the next
    // verdict.
    ArenaCollusion memory;
    int n = 0;
    for (const Match& m : c.matches) {
      const ArenaMatchEnd end{.in_arena = true,
                              .opponent = m.opponent,
                              .won = m.won,
                              .lost_on_8 = m.lost_on_8,
                              .balls_gone = m.balls_gone,
                              .opponent_left = m.left};
      EXPECT_EQ(JudgeArenaCheating(memory, end), m.collusion) << "match " << ++n;
    }
  }
}

TEST(MatchEndArena, OutsideTheArenaOnlyTheLeavingIsRemembered) {
  ArenaCollusion memory;
  const ArenaMatchEnd left_in_arena{.in_arena = true, .opponent = "A", .opponent_left = true};
  EXPECT_FALSE(JudgeArenaCheating(memory, left_in_arena));
  // Played between two leavings by the same opponent. It is judged as no collusion and also resets
  // m_bLastOtherLeave, so two more leavings are needed before the verdict turns true.
  const ArenaMatchEnd duel{.in_arena = false, .opponent = "A", .won = true, .lost_on_8 = true};
  EXPECT_FALSE(JudgeArenaCheating(memory, duel));
  EXPECT_FALSE(memory.m_bLastOtherLeave);
  EXPECT_FALSE(JudgeArenaCheating(memory, left_in_arena));  // the leaving before was forgotten
  EXPECT_TRUE(JudgeArenaCheating(memory, left_in_arena));
}

}  // namespace
}  // namespace game
