// The link to the peer of a network match on the real scene and table: an interrupted link, a
// peer that comes back or is lost, the end of a stroke replay, and the arena server's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scripts/entity/ai_player.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/tables/level_table.h"
#include "support/fake_hud.h"
#include "support/test_host.h"

namespace game {
namespace {

// The peer's place in m_playerInfoList; this side is at 0.
constexpr int kPeer = 1;

// A network match as the loading page starts it, both sides ready, with this side playing in
// `order` (1 breaks).
class NetworkMatch {
 public:
  explicit NetworkMatch(int order = 1) {
    host.Start();
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(MODE_WIFI, 1);
    host.StartLevel();
    host.Frame();
    // Google Test's ASSERT macros cannot be used in a constructor, so a failed start is reported
    // here and the test runs on.
    EXPECT_TRUE(host.graphs.Start("graph/game_timer.xml"));
    EXPECT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 1; }, 5));
    // The recording HUD goes in once the first round has begun, so the calls made before that are
    // not in its list. CleintOrder comes last and settles the turn, whoever was to break until
    // then.
    mgr().m_hud = &hud;
    mgr().CleintOrder(order);
  }

  GameMgr& mgr() { return host.game.game_mgr; }
  PlayerInfo& Peer() { return mgr().m_playerInfoList[kPeer]; }
  // Compares addresses, as m_curPlayerInfo points into the player list.
  bool PeersTurn() { return mgr().m_curPlayerInfo == &Peer(); }
  platform::Control& PageRoot() { return host.game.ui.GetPage("game")->Root(); }
  const engine::table::CueView& Cue() { return host.table.Service().View(); }
  // Searches from the newest call back. rfind with position 0 matches at the start of the line
  // only, and an empty result means no such call was recorded.
  std::string LastLine(const std::string& prefix) const {
    for (auto it = hud.calls.rbegin(); it != hud.calls.rend(); ++it) {
      if (it->rfind(prefix, 0) == 0) return *it;
    }
    return "";
  }

  test::TestHost host;
  test::RecordingHud hud;
};

TEST(PeerLink, AnInterruptedLinkPausesTheMatchOnlyWhileItsPageIsOpen) {
  NetworkMatch match;
  GameMgr& mgr = match.mgr();
  mgr.Pause();
  EXPECT_TRUE(mgr.m_bPause);
  EXPECT_TRUE(match.host.scene.IsPaused());
  EXPECT_FALSE(match.PageRoot().IsInputEnabled());
  EXPECT_FALSE(match.PageRoot().Tint() == platform::Rgba{}) << "dimmed";
  EXPECT_TRUE(match.hud.link_tip.visible);
  EXPECT_EQ(match.hud.link_tip.tint, platform::Rgba{});
  // Read after Pause, so the sixty frames that follow must leave it exactly equal.
  const double used = mgr.m_roundTimer;
  for (int i = 0; i < 60; ++i) match.host.Frame();
  EXPECT_EQ(mgr.m_roundTimer, used) << "the clock waits";

  mgr.Resume();
  EXPECT_FALSE(mgr.m_bPause);
  EXPECT_FALSE(match.host.scene.IsPaused());
  EXPECT_TRUE(match.PageRoot().IsInputEnabled());
  EXPECT_FALSE(match.hud.link_tip.visible);
  match.host.Frame();
  EXPECT_GT(mgr.m_roundTimer, used);

  // From here on the match page is closed, and Pause must change neither the flag nor the scene.
  match.host.game.ui.Close("game");
  mgr.Pause();
  EXPECT_FALSE(mgr.m_bPause);
  EXPECT_FALSE(match.host.scene.IsPaused());
  // Set by hand, because Pause no longer does it without the page. Both ways of resuming must then
  // leave it set.
  mgr.m_bPause = true;
  mgr.Resume();
  mgr.RetryConnectionSuccess();
  EXPECT_TRUE(mgr.m_bPause) << "nothing to resume without the match page";
}

TEST(PeerLink, APeerLeftInTheBackgroundIsAwaitedTwentySecondsAlsoWhilePaused) {
  NetworkMatch match;
  GameMgr& mgr = match.mgr();
  mgr.OtherEnterBack();
  // The pause comes after the wait has begun and must not hold it up, although it does stop the
  // round clock.
  mgr.Pause();
  // A shutdown of the network is the sign that the peer was given up.
  const auto lost = [&match] { return match.host.network.shutdowns > 0; };
  EXPECT_FALSE(match.host.RunUntil(lost, 19.9));
  EXPECT_EQ(mgr.m_mode, MODE_WIFI);
  // The wait has to end between 19.9 and about 20.4 seconds: not during the first run, but within
  // the half second after it.
  EXPECT_TRUE(match.host.RunUntil(lost, 0.5));
  EXPECT_EQ(match.host.network.shutdowns, 1);
  EXPECT_EQ(mgr.m_mode, MODE_PK);
  EXPECT_EQ(match.Peer().playerType, TYPE_ROBOT);
  EXPECT_FALSE(mgr.m_bPause);
}

TEST(PeerLink, ALostPeerIsReplacedByTheComputer) {
  struct Case {
    const char* name;
    bool peers_turn;
    bool struck;  // the peer had struck before the link was lost
  };
  // The player at the table and the stroke decide who goes on. The computer takes the turn in the
  // second case; in the third the peer's shot is already made, so it is judged and the turn
  // passes.
  const Case cases[] = {{"on this side's turn", false, false},
                        {"before the peer's stroke", true, false},
                        {"after the peer's stroke", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Order 2 for this side gives the peer the break, and so the first turn.
    NetworkMatch match(c.peers_turn ? 2 : 1);
    GameMgr& mgr = match.mgr();
    ASSERT_EQ(match.PeersTurn(), c.peers_turn);
    mgr.Pause();
    // Puts the match in the middle of a stroke replay. Losing the peer must end that state, since
    // no message from him will do it any more.
    mgr.m_bclientSimulateover = false;
    mgr.m_bHitWhiteBall = c.struck;
    const int round = mgr.m_curRound;
    // Empties the recorded calls, so that LastLine finds what the loss itself caused and not a
    // line from the set-up or the pause.
    match.hud.Take();

    mgr.RetryConnectionFail();
    EXPECT_EQ(mgr.m_mode, MODE_PK);
    EXPECT_EQ(match.Peer().playerType, TYPE_ROBOT);
    EXPECT_TRUE(mgr.m_bclientSimulateover);
    EXPECT_FALSE(mgr.m_bPause);
    // The peer's struck shot is judged at once: it touched nothing, so this side has the table.
    EXPECT_EQ(mgr.m_curRound, c.struck ? round + 1 : round);
    // True for the second case alone. The side bar is then hidden with "ShowLRBar 0"; in the other
    // two this side has the table and gets "ShowLRBar 1".
    const bool computer_plays = c.peers_turn && !c.struck;
    EXPECT_EQ(mgr.m_aiPlayer->IsAITurn(), computer_plays);
    EXPECT_EQ(match.LastLine("ShowLRBar"), computer_plays ? "ShowLRBar 0" : "ShowLRBar 1");
    if (computer_plays) {
      EXPECT_TRUE(match.Cue().guide_line);
      // The turn must really be played, not just assigned, so the match runs until the computer
      // strikes, for 30 seconds at most.
      EXPECT_TRUE(match.host.RunUntil([&mgr] { return mgr.m_bHitWhiteBall; }, 30))
          << "the computer plays the peer's turn";
    }
  }
}

TEST(PeerLink, ALostPeerWithoutANetworkLosesTheMatchForThisSide) {
  // A phone that answers no to each request and counts how often it was asked about the network.
  struct NoNetwork final : platform::PhoneBridge {
    bool Request(platform::SystemEvent event) override {
      asked += event == platform::SystemEvent::SE_NET_AVAILABLE ? 1 : 0;
      return false;
    }
    int asked = 0;
  };
  test::TestHost host;  // its own game stays unstarted: this one plays on its services
  NoNetwork phone;
  // The order follows the members of Services. One fake fills several places, such as host.network
  // with three, and the phone is the one service not taken from the host.
  platform::Services services{
      host.log,       host.clock,   host.random,  host.storage,  phone,        host.remote,
      host.analytics, host.audio,   host.camera,  host.identity, host.network, host.network,
      host.network,   host.desktop, host.desktop, host.scene,    host.graphs,  host.table};
  Game game(services);
  game.Init();
  game.OnLoaded();
  GameMgr& mgr = game.game_mgr;
  mgr.SetLevelData(*FindLevel(1));
  mgr.SetLevel(MODE_WIFI, 1);
  mgr.InitGame();

  // The phone reports no network, so the fault lies on this side: the match ends at once with the
  // peer as winner, where a working network would bring in the computer.
  mgr.RetryConnectionFail();
  EXPECT_EQ(phone.asked, 1);
  EXPECT_TRUE(mgr.m_bGameOver);
  EXPECT_TRUE(mgr.m_playerInfoList[kPeer].bWin);
  EXPECT_FALSE(mgr.m_bWin);
  EXPECT_EQ(mgr.m_mode, MODE_WIFI) << "no computer takes over";
  EXPECT_EQ(mgr.m_playerInfoList[kPeer].playerType, TYPE_HUMAN);
}

TEST(PeerLink, APeerThatComesBackPlaysOnAsThePeer) {
  NetworkMatch match(2);
  GameMgr& mgr = match.mgr();
  mgr.Pause();
  // The peer is first lost and replaced. The second pause then lets the comeback show that it
  // restores the mode and the human player and also lifts the pause.
  mgr.RetryConnectionFail();
  ASSERT_EQ(mgr.m_mode, MODE_PK);
  mgr.Pause();
  mgr.RetryConnectionSuccess();
  EXPECT_EQ(mgr.m_mode, MODE_WIFI);
  EXPECT_EQ(match.Peer().playerType, TYPE_HUMAN);
  EXPECT_FALSE(mgr.m_bPause);
  EXPECT_FALSE(match.host.scene.IsPaused());
}

TEST(PeerLink, TheEndOfAReplayLetsThePlayerAtTheTableCallOrShoot) {
  struct Case {
    bool call;  // the player at the table must call a pocket
    bool own_turn;
    bool controls;
  };
  for (const Case c :
       {Case{true, true, false}, Case{false, true, true}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.call << c.own_turn);
    NetworkMatch match(c.own_turn ? 1 : 2);
    GameMgr& mgr = match.mgr();
    // With CALL_ALL and the break over, the side decides whether a pocket must be called:
    // SIDE_SMALL needs a call, SIDE_NONE does not.
    mgr.m_bBreaking = false;
    mgr.m_callMode = CALL_ALL;
    mgr.m_curPlayerInfo->ballSide = c.call ? SIDE_SMALL : SIDE_NONE;
    mgr.m_bclientSimulateover = false;
    match.hud.Take();

    mgr.ClientSimulateOver();
    EXPECT_TRUE(mgr.m_bclientSimulateover);
    EXPECT_EQ(match.Cue().pocket_choice, c.call);
    // The marker is -1 while a pocket is still to be chosen and 0 when no call is needed. The cue
    // stays hidden during the choice.
    EXPECT_EQ(match.Cue().pocket_marker, c.call ? -1 : 0);
    EXPECT_EQ(match.Cue().cue_shown, !c.call);
    // The whole list is compared, so a second HUD call would fail too. The bar is withheld from
    // the peer's turn, and also from this side's while a pocket is to be chosen.
    EXPECT_EQ(match.hud.calls,
              std::vector<std::string>{c.controls ? "ShowLRBar 1" : "ShowLRBar 0"});
  }
}

TEST(PeerLink, TheArenaServersRefusalsSendThePlayerBackToTheModes) {
  struct Case {
    // A pointer to the refusing method, so that both refusals run through the same checks.
    void (GameMgr::*refusal)();
    std::vector<std::string> info;
  };
  // A version mismatch also gives the dialog a function, UpdateGame; maintenance gives it a text
  // and nothing more.
  const Case cases[] = {
      {&GameMgr::VerMismatching, {"SetText  tip_version tips_inf4", "SetFunc UpdateGame"}},
      {&GameMgr::ServerMaintain, {"SetText  tipr_maintain tips_inf4"}},
  };
  for (const Case& c : cases) {
    // A new host for each case, since the recorded calls are compared as a whole and must not hold
    // those of the case before.
    test::TestHost host;
    host.Start();
    (host.game.game_mgr.*c.refusal)();
    SCOPED_TRACE(c.info[0]);
    // The layers are listed apart: the mode menu has to be open as a window and the message as a
    // dialog.
    const std::vector<std::string> windows = host.OpenNames(platform::Layer::kWindow);
    const std::vector<std::string> dialogs = host.OpenNames(platform::Layer::kDialog);
    EXPECT_NE(std::find(windows.begin(), windows.end(), "gamemodel"), windows.end());
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), "info"), dialogs.end());
    EXPECT_EQ(host.Page("info").calls, c.info);
  }
}

}  // namespace
}  // namespace game
