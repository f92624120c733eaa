/*
 * Turns named graph inputs into match steps and passes each frame's time to the match manager.
 * Input picks the step by port name and ignores the value that comes with it. Init registers the
 * node with the manager, which can then read the elapsed time through it.
 */
#include "game/scripts/match/game_timer.h"

#include <memory>

#include "game/scripts/game.h"

namespace game {
namespace {

constexpr const char* kTutorialGraph = "graph/tutorial.xml";
constexpr const char* kTopspinGraph = "graph/tutorial_topspin_1.xml";
constexpr const char* kBackspinGraph = "graph/tutorial_backspin_1.xml";
constexpr const char* kAiBehaviour = "graph/bev_ai.xml";

}  // namespace

platform::NodeKind game_timer::Kind(Game& game) {
  return {platform::Tree::Object{}, [&game] { return std::make_unique<game_timer>(game); }};
}

platform::PortList game_timer::Ports() const {
  using platform::PortType;
  // These names must match the strings compared in Input; a port that matches none of them there
  // is silently ignored.
  return {{{"InitData", PortType::kAny},
           {"GameHud", PortType::kAny},
           {"RoundBegin", PortType::kAny},
           {"CloseLoading", PortType::kAny}},
          {}};
}

void game_timer::Init(platform::NodeHandle& handle) {
  m_object = &handle;
  m_gameTimer = 0;
  game_.game_mgr.ent_game_timer = this;
}

void game_timer::Update(double dt) {
  // The node's own clock moves first, so a GameTimer() read during the manager's update already
  // includes this frame.
  m_gameTimer += dt;
  game_.game_mgr.Update(dt);
}

void game_timer::Input(std::string_view port, const platform::Value&) {
  GameMgr& mgr = game_.game_mgr;
  if (port == "InitData") {
    mgr.InitGame();
  } else if (port == "GameHud") {
    OnGameHud();
  } else if (port == "RoundBegin") {
    OnRoundBegin();
  } else if (port == "CloseLoading" && mgr.m_mode == MODE_WIFI) {
    game_.ui.Close("loading");
  }
}

void game_timer::OnGameHud() {
  GameMgr& mgr = game_.game_mgr;
  platform::GraphService& graphs = game_.host.graphs;
  if (mgr.m_bTutorial) graphs.Start(kTutorialGraph);
  if (mgr.m_bTraining) {
    if (mgr.m_level == 1) graphs.Start(kTopspinGraph);
    if (mgr.m_level == 2) graphs.Start(kBackspinGraph);
    // Sent for every training level, including those that start no graph above.
    game_.EventNotice("training", static_cast<double>(mgr.m_level));
  }
  mgr.GameHud();
}

void game_timer::OnRoundBegin() {
  GameMgr& mgr = game_.game_mgr;
  // The size test also guards the access to element 0.
  if (mgr.m_mode == MODE_WIFI && mgr.m_playerInfoList.size() == 2) {
    PlayerInfo& own = mgr.m_playerInfoList[0];
    own.bready = true;
    if (game_.host.net.IsHost()) {
      // With orders 1 and 2, 3 minus the own order is the other player: 1 gives 2, and 2 gives 1.
      mgr.SendPeerCommand(3, 3 - own.order, "cue");
    } else {
      mgr.SendPeerCommand(3, -1, "cue");
    }
  }
  mgr.RoundBegin();
  // The computer's behaviour runs for the whole match; each of its turns starts its plan.
  if (!game_.host.graphs.IsRunning(kAiBehaviour)) game_.host.graphs.Start(kAiBehaviour);
  if (platform::CueBall* cue_ball = game_.g_player) {
    cue_ball->ShowAimLine(true);
    const bool lesson = mgr.m_bTutorial || mgr.m_bTraining;
    // Lessons show the guide line regardless; elsewhere both the saved setting and the level's
    // rule must allow it.
    cue_ball->ShowGuideLine(
        lesson || (game_.record_userdata.data.line == 1 && mgr.m_level_data.rule_detail_line));
  }
}

}  // namespace game
