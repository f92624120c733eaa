#pragma once
// The head of the computer opponent's turn plan ("graph/bev_ai.xml"). Each frame it watches the
// AI player: when a new AI turn has begun it fires "Stop", which the plan wires to the cancel of
// each of its delays, and then the turn's first step, "Break" for the break, else "BallInHand"
// with the cue ball in hand, else "Search"; when the AI's turn has ended it fires "Stop" once.

#include "platform/graph.h"

namespace game {

class Game;

class ent_ai_plan final : public platform::GraphNode {
 public:
  explicit ent_ai_plan(Game& game) : game_(game) {}

  platform::PortList Ports() const override;
  void Init(platform::NodeHandle& handle) override { m_object = &handle; }
  void Update(double dt) override;

  platform::NodeHandle* m_object = nullptr;

 private:
  Game& game_;
  int turn_ = 0;  // the serial of the AI turn the plan last began
  bool in_turn_ = false;
};

// Makes the kinds of every node of the computer opponent known to the game's graphs.
void RegisterAiNodes(Game& game);

}  // namespace game
