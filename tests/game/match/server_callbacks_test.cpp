// The answers of the profile and arena servers: profiles, cue lists, boards and the arena ranking,
// with what they refuse.

#include "game/scripts/match/server_callbacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/scripts/match/game_mgr.h"
#include "game/scripts/page_services.h"
#include "support/started_game.h"

namespace game {
namespace {

// NaN fails every ordered comparison, so a check for "too small or too large" lets it through. The
// tests send it as cash, a ladder bound, a lobby number and the arena time.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// One page type serves all five names below. It implements both interfaces, so whichever one is
// looked for on a page is found, and the call is recorded.
class BoardPage final : public test::RecordingPage, public RankBoard, public LinkPage {
 public:
  void RequestOver() override { calls.push_back("RequestOver"); }
  void linksuccese(bool ok) override { calls.push_back(ok ? "link ok" : "link failed"); }
};

class ServerCallbacks : public test::StartedGame {
 protected:
  void SetUp() override {
    for (const char* name : {"rank", "ladder_rank", "linkpage", "userinfo1", "arena_ranking"}) {
      auto page = std::make_unique<BoardPage>();
      // Taken before the move, which leaves `page` null. The desktop then owns the page and
      // `boards` only borrows it.
      boards[name] = page.get();
      host.desktop.AddPage(name, std::move(page));
    }
    StartedGame::SetUp();
  }
  GameMgr& mgr() { return host.game.game_mgr; }
  // A valid profile that the tests spoil in one place at a time, so a refusal points at that
  // field.
  ServerProfile Own(std::string info) {
    ServerProfile p;
    p.user.info = std::move(info);
    p.user.bself = true;
    p.user.cue = "cue_3";
    p.user.cash = 4200;
    p.user.crystal = 17;
    return p;
  }
  // Look up only names registered in SetUp: operator[] inserts a null pointer for an unknown one.
  std::map<std::string, BoardPage*> boards;
};

TEST(ServerCallbacksText, SplitsSixFieldsAndLeavesWhatIsNotANumberAbsent) {
  const ServerInfo full = ParseServerInfo("DE_1200_30_5_9_1");
  EXPECT_EQ(full.country, "DE");
  EXPECT_EQ(full.rank_score, 1200);
  EXPECT_EQ(full.vipexp, 30);
  EXPECT_EQ(full.trophy, 5);
  EXPECT_EQ(full.total_trophy, 9);
  EXPECT_EQ(full.champion, 1);
  // Each bad number has its own slot: inf, nan, a trailing letter, nothing between two
  // underscores, and 1e999, which overflows a double.
  const ServerInfo bad = ParseServerInfo("US_inf_nan_12x__1e999");
  EXPECT_EQ(bad.country, "US");
  EXPECT_FALSE(bad.rank_score || bad.vipexp || bad.trophy || bad.total_trophy || bad.champion);
  EXPECT_FALSE(ParseServerInfo("").country);
}

TEST(ServerCallbacksText, WeeklyRowsSplitIntoNameCountryAndId) {
  struct Case {
    const char* row;
    const char* name;
    const char* country;
    double id;
  };
  // The id must be a number as a whole: 4x2 gives 0, not 4. A missing country becomes ZZ, but
  // "Ann_" keeps the empty one it names.
  const Case cases[] = {{"Ann_US_42", "Ann", "US", 42},
                        {"Ann_US", "Ann", "US", 0},
                        {"Ann", "Ann", "ZZ", 0},
                        {"Ann_US_4x2", "Ann", "US", 0},
                        {"Ann_", "Ann", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const RankEntry entry = ParseWeekRow(c.row, 7);
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.country, c.country);
    EXPECT_EQ(entry.id, c.id);
    EXPECT_EQ(entry.score, 7);
  }
}

TEST_F(ServerCallbacks, TheOwnProfileReplacesTheRecordWithDefaultsForMissingFields) {
  const int saves = host.storage.saves;
  host.game.ui.OpenWindow("linkpage");
  // With empty info the country falls back to GB and the rank score to 1000, while cue and money
  // still come from the profile. Wearing cue_3 also unlocks it.
  mgr().GetUserInfoResult(Own(""));
  const UserInfo& user = record().data.userinfo;
  EXPECT_EQ(user.info, "GB");
  EXPECT_EQ(user.rank_score, 1000);
  EXPECT_EQ(user.vipexp, 0);
  EXPECT_EQ(user.cue, "cue_3");
  EXPECT_TRUE(record().IsUnlockCue("cue_3"));
  EXPECT_EQ(host.game.currency.m_cash, 4200);
  EXPECT_EQ(host.game.currency.m_crystal, 17);
  EXPECT_FALSE(record().data.bupdateinfo);
  EXPECT_EQ(boards["linkpage"]->calls, std::vector<std::string>{"link ok"});
  EXPECT_GT(host.storage.saves, saves);
}

TEST_F(ServerCallbacks, AnOwnProfileWithAnUnknownCueOrBadMoneyIsNotTaken) {
  ServerProfile odd_cue = Own("DE_1200_30_5_9_1");
  // An unknown cue costs only the cue: cue_1 takes its place, while the score of 1200 is still
  // stored.
  odd_cue.user.cue = "cue_9999";
  mgr().GetUserInfoResult(odd_cue);
  EXPECT_EQ(record().data.userinfo.cue, "cue_1");
  EXPECT_EQ(record().data.userinfo.rank_score, 1200);
  EXPECT_FALSE(record().IsUnlockCue("cue_9999"));

  // Raised by hand so that the second profile has something to clear. That it stays true shows bad
  // cash refuses the whole profile, not just the money.
  record().data.bupdateinfo = true;
  ServerProfile bad_money = Own("");
  bad_money.user.cash = kNan;
  mgr().GetUserInfoResult(bad_money);
  EXPECT_TRUE(record().data.bupdateinfo);
  EXPECT_EQ(host.game.currency.m_cash, 4200);
  EXPECT_TRUE(host.log.Has("refused an own profile"));
}

TEST_F(ServerCallbacks, TheOwnProfileOnlyOpensTheDialogWhileABoardIsOpen) {
  // With a ladder board open, the 1200 in the profile does not reach the record, which keeps 1000,
  // and the update flag stays up.
  host.game.ui.OpenWindow("ladder_rank");
  mgr().GetUserInfoResult(Own("DE_1200"));
  EXPECT_EQ(record().data.userinfo.rank_score, 1000);
  EXPECT_TRUE(record().data.bupdateinfo);
  EXPECT_TRUE(host.game.ui.IsOpen("userinfo1"));
}

TEST_F(ServerCallbacks, OtherProfilesGoToTheCacheByIdAndPickedOnesOnlyWhileABoardIsOpen) {
  ServerProfile other = Own("FR_1300_4");
  other.user.bself = false;
  other.user.cue = "no_such_cue";
  other.id = "77";
  mgr().GetUserInfoResult(other);
  // Counted before the lookup, since operator[] would itself create a missing entry. The key is
  // "name" followed by the id.
  ASSERT_EQ(record().data.otherinfo.count("name77"), 1u);
  EXPECT_EQ(record().data.otherinfo["name77"].info, "FR");
  EXPECT_EQ(record().data.otherinfo["name77"].cue, "cue_1");

  // Another player's missing country becomes ZZ, where the own profile gets GB. The profile is
  // sent twice, first with no board open, to show that the board decides.
  other.user.info = "";
  mgr().GetUserInfo(other);
  EXPECT_FALSE(host.game.ui.IsOpen("userinfo1"));
  EXPECT_NE(mgr().m_otherinfo.info, "ZZ");
  host.game.ui.OpenWindow("rank");
  mgr().GetUserInfo(other);
  EXPECT_EQ(mgr().m_otherinfo.info, "ZZ");
  EXPECT_EQ(mgr().m_otherinfo.rank_score, 1000);
  EXPECT_EQ(mgr().m_otherinfo.bnet, true);
  EXPECT_TRUE(host.game.ui.IsOpen("userinfo1"));
}

TEST_F(ServerCallbacks, TheCueListOwnsListedCuesAndRefusesWhatItCannotUse) {
  const std::string one(host.game.data_cue.GetNameByIndex(1));
  const std::string five(host.game.data_cue.GetNameByIndex(5));
  const std::string three(host.game.data_cue.GetNameByIndex(3));
  const std::string four(host.game.data_cue.GetNameByIndex(4));
  ASSERT_FALSE(five.empty());
  // Entries are split at underscores and each reads index/level. 5/2 gives level 2; 3/9 and 4/1.5
  // are still owned, but at level 0. An unusable index such as x or 99999 is passed over without
  // stopping the entries after it.
  mgr().GetAllCueResult("1/0_5/2_x/3_99999/1_3/9_4/1.5_nan/1_");
  EXPECT_TRUE(record().IsUnlockCue(one));
  EXPECT_TRUE(record().IsUnlockCue(five));
  EXPECT_EQ(record().GetCueLevel(five), 2);
  EXPECT_TRUE(record().IsUnlockCue(three));
  EXPECT_EQ(record().GetCueLevel(three), 0);
  EXPECT_TRUE(record().IsUnlockCue(four));
  EXPECT_EQ(record().GetCueLevel(four), 0);
  EXPECT_FALSE(record().data.bupdateAllCueinfo);
  EXPECT_TRUE(host.log.Has("no cue of index 99999"));
}

TEST_F(ServerCallbacks, AnEmptyCueListStillMarksTheListArrived) {
  const int saves = host.storage.saves;
  mgr().GetAllCueResult("");
  EXPECT_FALSE(record().data.bupdateAllCueinfo);
  EXPECT_EQ(host.storage.saves, saves + 1);
}

TEST_F(ServerCallbacks, LadderTiersAreStoredAndTheLastSaves) {
  const int saves = host.storage.saves;
  // Tiers count from 0 and the record's keys from 1, so tier 2 is "ladder3". Only tier 5 saves;
  // the tiers before it rely on that one write.
  mgr().GetLadderScoreResult(0, 0, 999);
  EXPECT_EQ(record().data.ladderscore["ladder1"].maxscore, 999);
  EXPECT_EQ(host.storage.saves, saves);
  mgr().GetLadderScoreResult(6, 0, 1);
  mgr().GetLadderScoreResult(2, kNan, 1);
  EXPECT_EQ(record().data.ladderscore["ladder3"].minscore, 1300);
  mgr().GetLadderScoreResult(5, 1900, 9000);
  EXPECT_EQ(host.storage.saves, saves + 1);
}

TEST_F(ServerCallbacks, BoardsAppendRowsAndRefuseAnUnknownLadderBoard) {
  // Boards count from 1 and the arrays from 0. The sizes of 1 also show that boards 0 and 7 are
  // not clamped onto the nearest one. An id that is no number becomes 0 and its row stays.
  mgr().AddLadderRank({1, "Ann", 1500, 10, 6, "US", "17"});
  mgr().AddLadderRank({6, "Bo", 900, 3, 1, "CN", "x"});
  mgr().AddLadderRank({0, "Cy", 1, 1, 1, "DE", "1"});
  mgr().AddLadderRank({7, "Di", 1, 1, 1, "DE", "1"});
  ASSERT_EQ(mgr().m_ladder_rank[0].size(), 1u);
  EXPECT_EQ(mgr().m_ladder_rank[0][0].id, 17);
  ASSERT_EQ(mgr().m_ladder_rank[5].size(), 1u);
  EXPECT_EQ(mgr().m_ladder_rank[5][0].id, 0);
  mgr().AddRankList("Ann", 30, "US", 5);
  mgr().AddWeekRankList("Bo_CN_9", 12);
  EXPECT_EQ(mgr().m_ranklist.size(), 1u);
  ASSERT_EQ(mgr().m_week_ranklist.size(), 1u);
  EXPECT_EQ(mgr().m_week_ranklist[0].id, 9);
}

TEST_F(ServerCallbacks, RequestOverGoesToTheOpenBoardElseTheLadder) {
  // No board is open yet, and the closed ladder page still gets the call. Once "rank" is open it
  // takes the call alone.
  mgr().RequestOver();
  EXPECT_EQ(boards["ladder_rank"]->calls.size(), 1u);
  host.game.ui.OpenWindow("rank");
  mgr().RequestOver();
  EXPECT_EQ(boards["rank"]->calls.size(), 1u);
  EXPECT_EQ(boards["ladder_rank"]->calls.size(), 1u);
}

TEST_F(ServerCallbacks, TheArenaRankingStartsEmptyAndRefusesBadPlacesAndTimes) {
  mgr().ArenaRank(1, "Ann", "US", 40, 3);
  // The reward message empties the list, so rows have to arrive after it to be kept.
  mgr().ArenaRankReward("jeton_cash", "100_5", 3600);
  EXPECT_TRUE(mgr().m_arena_ranklist.empty());
  EXPECT_EQ(mgr().m_arena_time, 3600);
  mgr().ArenaRankReward("jeton", "100", kNan);
  EXPECT_EQ(mgr().m_arena_time, 3600);
  // 0 and 101 lie just outside the accepted places. The list is keyed by place, hence [2] on a
  // single row.
  mgr().ArenaRank(0, "Bo", "US", 1, 1);
  mgr().ArenaRank(101, "Bo", "US", 1, 1);
  mgr().ArenaRank(2, "Cy", "DE", 9, 4);
  ASSERT_EQ(mgr().m_arena_ranklist.size(), 1u);
  EXPECT_EQ(mgr().m_arena_ranklist[2].trophy, 9);
  EXPECT_EQ(boards["arena_ranking"]->calls.back(), "UpdateInfo");
}

TEST_F(ServerCallbacks, LobbyRoomsPeerWaitsAndCueNotices) {
  mgr().GetLobblyRoomCount(2, 40, 6);
  mgr().GetLobblyRoomCount(3, kNan, 6);
  ASSERT_EQ(mgr().m_lobby_room.size(), 1u);
  EXPECT_EQ(mgr().m_lobby_room[2].tablecount, 6);
  mgr().OtherEnterBack();
  EXPECT_EQ(mgr().m_wait_other_time, 20);
  mgr().OtherEnterFront();
  EXPECT_EQ(mgr().m_wait_other_time, 0);
  mgr().MsgBuyCue("Ann", "cue_3");
  mgr().MsgBuyCue("Ann", "nope");
  EXPECT_EQ(host.Page("notice").calls, std::vector<std::string>{"GetCue Ann cue_3"});
}

TEST_F(ServerCallbacks, APeersProfileIsSplitAndNamesTheOpponent) {
  mgr().SetLevelData(*FindLevel(1));
  mgr().SetLevel(MODE_WIFI, 1);
  // InitGame has to run before the peer's profile arrives, because the name goes into slot 1 of
  // the player list.
  mgr().InitGame();
  UserInfo peer;
  peer.name = "Zed";
  // A peer sends three fields, country, vipexp and champion, not the six of a server profile.
  peer.info = "JP_44_2";
  peer.cue = "bogus";
  mgr().GetWifiUserInfoResult(peer);
  EXPECT_EQ(mgr().m_otherinfo.info, "JP");
  EXPECT_EQ(mgr().m_otherinfo.vipexp, 44);
  EXPECT_EQ(mgr().m_otherinfo.champion, 2);
  EXPECT_EQ(mgr().m_otherinfo.cue, GameMgr::DefaultOpponent().cue);
  EXPECT_EQ(mgr().m_playerInfoList.at(1).playerName, "Zed");
}

}  // namespace
}  // namespace game
