#pragma once
// What every node of the computer opponent's turn plan shares: the game, the one source of
// chance, the AI player and its cue ball, and the rule that the plan acts only inside the AI's
// turn. An input that arrives outside that turn does nothing. A held-back output, a sweep or a cue
// wait begun in one AI turn is dropped once that turn is over or another has begun, so the plan
// stops cleanly when the turn clock or the match ends under it and starts afresh each turn.

#include <string_view>
#include <vector>

#include "platform/graph.h"
#include "platform/random.h"
#include "platform/table.h"

namespace game {

class AiPlayer;
class Game;
class GameMgr;

class AiNode : public platform::GraphNode {
 public:
  AiNode(Game& game, platform::Random& random) : game_(game), random_(random) {}

  void Init(platform::NodeHandle& handle) final { m_object = &handle; }
  void Update(double dt) final;
  void Input(std::string_view port, const platform::Value& value) final;

  platform::NodeHandle* m_object = nullptr;

 protected:
  // An input that arrived during the AI's turn.
  virtual void OnInput(std::string_view port, const platform::Value& value) = 0;
  // Every frame of the AI turn in which the node last took an input; frame time in seconds.
  virtual void OnUpdate(double /*dt*/) {}
  // That turn has ended or another has begun: whatever the node was running stops.
  virtual void OnTurnLost() {}

  // nullptr when the match scene has none.
  AiPlayer* Ai() const;
  platform::CueBall* Cue() const;
  GameMgr& Mgr() const;
  void Log(std::string_view line) const;

  void Fire(std::string_view output);
  void Fire(std::string_view output, double number);
  void FireAfter(double wait, std::string_view output);
  void FireAfter(double wait, std::string_view output, double number);

  Game& game_;
  platform::Random& random_;

 private:
  bool InTurn() const;

  int turn_ = 0;  // the serial of the AI turn the node's work belongs to; 0 before any
  bool working_ = false;
};

// The numbers of the balls the player at the table may aim at and that are still in play, in
// increasing number from 1 up to the first number the ball registry lacks.
std::vector<int> OwnBallsLeft(const GameMgr& mgr);

}  // namespace game
