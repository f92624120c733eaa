// The computer opponent's shot search, its pocket call, the check for a chosen shot and the bank
// fallback.

#include "game/graph/entities/ai_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/fake_ai_table.h"

namespace game {
namespace {

// The largest double below 1, the top end of a draw: with it the tests expect the longest pause
// and random pocket 6, where a draw of 0 gives the shortest pause and pocket 1.
const double kAlmostOne = std::nextafter(1.0, 0.0);

class AiSearch : public test::AiTurn {
 protected:
  void SetUp() override {
    AiTurn::SetUp();
    search.Init(out);
  }
  // Replaces the AI's whole property, so every field but the level goes back to its default.
  void SetLevel(int lv) {
    AIProperty property;
    property.lv = lv;
    ai.SetProperty(property);
  }
  void RequireCalls() {
    SetSide(SIDE_SMALL);
    mgr().m_callMode = CALL_ALL;
  }
  // Drops the pockets and the repeats, so a test that cares how many pairs were asked counts
  // table.direct_asked itself.
  std::set<int> BallsAsked() const {
    std::set<int> asked;
    for (const auto& [ball, pocket] : table.direct_asked) asked.insert(ball);
    return asked;
  }

  ent_ai_find_solution search{host.game, chance};
  test::NodeOutputs out;
};

// Each rule has to overrule the next for this order to come out. Ball 4 has the straightest cut,
// 0.01, but is a bank and goes last; ball 2 is cut by 0.1 but is tight, so it follows balls 3 and
// 1, cut by 0.5 and 1.2.
TEST_F(AiSearch, DirectPotsRankBeforeBanksOpenBeforeTightThenTheStraighterCut) {
  SetLevel(8);
  table.direct[{1, 1}] = Shot(2.0, 1.2);
  table.direct[{2, 3}] = Shot(2.1, 0.1, 30, 30, true);
  table.direct[{3, 2}] = Shot(2.2, -0.5);
  table.bank[{4, 5}] = Shot(2.3, 0.01);
  table.bank[{1, 1}] = Shot(2.4, 0.0);  // never asked: the pair has a direct pot
  search.Input("FindSolution", true);

  ASSERT_TRUE(ai.m_solutions.has_value());
  std::vector<std::pair<int, int>> order;
  for (const auto& s : *ai.m_solutions) order.emplace_back(s.ball, s.pocket);
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 2}, {1, 1}, {2, 3}, {4, 5}}));
  EXPECT_TRUE(ai.m_solutions->back().bBounce);
  for (const auto& s : *ai.m_solutions) EXPECT_EQ(s.ballToPocket, s.ball);
  ASSERT_TRUE(ai.m_solutoin.has_value());
  EXPECT_EQ(ai.m_solutoin->ball, 3);
  for (const auto& pair : table.bank_asked) EXPECT_NE(pair, std::make_pair(1, 1));

  ASSERT_TRUE(out.pending.has_value());
  EXPECT_EQ(out.pending->second.port, "PickPocket");
  EXPECT_EQ(out.pending->second.Number(), 2) << "the best shot's pocket is called";
  EXPECT_TRUE(out.fired.empty()) << "the pocket goes out only after the pause";
}

// Levels 7 and 8 stand on the two sides of the limit. With no direct pot on offer a chosen shot
// can come only from the bank, and clearing bank_asked keeps one level's questions out of the
// next.
TEST_F(AiSearch, BanksJoinTheSearchFromLevelEight) {
  table.bank[{5, 4}] = Shot(1.5, 0.2);
  for (const int lv : {1, 7, 8, 10}) {
    SetLevel(lv);
    ai.OnTurnBegin();
    table.bank_asked.clear();
    search.Input("FindSolution", true);
    EXPECT_EQ(ai.m_solutoin.has_value(), lv >= 8) << lv;
    EXPECT_EQ(table.bank_asked.empty(), lv < 8) << lv;
  }
}

TEST_F(AiSearch, OnlyOwnBallsInPlayAreSearchedUpToTheFirstGapInTheRegistry) {
  Pot(3);
  search.Input("FindSolution", true);
  EXPECT_EQ(BallsAsked(), (std::set<int>{1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}))
      << "an open table leaves out the 8 and the potted 3";
  // Fifteen balls less the 8 and the 3 leave 13, each asked once for each of six pockets: 78
  // pairs.
  EXPECT_EQ(table.direct_asked.size(), 13u * 6u);

  table.direct_asked.clear();
  SetSide(SIDE_EIGHT);
  search.Input("FindSolution", true);
  EXPECT_EQ(BallsAsked(), (std::set<int>{8}));

  table.direct_asked.clear();
  SetSide(SIDE_BIG);
  // Unlike a potted ball, which is skipped, a number missing from the registry ends the walk: 13
  // to 15 still go unasked.
  mgr().m_allBalls.erase(12);
  search.Input("FindSolution", true);
  EXPECT_EQ(BallsAsked(), (std::set<int>{9, 10, 11}));
}

TEST_F(AiSearch, ThePocketCallWaitsLongerWhenACallIsRequired) {
  struct Case {
    bool call;
    bool candidate;
    double shortest, longest;  // seconds
  };
  for (const Case c : {Case{true, true, 2, 4}, Case{true, false, 2, 5}, Case{false, true, 0, 1},
                       Case{false, false, 0, 1}}) {
    table.direct.clear();
    if (c.candidate) table.direct[{3, 6}] = Shot(1, 0.3);
    // The case before may have left a side and a call mode behind, so both are put back before
    // RequireCalls. Ball 3 counts as an own ball with or without the call, which lets one
    // candidate serve both.
    SetSide(SIDE_NONE);
    mgr().m_callMode = CALL_NONE;
    if (c.call) RequireCalls();
    for (const double u : {0.0, kAlmostOne}) {
      ai.OnTurnBegin();
      chance.rest = u;
      search.Input("FindSolution", true);
      ASSERT_TRUE(out.pending.has_value());
      EXPECT_NEAR(out.pending->first, u == 0 ? c.shortest : c.longest, 1e-9)
          << c.call << c.candidate;
      const double pocket = out.pending->second.Number();
      if (c.candidate) {
        EXPECT_EQ(pocket, 6);
      } else {
        EXPECT_EQ(pocket, u == 0 ? 1 : 6) << "a random pocket from 1 to 6";
      }
    }
  }
}

TEST_F(AiSearch, AnEmptySearchLeavesTheChosenShotAndTheListAsTheyWere) {
  // A search of this bare table could not produce ball 9 or a list of two, so finding them
  // afterwards shows that neither was overwritten.
  platform::hit_solution kept = Shot(0.7, 0.1);
  kept.ball = 9;
  ai.SetSolution(kept);
  ai.m_solutions = std::vector<platform::hit_solution>{kept, kept};
  search.Input("FindSolution", true);
  ASSERT_TRUE(ai.m_solutoin.has_value());
  EXPECT_EQ(ai.m_solutoin->ball, 9);
  EXPECT_EQ(ai.m_solutions->size(), 2u);
  EXPECT_TRUE(out.pending.has_value()) << "a pocket is sent all the same";
}

// The refused calls come first, while the index is still 0; once a call has set it, a later
// refusal could not be told apart by looking for 0.
TEST_F(AiSearch, APocketIsCalledOnlyWhenTheRulesAskForOne) {
  ent_ai_pick_pocket pick(host.game, chance);
  test::NodeOutputs pick_out;
  pick.Init(pick_out);

  pick.Input("PickPocket", 4.0);
  EXPECT_EQ(mgr().m_callPockIndex, 0) << "open table";
  RequireCalls();
  mgr().m_bBreaking = true;
  pick.Input("PickPocket", 4.0);
  EXPECT_EQ(mgr().m_callPockIndex, 0) << "the break";
  mgr().m_bBreaking = false;
  mgr().m_callMode = CALL_8;
  pick.Input("PickPocket", 4.0);
  EXPECT_EQ(mgr().m_callPockIndex, 0) << "calls only on the 8";
  mgr().m_callMode = CALL_ALL;
  pick.Input("PickPocket", 4.0);
  EXPECT_EQ(mgr().m_callPockIndex, 4);
  EXPECT_EQ(table.pocket_marker, 4);
}

TEST_F(AiSearch, TheAimingCheckTellsWhetherAChosenShotExists) {
  ent_ai_aiming check(host.game, chance);
  test::NodeOutputs check_out;
  check.Init(check_out);
  check.Input("Aming", true);
  ai.SetSolution(Shot(1, 0));
  check.Input("Aming", true);
  EXPECT_EQ(check_out.Ports(), (std::vector<std::string>{"Failed", "Done"}));
}

// At level 1 the search asks for no banks, so these shots come from the fallback alone. Ball 2's
// cut of 0.9 beats ball 6's 1.1, yet ball 2 is last because it is tight.
TEST_F(AiSearch, TheBankFallbackOffersBanksAtEveryLevelAndLeavesTheListAlone) {
  ent_aming_bounce bounce(host.game, chance);
  test::NodeOutputs bounce_out;
  bounce.Init(bounce_out);
  SetLevel(1);
  bounce.Input("Aming", true);
  EXPECT_EQ(bounce_out.Ports(), std::vector<std::string>{"Failed"});
  EXPECT_FALSE(ai.m_solutoin.has_value());

  table.bank[{2, 1}] = Shot(3.0, 0.9, 30, 30, true);
  table.bank[{6, 5}] = Shot(3.1, 1.1);
  table.bank[{7, 2}] = Shot(3.2, 0.4);
  bounce.Input("Aming", true);
  EXPECT_EQ(bounce_out.Ports(), (std::vector<std::string>{"Failed", "Done"}));
  ASSERT_TRUE(ai.m_solutoin.has_value());
  EXPECT_EQ(ai.m_solutoin->ball, 7) << "open before tight, then the straighter cut";
  EXPECT_TRUE(ai.m_solutoin->bBounce);
  ASSERT_EQ(bounce.solutionsBounce.size(), 3u);
  EXPECT_EQ(bounce.solutionsBounce.back().ball, 2);
  EXPECT_TRUE(ai.m_solutions->empty()) << "the search's list is not the fallback's";
}

TEST_F(AiSearch, NothingHappensOutsideTheAiTurnAndAPauseOfAnEndedTurnIsDropped) {
  ai.OnTurnOver();
  search.Input("FindSolution", true);
  EXPECT_TRUE(table.direct_asked.empty());
  EXPECT_FALSE(out.pending.has_value());

  ai.OnTurnBegin();
  search.Input("FindSolution", true);
  search.Update(0.01);
  EXPECT_TRUE(out.pending.has_value()) << "kept while its turn runs";
  ai.OnTurnOver();
  search.Update(0.01);
  EXPECT_FALSE(out.pending.has_value()) << "dropped once the turn is over";

  search.Input("FindSolution", true);
  ASSERT_FALSE(out.pending.has_value());
  ai.OnTurnBegin();
  search.Input("FindSolution", true);
  // No OnTurnOver comes between, so asking whether an AI turn is running is not enough: the pause
  // has to be tied to the turn that started it.
  ai.OnTurnBegin();  // the AI keeps the table
  search.Update(0.01);
  EXPECT_FALSE(out.pending.has_value()) << "dropped once another turn has begun";
}

}  // namespace
}  // namespace game
