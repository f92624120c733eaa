// The window's stand-in for the menus: matches between two computers, one city after another,
// that leave the player's standing as it was.

#include "apps/baize/showcase.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

TEST(Showcase, PlaysComputerMatchesCityAfterCityWithoutTouchingTheRecord) {
  test::TestHost host;
  host.Start();
  const game::UserData before = host.game.record_userdata.data;
  const long long cash_before = host.game.currency.GetCash();
  apps::Showcase showcase(host.game);
  game::GameMgr& mgr = host.game.game_mgr;

  // The loading page here only records: the scene starts as the real page starts it.
  const auto step = [&] {
    showcase.Update(1.0 / 60);
    if (!host.scene.IsRunning()) host.scene.Start();
    host.Frame();
  };
  step();
  EXPECT_EQ(mgr.m_level, 1);
  ASSERT_TRUE(host.RunUntil(
      [&] {
        step();
        return mgr.m_bGameOver;
      },
      3600))
      << "the first match ends";
  int strokes_seen = 0;
  for (const game::PlayerInfo& player : mgr.m_playerInfoList) {
    EXPECT_EQ(player.playerType, game::TYPE_ROBOT);
    strokes_seen += player.ballScore;
  }
  EXPECT_GT(strokes_seen, 0) << "both computers played";
  ASSERT_TRUE(host.RunUntil(
      [&] {
        step();
        return mgr.m_level == 2 && !mgr.m_bGameOver;
      },
      30))
      << "the next city follows";

  const game::UserData& after = host.game.record_userdata.data;
  EXPECT_EQ(host.game.currency.GetCash(), cash_before);
  EXPECT_EQ(after.userinfo.rank_score, before.userinfo.rank_score);
  EXPECT_EQ(after.exp, before.exp);
  EXPECT_EQ(after.levelWinRate, before.levelWinRate);
}

}  // namespace
